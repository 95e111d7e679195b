/*
 * Loads real workbook files from the test data tree, saves them and loads the result again. It
 * then checks that tables and comments match the first load. Tables are compared through
 * table_facts, a plain value with defaulted equality filled from the tabledef getters. Comments
 * are compared cell by cell on text and author. The table test also saves a second time and
 * expects table parts equal to the first save.
 */
#include "writers/writers_support.h"

#include <string>
#include <vector>

#include "mta/table/comment.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

using zip_test::scratch_dir;

// Real files with tables and comments keep them through a load, a save and a second load.
namespace {

// The data files sit outside the test data directory, reached through a relative path.
const std::string real_files = XQ_TEST_DATA_DIR "/../../document/data/";

struct loaded : writers_test::book {
    // Loads the file in the constructor, so a loaded object is ready to query.
    explicit loaded(const std::string& path) : book({}) { load(path.c_str(), false); }

    const xq::worktable_t& sheet(std::size_t index)
    {
        // Each sheet's active worktable is reached through the workbook. The check records a
        // failure when there is none.
        const xq::worktable_t* table = get_workbook()->get_worksheet(index)->get_active_worktable();
        EXPECT_NE(table, nullptr);
        return *table;
    }
};

struct table_facts {
    std::string range;
    std::int32_t header_count;
    std::int32_t total_count;
    std::string style;
    bool row_stripes;
    std::vector<std::string> columns;
    std::vector<xq::mta::totals_row_func_enum> functions;
    std::vector<std::string> calculated;
    std::string label;
    bool filtered;

    // Defaulted equality compares every field, so a mismatch in any fact fails the comparison.
    bool operator==(const table_facts&) const = default;
};

table_facts facts_of(const xq::mta::tabledef_t& table)
{
    // The totals label is read from column 0 only, so the table needs at least one column.
    table_facts facts{table.get_range().to_string(), table.get_header_count(), table.get_total_count(),
                      std::string(table.get_style_name()), table.get_style_info().showRowStripes, {}, {}, {},
                      table.get_column(0).totalsRowLabel, table.get_auto_filter() != nullptr};
    // Names, totals functions and calculated formulas are gathered per column, in column order.
    for (std::size_t i = 0; i < table.get_column_num(); ++i) {
        facts.columns.emplace_back(table.get_column_name(i));
        facts.functions.push_back(table.get_totals_row_func(i));
        facts.calculated.push_back(table.get_column(i).calculated_formula);
    }
    return facts;
}

} // namespace

TEST(TablesCommentsRoundTrip, TablesOfOpenpyxlComeBack)
{
    scratch_dir dir;
    loaded first(real_files + "opx-table.xlsx");
    const auto& manager = first.sheet(0).get_tabledef_manager();
    ASSERT_EQ(manager.size(), 2u);
    // Both tables must match their first-load facts after the second load.
    const auto saved = first.save_to(dir);
    loaded second(saved.string());
    const auto& again = second.sheet(0).get_tabledef_manager();
    ASSERT_EQ(again.size(), 2u);
    for (const char* name : {"Sales", "Plain"}) {
        ASSERT_NE(again.get_tabledef(name), nullptr) << name;
        EXPECT_EQ(facts_of(*again.get_tabledef(name)), facts_of(*manager.get_tabledef(name))) << name;
    }
    EXPECT_TRUE(facts_of(*again.get_tabledef("Sales")).filtered);
    const std::string sales = writers_test::saved_package(saved).text("xl/tables/table1.xml");
    EXPECT_NE(sales.find(R"(<autoFilter ref="A1:D5")"), std::string::npos) << sales;
    // Structured references in a calculated formula are written back as loaded.
    EXPECT_NE(sales.find("<calculatedColumnFormula>Sales[[#This Row],[Q1]]+Sales[[#This Row],[Q2]]"
                         "</calculatedColumnFormula>"),
              std::string::npos)
        << sales;
    // A second round gives the same table parts.
    scratch_dir again_dir;
    const auto resaved = second.save_to(again_dir);
    // Each table part from the second save must equal the one from the first save, text for text.
    for (const char* part : {"xl/tables/table1.xml", "xl/tables/table2.xml"})
        EXPECT_EQ(writers_test::saved_package(resaved).text(part), writers_test::saved_package(saved).text(part)) << part;
}

TEST(TablesCommentsRoundTrip, CommentsOfOpenpyxlComeBack)
{
    scratch_dir dir;
    loaded first(real_files + "opx-names-links-comments.xlsx");
    loaded second(first.save_to(dir).string());
    for (std::size_t sheet = 0; sheet < 2; ++sheet) {
        const auto& before = first.sheet(sheet).get_comments();
        const auto& after = second.sheet(sheet).get_comments();
        const auto cells = before.get_comment_coords();
        ASSERT_FALSE(cells.empty());
        // The set of commented cells must match, then each cell's text and author.
        EXPECT_EQ(after.get_comment_coords(), cells);
        for (const xq::coord_t& cell : cells) {
            EXPECT_EQ(after.get_text(cell.row, cell.col), before.get_text(cell.row, cell.col));
            EXPECT_EQ(after.get_author(cell.row, cell.col), before.get_author(cell.row, cell.col));
        }
    }
    // An author name with an accented letter must survive the save and reload unchanged.
    EXPECT_EQ(second.sheet(0).get_comments().get_author(2, 2), "Réviseur");
}
