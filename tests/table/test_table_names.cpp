/*
 * Tests a Table's defined names, its row and column outline levels and collapse flags, and its
 * hyperlinks, using a fixture that gives each test a table registered as sheet 1 in a group of its
 * own. Failures report through the runtime message, so the fixture and each step that reads the
 * message first clear it with an empty one; a read afterwards then shows only the latest failure.
 * define turns set_defined_name's result into "added" or the message text, so a list of cases can
 * compare one string each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/include/runtime_message.h"
#include "mta/table/defined_names.h"
#include "mta/table/table/table.h"
#include "fake_doc_access.h"

using xq::range_t;
using xq::mta::defined_name_key;
using xq::mta::defined_name_prop;
using xq::mta::Table;

namespace {

struct TableNames : ::testing::Test {
    // Sized like a full sheet, 1048576 rows by 16384 columns, with an empty rect.
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};

    void SetUp() override
    {
        table.set_doc_model_access(new table_test::fake_doc_access());
        // Each SetUp takes the next number, starting at 9201, so names defined in one test never
        // land in another test's group.
        static int32_t group = 9200;
        table.Register(1, ++group);
        xq::runtime_message::get().add_msg("");
    }

    std::string define(std::string_view name, int32_t local_id, std::string_view expression)
    {
        xq::runtime_message::get().add_msg("");
        // Because the message was cleared just before, a failing call can only show its own text
        // and never a stale one from an earlier case.
        return table.set_defined_name({name, local_id}, expression) ? "added" : std::string(xq::run_msg());
    }
};

} // namespace

TEST_F(TableNames, ANewNameMustParseNameItsSheetsAndBeNew)
{
    // Expected for a bare reference with no sheet, even one inside a larger expression as in the
    // second case.
    const std::string sheet_missing = "Please add the sheet name and '!' before the cell and range references.";
    struct name_case {
        const char* name;
        int32_t local_id;
        const char* expression;
        std::string result;
    };
    // Cases run in order and build on each other: the fifth repeats the global "cell" of the
    // third, so it is a duplicate, while the same name keyed to table.get_id() is a separate key
    // and is added.
    const name_case cases[] = {
        {"cell", -1, "A1", sheet_missing},
        {"area", -1, "SUM(Sheet1!A1:B2)+C3:D4", sheet_missing},
        {"cell", -1, "Sheet1!$A$1", "added"},
        {"area", -1, "SUM(Sheet1!A1:B2)", "added"},
        {"cell", -1, "Sheet1!B2", "Duplicate defined name."},
        {"cell", table.get_id(), "Sheet1!B2", "added"},
        {"broken", -1, "SUM(1", "Incomplete parentheses."},
        {"partial", -1, "Sheet1!A1+", "Error in parsing formula: Sheet1!A1+"},
        {"empty", -1, "", "Defined name parsing error."},
        {"number", -1, "42", "added"},
    };
    for (const name_case& c : cases)
        EXPECT_EQ(define(c.name, c.local_id, c.expression), c.result) << c.name << " = " << c.expression;

    // Only four cases were added: the global "cell", "area", the local "cell" and "number"; the
    // failing ones left nothing behind.
    EXPECT_EQ(table.get_defined_name_num(), 4u);
    // Index 0 is the global "cell", as its expression shows, and the local one is reached by its
    // key.
    EXPECT_EQ(table.get_defined_name(0), "cell");
    EXPECT_EQ(table.get_defined_name_expr(0), "Sheet1!$A$1");
    EXPECT_EQ(table.get_defined_name_expr(defined_name_key{"cell", table.get_id()}), "Sheet1!B2");
    // An index past the last name gives an empty string.
    EXPECT_EQ(table.get_defined_name(9), "");
    // Deleting the global key leaves the local name of the same spelling in place.
    EXPECT_TRUE(table.delete_defined_name({"cell", -1}));
    EXPECT_FALSE(table.has_defined_name({"cell", -1}));
    EXPECT_TRUE(table.has_defined_name({"cell", table.get_id()}));
}

TEST_F(TableNames, NamesReadFromAFileAreStoredUnparsed)
{
    defined_name_prop prop;
    prop.hidden = true;
    // set_defined_name_ stores the text with its props and no parsing: the token list exists but
    // is empty, and a second call with the same key fails and keeps the first expression.
    EXPECT_TRUE(table.set_defined_name_("_xlnm.Print_Area", "Sheet1!$A$1:$C$9", prop, table.get_id()));
    EXPECT_FALSE(table.set_defined_name_("_xlnm.Print_Area", "Sheet1!$A$1", prop, table.get_id()));
    const defined_name_key key{"_xlnm.Print_Area", table.get_id()};
    EXPECT_EQ(table.get_defined_name_expr(key), "Sheet1!$A$1:$C$9");
    ASSERT_NE(table.get_defined_name_tokens(key), nullptr);
    EXPECT_TRUE(table.get_defined_name_tokens(key)->empty());
}

TEST_F(TableNames, OutlineLevelsAndCollapsedFlags)
{
    // Both 8 and -1 are refused with a message and leave row 4 at level 0.
    for (int32_t level : {8, -1}) {
        xq::runtime_message::get().add_msg("");
        table.set_row_outline_level_(3, 5, level);
        EXPECT_EQ(std::string(xq::run_msg()), "Illegal outline level.") << level;
        EXPECT_EQ(table.row_outline_level(4), 0);
    }
    table.set_row_outline_level_(3, 5, 7);
    EXPECT_EQ(table.row_outline_level(5), 7);
    EXPECT_EQ(table.row_outline_level(6), 0);
    // Row 0 lies before the first row and reads -1 rather than 0.
    EXPECT_EQ(table.row_outline_level(0), -1);

    table.set_column_outline_level_(2, 2, 1);
    table.set_row_outline_level_(2, 2, 1);
    table.set_row_collapsed(2);
    table.set_col_collapsed(2);
    EXPECT_TRUE(table.col_collapsed(2));
    table.set_col_expand(2);
    EXPECT_FALSE(table.col_collapsed(2));
    // Expanding column 2 clears only its flag; its level stays 1.
    EXPECT_EQ(table.col_outline_level(2), 1);
    EXPECT_TRUE(table.row_collapsed(2));
    // A summary line below its group has no level of its own.
    table.set_row_collapsed(6);
    EXPECT_TRUE(table.row_collapsed(6));
    EXPECT_EQ(table.row_outline_level(6), 0);
    table.set_row_collapsed(4);
    EXPECT_TRUE(table.row_collapsed(4));
    // Collapsing row 4 inside the level-7 group keeps its level.
    EXPECT_EQ(table.row_outline_level(4), 7);
    table.set_row_expand(4);
    EXPECT_FALSE(table.row_collapsed(4));
}

// A collapsed group hides its lines and marks the summary line beside it, wherever the summary
// flags put that line; a group that cannot be raised changes nothing.
TEST_F(TableNames, CollapsedGroupsHideTheirLinesAndMarkTheSummaryLine)
{
    const struct {
        const char* what;
        bool rows;
        bool summary_after;
        // A summary of 0 means the group has no line beside it: rows 1–2 with the summary above,
        // or the sheet's last two rows with the summary below.
        int first, last, summary;
    } cases[] = {
        {"rows, summary below", true, true, 3, 5, 6},
        {"rows, summary above", true, false, 3, 5, 2},
        {"columns, summary right", false, true, 2, 3, 4},
        {"columns, summary left", false, false, 2, 3, 1},
        {"rows from the first, summary above: none", true, false, 1, 2, 0},
        {"rows to the last, summary below: none", true, true, 1048575, 1048576, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        xq::mta::Table t{xq::Rect<int64_t>{}, 1048576, 16384};
        // The flags are set through the returned reference before grouping, so the summary side
        // follows them for rows and columns alike.
        t.get_outline_flags().summaryBelow = t.get_outline_flags().summaryRight = c.summary_after;
        // The bounds are passed last first here and first first further down, and both calls
        // succeed.
        ASSERT_TRUE(c.rows ? t.group_rows(c.last, c.first, true) : t.group_cols(c.last, c.first, true));
        const auto& outline = c.rows ? t.get_row_outline() : t.get_col_outline();
        // Every line of the group is hidden, yet none is marked; the mark goes only on the summary
        // line.
        for (int line = c.first; line <= c.last; ++line) {
            EXPECT_TRUE(c.rows ? t.row_hidden(line) : t.col_hidden(line)) << line;
            EXPECT_FALSE(outline.collapsed(line)) << line;
        }
        if (c.summary > 0) {
            EXPECT_TRUE(outline.collapsed(c.summary));
            EXPECT_FALSE(c.rows ? t.row_hidden(c.summary) : t.col_hidden(c.summary));
        }
        // Nothing but the group and its summary line changed.
        EXPECT_EQ(outline.first_data_line(), c.summary > 0 ? std::min(c.first, c.summary) : c.first);
        EXPECT_EQ(outline.last_data_line(), c.summary > 0 ? std::max(c.last, c.summary) : c.last);
    }

    // Not collapsed: nothing hidden, nothing marked.
    ASSERT_TRUE(table.group_rows(3, 5, false));
    EXPECT_FALSE(table.row_hidden(4));
    EXPECT_FALSE(table.row_collapsed(6));
    // Raised to the highest level the group is refused whole, and hides nothing.
    for (int i = 1; i < 7; ++i)
        ASSERT_TRUE(table.group_rows(3, 5, false));
    // Grouping rows 2–4 would lift rows 3 and 4 to 8, so the whole call is refused: row 2 stays at
    // 0, row 3 stays visible and row 5 is not marked.
    EXPECT_FALSE(table.group_rows(2, 4, true));
    EXPECT_EQ(std::string(xq::run_msg()), "The highest level of the outline is 7.");
    EXPECT_EQ(table.row_outline_level(2), 0);
    EXPECT_FALSE(table.row_hidden(3));
    EXPECT_FALSE(table.row_collapsed(5));
    // A range starting at row 0 is refused as well.
    EXPECT_FALSE(table.group_rows(0, 4, true));
}

TEST_F(TableNames, HyperlinksEnterThroughTheTable)
{
    // Cell (2,2) gets an external link and (3,2) an internal one; row 0 is refused, and the
    // manager keeps the two links in the order they were added.
    EXPECT_TRUE(table.set_hyperlink_(range_t(2, 2, 2, 2), "https://example.com", true));
    EXPECT_TRUE(table.set_hyperlink_(range_t(3, 2, 3, 2), "Sheet1!A1", false));
    EXPECT_FALSE(table.set_hyperlink_(range_t(0, 2, 0, 2), "Sheet1!A1", false));
    ASSERT_EQ(table.get_hyperlink_manager().size(), 2u);
    EXPECT_TRUE(table.get_hyperlink_manager().is_external(0));
    EXPECT_FALSE(table.get_hyperlink_manager().is_external(1));
}
