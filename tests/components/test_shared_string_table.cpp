/*
 * Tests the shared string table component. It maps string indexes from a read file to ids in the
 * static pool Table::m_shared_strings, and for each save it hands out export indexes in order of
 * first use. Plain and rich strings go through the pool, so equal content at different file
 * indexes shares one id. An index never imported is reported as 2147483647, the largest int32.
 * init_import_export_map empties the mapping before each save, so neither the import map nor an
 * earlier save changes a new export order.
 */
#include "components_support.h"

#include "mta/table/cell/rich_text.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/table/table.h"
#include "xqsheet/core/components/include/shared_string_table.h"

using components_test::document;
using xq::mta::xml_space_enum;

namespace {

struct strings_part {
    document doc;
    xq::shared_string_table_t& strings = *doc.workbook.demand_shared_string_table__();
};

xq::mta::rich_text runs(std::initializer_list<const char*> texts)
{
    xq::mta::rich_text result;
    for (const char* text : texts) {
        xq::mta::rich_text_run run;
        run.text = text;
        // Every run gets the same font size, so equal texts make equal runs.
        run.font.sz = 11;
        result.append(run);
    }
    return result;
}

} // namespace

TEST(SharedStringTable, ImportMapsFileIndexesToPoolIds)
{
    strings_part p;
    const std::int32_t x = p.strings.add_imported_string__(xml_space_enum::default_, "sst-a", 0);
    const std::int32_t y = p.strings.add_imported_string__(xml_space_enum::default_, "sst-b", 1);
    // File index 2 repeats the text of index 0 and gets its pool id.
    EXPECT_EQ(p.strings.add_imported_string__(xml_space_enum::default_, "sst-a", 2), x);
    EXPECT_NE(x, y);
    EXPECT_EQ(p.strings.ask_imported_id(0), x);
    EXPECT_EQ(p.strings.ask_imported_id(1), y);
    EXPECT_EQ(p.strings.ask_imported_id(2), x);
    EXPECT_EQ(p.strings.ask_imported_id(3), 2147483647);
    EXPECT_EQ(p.strings.ask_imported_id(-1), 2147483647);
    EXPECT_EQ(xq::mta::Table::m_shared_strings.get_string(y), "sst-b");

    // An index met twice keeps its first string; the second still goes to the pool.
    const std::int32_t z = p.strings.add_imported_string__(xml_space_enum::preserve, " sst-c", 1);
    EXPECT_EQ(xq::mta::Table::m_shared_strings.get_string(z), " sst-c");
    EXPECT_EQ(p.strings.ask_imported_id(1), y);
}

TEST(SharedStringTable, RichTextImportDeduplicatesEqualRuns)
{
    strings_part p;
    auto first = runs({"rich ", "one"});
    auto same = runs({"rich ", "one"});
    auto other = runs({"rich ", "two"});
    const std::int32_t id = p.strings.add_imported_rich_text__(first, 0);
    EXPECT_EQ(p.strings.add_imported_rich_text__(same, 1), id);
    const std::int32_t plain = p.strings.add_imported_string__(xml_space_enum::default_, "rich one", 2);
    // A plain string with the same letters as the rich text is stored under a separate id.
    EXPECT_NE(plain, id);
    EXPECT_NE(p.strings.add_imported_rich_text__(other, 3), id);
    EXPECT_TRUE(xq::mta::Table::m_shared_strings.is_richtext(p.strings.ask_imported_id(1)));
    EXPECT_FALSE(xq::mta::Table::m_shared_strings.is_richtext(p.strings.ask_imported_id(2)));
}

TEST(SharedStringTable, ExportIndexesFollowFirstUseAndRestartPerSave)
{
    strings_part p;
    // What the import left in the map must not leak into the save.
    p.strings.add_imported_string__(xml_space_enum::default_, "left from reading", 40);
    for (int save = 0; save < 2; ++save) {
        p.strings.init_import_export_map();
        // Arguments are pool ids. Export indexes follow first use: 40 gets 0, 7 gets 1, and 0 gets
        // 2, while repeats return their earlier index.
        EXPECT_EQ(p.strings.ask_exported_id(40), 0);
        EXPECT_EQ(p.strings.ask_exported_id(7), 1);
        EXPECT_EQ(p.strings.ask_exported_id(40), 0);
        EXPECT_EQ(p.strings.ask_exported_id(0), 2);
        EXPECT_EQ(p.strings.export_order(), (std::vector<std::int32_t>{40, 7, 0})) << "save " << save;
    }
    p.strings.init_import_export_map();
    EXPECT_TRUE(p.strings.export_order().empty());
    // After clearing, the first id asked for starts again at 0.
    EXPECT_EQ(p.strings.ask_exported_id(7), 0);
}
