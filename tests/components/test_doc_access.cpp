/*
 * Tests xml_doc_access, the object a worktable uses to reach its document, and its registry of
 * external keys. Each document, sheet and grid triple gets a negative id, references add ranges
 * under an id, and lookups find a key, a document and sheet group, or a range by overlap. The
 * sheet_document fixture builds a blank xml_document_t with named worksheets, each given a
 * worktable. listed_keys flattens the registry into "document|sheet|grid=id" strings in registry
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/core/components/include/xml_doc_access.h"
#include "xqsheet/document/xml_document.h"

namespace {

// A blank document with worksheets of the given names, each with its worktable.
struct sheet_document {
    xq::xml_document_t doc;

    explicit sheet_document(const std::vector<std::string>& names)
    {
        EXPECT_TRUE(doc.create_blank_document());
        for (const auto& name : names) {
            xq::worksheet_t* sheet = doc.get_workbook()->add_worksheet(name, UINT64_MAX);
            EXPECT_NE(sheet, nullptr) << name;
            EXPECT_NE(sheet->add_worktable({}), nullptr) << name;
        }
    }
    xq::worktable_t& table(std::uint64_t sheet) { return *doc.get_workbook()->get_worksheet(sheet)->get_active_worktable(); }
};

std::vector<std::string> listed_keys(const xq::xml_doc_access& access)
{
    std::vector<std::string> keys;
    // The registry lists keys in the order they were added, not sorted, which the expectation with
    // b.xlsx before a.xlsx relies on.
    for (const auto& [key, id] : access.registry().get_data().keys)
        keys.push_back(key.document + "|" + key.sheet + "|" + key.grid + "=" + std::to_string(id));
    return keys;
}

} // namespace

TEST(DocAccess, EveryWorktableAnswersForItsDocument)
{
    sheet_document sheets({"First", "Second"});
    // The workbook's own R1C1 setting does not reach the tables.
    sheets.doc.get_workbook()->set_a1_ref_mode(false);
    for (std::uint64_t i = 0; i < 2; ++i) {
        xq::worktable_t& table = sheets.table(i);
        auto* access = dynamic_cast<xq::xml_doc_access*>(table.get_doc_model_access());
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(&access->document(), &sheets.doc);
        // Each table's access reports ref mode 3, even though the workbook's own A1 setting was
        // just switched off.
        EXPECT_EQ(access->get_ref_mode(), 3);
        EXPECT_EQ(table.formula_ref_mode(), 3);
        EXPECT_TRUE(access->get_table_ref_range({1, 1}, "Table1", xq::mta::tabledef_item_enum::all, "", "").empty());
    }
    // after_loading__ gives each worktable its sheet's name as group name.
    sheets.doc.get_workbook()->after_loading__();
    EXPECT_EQ(sheets.table(1).get_group_name(), "Second");
    EXPECT_EQ(sheets.table(0).get_group_name(), "First");
}

TEST(DocAccess, KeyIdsCountDownAndStartAgainAfterRemoval)
{
    sheet_document sheets({});
    xq::xml_doc_access access(sheets.doc);
    // Ids start at -1 and go down by one for each new triple. A triple already present gets its
    // old id back, as the repeated call returning -1 shows.
    EXPECT_EQ(access.add_ext_key("book.xlsx", "Sheet1", "Sheet1"), -1);
    EXPECT_EQ(access.add_ext_key("book.xlsx", "Sheet1", "Other"), -2);
    EXPECT_EQ(access.add_ext_key("book.xlsx", "Sheet1", "Sheet1"), -1);
    EXPECT_EQ(access.add_ext_key("other.xlsx", "Sheet1", "Sheet1"), -3);
    // Document, sheet, grid: the same names in another order are another key.
    EXPECT_TRUE(access.contains_ext_key("book.xlsx", "Sheet1", "Other"));
    EXPECT_FALSE(access.contains_ext_key("Other", "Sheet1", "book.xlsx"));
    EXPECT_TRUE(access.contains_ext_group("book.xlsx", "Sheet1"));
    EXPECT_FALSE(access.contains_ext_group("Sheet1", "book.xlsx"));
    EXPECT_FALSE(access.contains_ext_group("book.xlsx", "Sheet2"));

    // Clearing drops the keys and restarts the count, so the next new key gets -1 again. init
    // likewise leaves an empty registry that starts at -1.
    access.remove_all_ext_keys();
    EXPECT_FALSE(access.contains_ext_key("book.xlsx", "Sheet1", "Sheet1"));
    EXPECT_FALSE(access.contains_ext_group("book.xlsx", "Sheet1"));
    EXPECT_EQ(access.add_ext_key("third.xlsx", "S", "S"), -1);
    access.init();
    EXPECT_TRUE(listed_keys(access).empty());
    EXPECT_EQ(access.add_ext_key("third.xlsx", "S", "S"), -1);
}

TEST(DocAccess, KeysWithoutDocumentOutliveRemovalAndKeepTheirIds)
{
    sheet_document sheets({});
    xq::xml_doc_access access(sheets.doc);
    access.add_ext_key("b.xlsx", "S", "T");
    access.add_ext_key("", "Local", "T");
    access.add_ext_key("a.xlsx", "S", "T");
    access.add_ext_ref(-2, xq::range_t(1, 1, 5, 5));
    // The key with an empty document name got -2 because it was added second, and the range goes
    // under that id.
    EXPECT_EQ(listed_keys(access), (std::vector<std::string>{"b.xlsx|S|T=-1", "|Local|T=-2", "a.xlsx|S|T=-3"}));

    access.remove_all_ext_keys();
    EXPECT_EQ(listed_keys(access), (std::vector<std::string>{"|Local|T=-2"}));
    // Every range goes, also those of the keys that stay.
    EXPECT_FALSE(access.contains_ext_range("", "Local", "T", xq::range_t(1, 1, 5, 5)));
    // A new key never takes the id of one that stayed.
    EXPECT_EQ(access.add_ext_key("c.xlsx", "S", "T"), -3);
    // The kept key is found again with its old id -2. c.xlsx above got -3, one below the id still
    // in use, rather than a restarted -1.
    EXPECT_EQ(access.add_ext_key("", "Local", "T"), -2);
}

TEST(DocAccess, RangesAreFoundByOverlap)
{
    sheet_document sheets({});
    xq::xml_doc_access access(sheets.doc);
    const int id = access.add_ext_key("book.xlsx", "Values", "Values");
    const xq::range_t asked(3, 2, 4, 6);
    EXPECT_FALSE(access.contains_ext_range("book.xlsx", "Values", "Values", asked));

    // Ids never handed out change nothing.
    for (int unknown : {0, -2, 5})
        access.add_ext_ref(unknown, asked);
    EXPECT_FALSE(access.contains_ext_range("book.xlsx", "Values", "Values", asked));
    EXPECT_FALSE(access.contains_ext_ref("book.xlsx", "Values", "Values", {3, 2}));

    // Ranges are (row, column, row, column). This one covers rows 5–9 of column 1, which misses
    // rows 3–4, columns 2–6 of the asked range.
    access.add_ext_ref(id, xq::range_t(5, 1, 9, 1));
    EXPECT_FALSE(access.contains_ext_range("book.xlsx", "Values", "Values", asked));
    // The single cell at row 4, column 6 is the asked range's bottom-right corner, so from here
    // the asked range overlaps a stored one.
    access.add_ext_ref(id, xq::range_t(4, 6, 4, 6));

    struct probe {
        xq::range_t range;
        bool found;
    };
    const std::vector<probe> probes = {
        {asked, true},
        {xq::range_t(4, 6, 4, 6), true},
        {xq::range_t(4, 7, 4, 9), false},
        {xq::range_t(1, 1, 1048576, 1), true}, // a whole column meets the first range
        {xq::range_t(9, 1, 3, 1), true},        // reversed corners
    };
    for (const auto& p : probes)
        EXPECT_EQ(access.contains_ext_range("book.xlsx", "Values", "Values", p.range), p.found) << p.range.to_string();
    EXPECT_TRUE(access.contains_ext_ref("book.xlsx", "Values", "Values", {7, 1}));
    EXPECT_FALSE(access.contains_ext_ref("book.xlsx", "Values", "Values", {7, 2}));
    // The grid name is part of the key, so the same document and sheet under grid Other have no
    // ranges.
    EXPECT_FALSE(access.contains_ext_range("book.xlsx", "Values", "Other", asked));
}

TEST(DocAccess, TableIdsOfOtherWorkbooksComeFromTheRegistry)
{
    sheet_document sheets({"Main"});
    xq::worktable_t& table = sheets.table(0);
    std::int32_t id = 0;
    // Asking for a table in another workbook registers the triple as a key and returns its id, -1
    // as the first key. The arguments go grid, sheet, document, the reverse of the key order.
    ASSERT_TRUE(table.get_table_id(id, "Grid", "Sheet", "book.xlsx"));
    EXPECT_EQ(id, -1);
    const auto* access = table.get_doc_model_access();
    EXPECT_TRUE(access->contains_ext_key("book.xlsx", "Sheet", "Grid"));
    // With all three names empty, the call answers with the table's own id instead.
    ASSERT_TRUE(table.get_table_id(id, "", "", ""));
    EXPECT_EQ(id, table.get_id());
}
