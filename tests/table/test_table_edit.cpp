/*
 * Checks row and column insertion and deletion on a Table. It covers which cells move, when row
 * and column attributes, heights, widths and outline levels move with them, and which edits are
 * refused with what message. Merges, table definitions and defined names must follow the cells.
 * insert_row and insert_col take the span of the other axis, a position and a count. delete_row
 * and delete_col take the other axis's span and the span to delete. Several tests pass spans in
 * reverse order, which act as ordered ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "common/include/runtime_message.h"
#include "mta/table/table/column_container.h"
#include "mta/types/cell_role.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/types/cell_role.h"
#include "fake_doc_access.h"
#include "style_samples.h"
#include "support/last_message.h"
#include "support/sheet_size.h"

using xq::range_t;
using xq::ref_t;
using xq::mta::cell_role_enum;
using xq::mta::defined_name_key;
using xq::mta::height_unit_enum;
using xq::mta::Table;
using xq::mta::width_unit_enum;
using row_attr = xq::mta::detail::row_attr_t;
using col_attr = xq::mta::detail::col_attr_t;

namespace {

// A registered table in A1 notation, so that defined names can name its sheet.
struct EditFixture : ::testing::Test {
    Table table;

    // The table starts with an empty rectangle and the given sheet size, which defaults to the
    // shared test sheet size.
    explicit EditFixture(int32_t rows = sheet_rows, int32_t cols = sheet_cols) : table(xq::Rect<int64_t>{}, rows, cols)
    {
        table.set_doc_model_access(new table_test::fake_doc_access());
        // A workbook of its own: names of the whole workbook outlive its tables.
        static int32_t group = 9100;
        // The static counter gives each fixture a group id no earlier test used, starting at 9101.
        table.Register(1, ++group);
        // Posting an empty message lets a test read last_message() as only what its own edits
        // report.
        xq::runtime_message::get().add_msg("");
    }

    bool has_number(int32_t row, int32_t col) const { return table.get_cell_role(row, col) == cell_role_enum::number; }

    // The row of the one cell reference of a defined name.
    int32_t name_row(std::string_view name) const
    {
        // Scope -1 is the one set_defined_name is given in these tests. Only the first cell
        // reference token is read, and -1 comes back when the name or a reference is missing.
        const auto* tokens = table.get_defined_name_tokens(defined_name_key{name, -1});
        if (!tokens)
            return -1;
        for (const auto& token : *tokens)
            if (const auto* ref = std::get_if<ref_t>(&token.value))
                return ref->row;
        return -1;
    }
};

using TableEdit = EditFixture;

// A table of 20 rows and 5 columns: data reaches its end quickly.
struct SmallTableEdit : EditFixture {
    SmallTableEdit() : EditFixture(20, 5) {}
};

} // namespace

TEST_F(TableEdit, InsertedRowsOverTheWholeWidthMoveCellsAttributesHeightsAndOutline)
{
    table.set_value(10, 1, 1.0, false);
    ASSERT_TRUE(table.set_formula(10, 2, "=A10"));
    table.set_row_style(10, table_test::bold());
    table.set_row_hidden(10, true);
    table.set_custom_row_height(10, 10, 30, height_unit_enum::points);
    table.set_row_outline_level_(10, 10, 2);
    const row_attr moved = table.get_row_attr_(10);

    // The column span runs from sheet_cols down to 1 and still covers the whole width. Row 10
    // moves to 13 with its style, hidden flag, height and outline level, and rows 10..12 come in
    // blank.
    ASSERT_TRUE(table.insert_row(sheet_cols, 1, 10, 3));
    EXPECT_TRUE(has_number(13, 1));
    EXPECT_FALSE(has_number(10, 1));
    EXPECT_TRUE(table.has_formula(13, 2));
    EXPECT_FALSE(table.has_formula(10, 2));
    EXPECT_EQ(table.get_row_attr_(13), moved);
    EXPECT_TRUE(table.row_hidden(13));
    EXPECT_EQ(table.get_custom_row_height(13, 13, height_unit_enum::points), 30.0);
    EXPECT_EQ(table.row_outline_level(13), 2);
    for (int32_t row = 10; row <= 12; ++row) {
        EXPECT_EQ(table.get_row_attr_(row), row_attr{}) << row;
        EXPECT_EQ(table.row_outline_level(row), 0) << row;
    }
    EXPECT_TRUE(table.is_default_row_height(10, 12));
    EXPECT_TRUE(table.is_default_row_height(14, 0));
}

TEST_F(TableEdit, InsertedRowsOverSomeColumnsMoveOnlyTheirCells)
{
    table.set_value(10, 1, 1.0, false);
    table.set_value(10, 3, 2.0, false);
    table.set_row_hidden(10, true);
    table.set_custom_row_height(10, 10, 30, height_unit_enum::points);
    table.set_row_outline_level_(10, 10, 1);

    // Columns 2..4, given in reverse, are only part of the width: the cell in column 3 moves to
    // row 13, column 1's cell stays, and row 10 keeps its flags, height and outline level.
    ASSERT_TRUE(table.insert_row(4, 2, 10, 3));
    EXPECT_TRUE(has_number(10, 1));
    EXPECT_TRUE(has_number(13, 3));
    EXPECT_FALSE(has_number(10, 3));
    EXPECT_TRUE(table.row_hidden(10));
    EXPECT_FALSE(table.row_hidden(13));
    EXPECT_EQ(table.get_custom_row_height(10, 10, height_unit_enum::points), 30.0);
    EXPECT_EQ(table.row_outline_level(10), 1);
    EXPECT_EQ(table.row_outline_level(13), 0);
}

TEST_F(TableEdit, DeletedRowsBringTheRowsBelowUpWithTheirAttributesHeightsAndOutline)
{
    table.set_value(8, 1, 1.0, false);
    table.set_row_style(8, table_test::bold());
    table.set_row_hidden(8, true);
    table.set_custom_row_height(8, 8, 40, height_unit_enum::points);
    table.set_row_outline_level_(8, 8, 3);
    table.set_row_hidden(6, true);
    const row_attr moved = table.get_row_attr_(8);

    // Rows 7 down to 5 are deleted: three rows go, the hidden row 6 among them, and row 8 lands on
    // row 5 with all it carried. Row 8 afterwards is a former row 11, which has nothing set.
    ASSERT_TRUE(table.delete_row(sheet_cols, 1, 7, 5));
    EXPECT_TRUE(has_number(5, 1));
    EXPECT_EQ(table.get_row_attr_(5), moved);
    EXPECT_EQ(table.get_custom_row_height(5, 5, height_unit_enum::points), 40.0);
    EXPECT_EQ(table.row_outline_level(5), 3);
    EXPECT_EQ(table.get_row_attr_(8), row_attr{});
    EXPECT_TRUE(table.is_default_row_height(6, 8));
    EXPECT_EQ(table.row_outline_level(8), 0);
}

TEST_F(TableEdit, ColumnsMoveWithTheirWidthsAndFlagsOnlyOverEveryRow)
{
    table.set_value(1, 3, 1.0, false);
    table.set_custom_col_width(3, 3, 20, width_unit_enum::characters);
    table.set_col_hidden(3, true);
    table.set_column_outline_level_(3, 3, 2);
    const col_attr moved = table.get_col_attr_(3);
    const auto width = table.get_custom_col_width(3, 3, width_unit_enum::characters);

    // Over the whole height two columns come in at 2, so column 3 becomes 5 with its width, hidden
    // flag and outline level.
    ASSERT_TRUE(table.insert_col(sheet_rows, 1, 2, 2));
    EXPECT_TRUE(has_number(1, 5));
    EXPECT_EQ(table.get_col_attr_(5), moved);
    EXPECT_EQ(table.get_custom_col_width(5, 5, width_unit_enum::characters), width);
    EXPECT_EQ(table.col_outline_level(5), 2);
    EXPECT_EQ(table.get_col_attr_(3), col_attr{});
    EXPECT_TRUE(table.is_default_col_width(2, 4));

    // A reversed span of columns comes back to where it was.
    ASSERT_TRUE(table.delete_col(1, sheet_rows, 4, 3));
    EXPECT_TRUE(has_number(1, 3));
    EXPECT_EQ(table.get_col_attr_(3), moved);
    EXPECT_EQ(table.get_custom_col_width(3, 3, width_unit_enum::characters), width);
    EXPECT_EQ(table.col_outline_level(3), 2);

    // Over some rows only the cells move.
    ASSERT_TRUE(table.insert_col(1, 5, 1, 1));
    EXPECT_TRUE(has_number(1, 4));
    EXPECT_TRUE(table.col_hidden(3));
    EXPECT_FALSE(table.col_hidden(4));
    EXPECT_EQ(table.col_outline_level(3), 2);
}

TEST_F(SmallTableEdit, PushingDataOffTheEndOrCountsBelowOneAreRefused)
{
    // The one value sits at row 18 of 20, so inserting three or more rows above it over its column
    // would run it off the end.
    table.set_value(18, 2, 1.0, false);
    const char* push_rows = "Cannot insert row because it would push non-empty cells off the end of the table.";
    struct row_case {
        int32_t first_col, last_col, row, count;
        std::string message;
    };
    // Counts of 1048576 and 2147483647 must still give the push message, while 0 and -4 get their
    // own message. Row 21 and column 6 lie outside the 20 by 5 table.
    const row_case row_cases[] = {
        {1, 5, 1, 3, push_rows},
        {1, 2, 18, 1048576, push_rows},
        {1, 5, 1, 0, "Insert at least one row."},
        {1, 5, 1, -4, "Insert at least one row."},
        {1, 5, 1, 2147483647, push_rows},
        {1, 5, 21, 1, "Starting row out of range."},
        {1, 6, 1, 1, "Column out of range."},
    };
    for (const row_case& c : row_cases) {
        xq::runtime_message::get().add_msg("");
        EXPECT_FALSE(table.insert_row(c.first_col, c.last_col, c.row, c.count)) << c.row << " " << c.count;
        EXPECT_EQ(last_message(), c.message) << c.row << " " << c.count;
        EXPECT_TRUE(has_number(18, 2));
    }
    // Below the data, or beside it, nothing of value leaves the table.
    ASSERT_TRUE(table.insert_row(1, 5, 19, 3));
    // Columns 3..5 leave column 2 out, so twenty rows of those empty columns go off the end while
    // the value stays at 18.
    ASSERT_TRUE(table.insert_row(3, 5, 1, 20));
    EXPECT_TRUE(has_number(18, 2));
    // Two rows above it take the value exactly to row 20, the last row.
    ASSERT_TRUE(table.insert_row(1, 5, 1, 2));
    EXPECT_TRUE(has_number(20, 2));

    table.set_value(1, 4, 1.0, false);
    struct col_case {
        int32_t count;
        std::string message;
    };
    // With the value at column 4 of 5, two columns in front would put it at 6; one takes it to 5.
    for (const col_case& c : {col_case{2, "Cannot insert column because it would push non-empty cells off the end of "
                                          "the table."},
                              col_case{0, "Insert at least one column."}}) {
        xq::runtime_message::get().add_msg("");
        EXPECT_FALSE(table.insert_col(1, 20, 1, c.count));
        EXPECT_EQ(last_message(), c.message);
        EXPECT_TRUE(has_number(1, 4));
    }
    ASSERT_TRUE(table.insert_col(1, 20, 1, 1));
    EXPECT_TRUE(has_number(1, 5));
}

// The names check the data as the table's own test saw it: moving the cells first would make
// them refuse an edit the table already made.
TEST_F(SmallTableEdit, NamesFollowRowsPushedToTheLastRow)
{
    table.set_value(17, 1, 1.0, false);
    table.set_value(1, 3, 1.0, false);
    ASSERT_TRUE(table.set_defined_name({"low", -1}, "Sheet1!$A$17"));
    ASSERT_TRUE(table.set_defined_name({"right", -1}, "Sheet1!$C$1"));

    // Three rows at 1 take the value at row 17 to 20, and the name follows. The cell at (1,3)
    // moves to (4,3).
    ASSERT_TRUE(table.insert_row(1, 5, 1, 3));
    EXPECT_TRUE(has_number(20, 1));
    EXPECT_EQ(name_row("low"), 20);

    // Two columns at 1 take (4,3) to (4,5), and the name "right" follows to column 5.
    ASSERT_TRUE(table.insert_col(1, 20, 1, 2));
    EXPECT_TRUE(has_number(4, 5));
    const auto* tokens = table.get_defined_name_tokens({"right", -1});
    ASSERT_NE(tokens, nullptr);
    EXPECT_EQ(std::get<ref_t>(tokens->front().value).col, 5);
}

TEST_F(TableEdit, ARefusedEditMovesNothing)
{
    table.set_value(5, 1, 1.0, false);
    table.set_value(10, 1, 2.0, false);
    table.set_cell_style(6, 2, table_test::bold());
    const uint16_t style = table_test::own_style_id(table, 6, 2);
    table.set_row_hidden(6, true);
    table.set_custom_row_height(6, 6, 30, height_unit_enum::points);
    table.set_row_outline_level_(6, 6, 1);
    ASSERT_TRUE(table.get_merge_cell_manager().add__(range_t(5, 1, 6, 2)));
    ASSERT_NE(table.get_tabledef_manager().add_tabledef(xq::mta::tabledef_type_enum::worksheet, "T",
                                                         range_t(20, 4, 25, 5)),
              nullptr);
    ASSERT_TRUE(table.set_defined_name({"keep", -1}, "Sheet1!$A$10"));
    const range_t table_range = table.get_tabledef_manager().get_tabledef("T")->get_range();

    struct refused {
        const char* what;
        std::function<bool()> edit;
    };
    // The merge covers rows 5..6 and columns 1..2, and T covers rows 20..25 and columns 4..5; each
    // edit below cuts one of them or moves only part of T.
    const refused edits[] = {
        // Whole rows and columns grow or shrink a merge; a shift of part of the sheet would cut it.
        {"rows through a merge", [&] { return table.insert_row(1, 3, 6, 1); }},
        {"columns through a merge", [&] { return table.insert_col(1, 100, 2, 1); }},
        {"rows deleted through a merge", [&] { return table.delete_row(1, 3, 6, 6); }},
        {"columns deleted through a merge", [&] { return table.delete_col(1, 100, 2, 2); }},
        {"a table's header deleted", [&] { return table.delete_row(1, sheet_cols, 20, 20); }},
        {"rows moving half a table", [&] { return table.insert_row(4, 4, 21, 1); }},
        {"columns moving half a table", [&] { return table.insert_col(22, 30, 3, 1); }},
    };
    // Each refusal must post some message and leave every cell, style, row flag, height, outline
    // level, merge, table range and name as it was.
    for (const refused& r : edits) {
        xq::runtime_message::get().add_msg("");
        EXPECT_FALSE(r.edit()) << r.what;
        EXPECT_NE(last_message(), "") << r.what;
        EXPECT_TRUE(has_number(5, 1)) << r.what;
        EXPECT_TRUE(has_number(10, 1)) << r.what;
        EXPECT_EQ(table_test::own_style_id(table, 6, 2), style) << r.what;
        EXPECT_TRUE(table.row_hidden(6)) << r.what;
        EXPECT_EQ(table.get_custom_row_height(6, 6, height_unit_enum::points), 30.0) << r.what;
        EXPECT_EQ(table.row_outline_level(6), 1) << r.what;
        ASSERT_EQ(table.get_merge_cell_manager().get_merge_cells().size(), 1u) << r.what;
        EXPECT_EQ(table.get_merge_cell_manager().get_merge_cells().front(), range_t(5, 1, 6, 2)) << r.what;
        EXPECT_EQ(table.get_tabledef_manager().get_tabledef("T")->get_range(), table_range) << r.what;
        EXPECT_EQ(name_row("keep"), 10) << r.what;
    }
}

TEST_F(TableEdit, MergesTablesAndNamesMoveWithTheCells)
{
    table.set_value(5, 1, 1.0, false);
    ASSERT_TRUE(table.get_merge_cell_manager().add__(range_t(5, 1, 6, 2)));
    ASSERT_NE(table.get_tabledef_manager().add_tabledef(xq::mta::tabledef_type_enum::worksheet, "T",
                                                         range_t(20, 4, 25, 5)),
              nullptr);
    ASSERT_TRUE(table.set_defined_name({"keep", -1}, "Sheet1!$A$10"));

    // Two rows and one column inserted at 1, both over the whole sheet: (5,1) goes to (7,2), the
    // merge to (7,2)-(8,3), T to rows 22..27 and columns 5..6, and the name from row 10 to 12.
    ASSERT_TRUE(table.insert_row(1, sheet_cols, 1, 2));
    ASSERT_TRUE(table.insert_col(1, sheet_rows, 1, 1));
    EXPECT_TRUE(has_number(7, 2));
    EXPECT_EQ(table.get_merge_cell_manager().get_merge_cells().front(), range_t(7, 2, 8, 3));
    const range_t moved = table.get_tabledef_manager().get_tabledef("T")->get_range();
    EXPECT_EQ(moved.first.row, 22);
    EXPECT_EQ(moved.first.col, 5);
    EXPECT_EQ(moved.last.row, 27);
    EXPECT_EQ(moved.last.col, 6);
    EXPECT_EQ(name_row("keep"), 12);

    // Deleting rows 2 down to 1 undoes the row insert: the value returns to row 5, the merge to
    // rows 5..6, T to row 20 and the name to row 10.
    ASSERT_TRUE(table.delete_row(1, sheet_cols, 2, 1));
    EXPECT_TRUE(has_number(5, 2));
    EXPECT_EQ(table.get_merge_cell_manager().get_merge_cells().front(), range_t(5, 2, 6, 3));
    EXPECT_EQ(table.get_tabledef_manager().get_tabledef("T")->get_range().first.row, 20);
    EXPECT_EQ(name_row("keep"), 10);
}
