/*
 * Exercises the worksheet C API for row heights, column widths, hidden rows and columns, row,
 * column and range styles, and row and column insertion and deletion. Each test gets its own
 * document with one sheet "A" from the RowsColumns fixture, and TearDown releases it. Refusals are
 * checked by comparing last_message with the expected text. For a call that must stay silent,
 * say_before first posts "before", and the test then expects that text to still be the last
 * message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"

namespace {

using api_test::last_message;

// The highest row and column index the sheet accepts; the tests pass one past each to provoke
// out-of-range refusals.
constexpr int last_row = 1048576;
constexpr int last_col = 16384;
// Non-finite inputs that heights and widths must refuse with "The number must be finite."
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Posts "before" as the latest runtime message, so a following last_message() that still equals
// "before" shows the call in between reported nothing.
void say_before()
{
    xq::runtime_message::get().add_msg("before");
}

class RowsColumns : public ::testing::Test {
protected:
    // Releases the document built by the field initialisers; wb and ws come from it, so neither is
    // touched afterwards.
    void TearDown() override { doc_release(doc); }

    // Casts the opaque sheet handle to its implementation to reach worktable calls the C API does
    // not expose, such as delete_row with explicit column bounds.
    xq::iWorktable_impl& table() { return static_cast<xq::iWorksheet_impl*>(ws)->get_iworktable_impl(); }

    // Returns the getter's answer for the span, or -1 if nothing was written; it also records a
    // failure unless the getter returns 1, so it suits only spans whose rows all hold custom
    // heights.
    double row_height(int first, int last, RowHeightUnitEnum unit)
    {
        double out = -1;
        EXPECT_EQ(ws_get_custom_row_height(ws, first, last, &out, unit), 1);
        return out;
    }

    double col_width(int first, int last, ColWidthUnitEnum unit)
    {
        double out = -1;
        EXPECT_EQ(ws_get_custom_col_width(ws, first, last, &out, unit), 1);
        return out;
    }

    // Members initialise in declaration order, so doc exists before wb is taken from it, and wb
    // before sheet "A" is added.
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "A");
};

TEST_F(RowsColumns, RowHeightsInEachUnit)
{
    // The answer for (1, 0) turns from 1 to 0 once row 1 is set, so a last row of 0 still reads
    // row 1.
    EXPECT_EQ(ws_is_default_row_height(ws, 1, 0), 1);
    // 500 points is above the cap, so the height reads back clamped to 409.5.
    ws_set_custom_row_height(ws, 1, 1, 500, XQ_ROW_HEIGHT_POINTS);
    EXPECT_DOUBLE_EQ(row_height(1, 1, XQ_ROW_HEIGHT_POINTS), 409.5);
    EXPECT_EQ(ws_is_default_row_height(ws, 1, 0), 0);

    // The getter sums heights over the span: one inch is 72 points per row, so rows 2 and 3 read
    // 144 points, and in millimetres 2 × 25.4 = 50.8 even with the span given reversed.
    ws_set_custom_row_height(ws, 2, 3, 1, XQ_ROW_HEIGHT_INCHES);
    EXPECT_DOUBLE_EQ(row_height(2, 3, XQ_ROW_HEIGHT_POINTS), 144);
    EXPECT_NEAR(row_height(3, 2, XQ_ROW_HEIGHT_MILLIMETRES), 50.8, 1e-9);

    // A span with one row of the default height answers nothing and leaves the output alone.
    double out = -7;
    EXPECT_EQ(ws_get_custom_row_height(ws, 3, 4, &out, XQ_ROW_HEIGHT_POINTS), 0);
    EXPECT_EQ(out, -7);
    // The default check answers 1 only when every row in the span keeps the default, so 3..4 gives
    // 0 and 4..9 gives 1.
    EXPECT_EQ(ws_is_default_row_height(ws, 3, 4), 0);
    EXPECT_EQ(ws_is_default_row_height(ws, 4, 9), 1);
}

TEST_F(RowsColumns, RowHeightRefusalsChangeNothing)
{
    // Three rows of 20 points sum to 60, the value every case below must leave in place.
    ws_set_custom_row_height(ws, 3, 5, 20, XQ_ROW_HEIGHT_POINTS);
    struct refusal {
        int first;
        int last;
        double height;
        // Held as int so out-of-range enum values such as 3 can be cast and passed.
        int unit;
        const char* message;
    };
    const std::string unit_message =
        "unit: Invalid parameter value. Please refer to enum RowHeightUnitEnum in enum.h";
    // The refused cases cover row 0, a row past the sheet, unit 3, NaN and both infinities; note
    // the setter ignores a reversed span that the getter accepts.
    for (const refusal& r : {refusal{0, 3, 20, 0, "The row out of range."},
                             refusal{3, last_row + 1, 20, 0, "The row out of range."},
                             refusal{3, 5, 30, 3, unit_message.c_str()},
                             refusal{3, 5, nan, 0, "The number must be finite."},
                             refusal{3, 5, inf, 0, "The number must be finite."},
                             refusal{3, 5, -inf, 1, "The number must be finite."},
                             // Ignored without a word: a reversed span and a negative height.
                             refusal{5, 3, 30, 0, "before"}, refusal{3, 5, -1, 0, "before"}}) {
        // Resets the message each round so the silent cases can expect "before".
        say_before();
        ws_set_custom_row_height(ws, r.first, r.last, r.height, static_cast<RowHeightUnitEnum>(r.unit));
        // The first row and height are streamed so a failure shows which case broke.
        EXPECT_EQ(last_message(), r.message) << r.first << " " << r.height;
        // Any partial change would alter the 20-point rows and break the sum of 60.
        EXPECT_DOUBLE_EQ(row_height(3, 5, XQ_ROW_HEIGHT_POINTS), 60);
    }
    double out = 0;
    // The getter refuses row 0 with the setter's text and answers 0.
    EXPECT_EQ(ws_get_custom_row_height(ws, 0, 3, &out, XQ_ROW_HEIGHT_POINTS), 0);
    EXPECT_EQ(last_message(), "The row out of range.");
    // The unit check guards the getter as well.
    EXPECT_EQ(ws_get_custom_row_height(ws, 3, 5, &out, static_cast<RowHeightUnitEnum>(3)), 0);
    EXPECT_EQ(last_message(), unit_message);
}

TEST_F(RowsColumns, ColumnWidthsInEachUnit)
{
    // A width of 8 characters reads back as 8.625 rather than 8.
    ws_set_custom_col_width(ws, 1, 1, 8, XQ_COL_WIDTH_CHARACTERS);
    EXPECT_DOUBLE_EQ(col_width(1, 1, XQ_COL_WIDTH_CHARACTERS), 8.625);
    // 300 characters is over the cap and reads back as 255.
    ws_set_custom_col_width(ws, 2, 2, 300, XQ_COL_WIDTH_CHARACTERS);
    EXPECT_DOUBLE_EQ(col_width(2, 2, XQ_COL_WIDTH_CHARACTERS), 255);
    ws_set_custom_col_width(ws, 3, 3, 1, XQ_COL_WIDTH_INCHES);
    EXPECT_DOUBLE_EQ(col_width(3, 3, XQ_COL_WIDTH_INCHES), 1);
    // One inch reads back as 1 inch and as 12 characters.
    EXPECT_DOUBLE_EQ(col_width(3, 3, XQ_COL_WIDTH_CHARACTERS), 12);
    EXPECT_EQ(ws_is_default_col_width(ws, 4, 0), 1);
    // As with rows, a column span counts as default only if every column in it is; column 3 is
    // custom, so 3..4 gives 0.
    EXPECT_EQ(ws_is_default_col_width(ws, 3, 4), 0);

    // Each non-finite millimetre width is refused and column 1 keeps 8.625.
    for (const double bad : {nan, inf}) {
        say_before();
        ws_set_custom_col_width(ws, 1, 1, bad, XQ_COL_WIDTH_MILLIMETRES);
        EXPECT_EQ(last_message(), "The number must be finite.");
        EXPECT_DOUBLE_EQ(col_width(1, 1, XQ_COL_WIDTH_CHARACTERS), 8.625);
    }
    // Column 0 and unit -1 are refused; the final check shows neither changed column 1.
    ws_set_custom_col_width(ws, 0, 1, 10, XQ_COL_WIDTH_CHARACTERS);
    EXPECT_EQ(last_message(), "The col out of range.");
    ws_set_custom_col_width(ws, 1, 1, 10, static_cast<ColWidthUnitEnum>(-1));
    EXPECT_EQ(last_message(), "unit: Invalid parameter value. Please refer to enum ColWidthUnitEnum in enum.h");
    EXPECT_DOUBLE_EQ(col_width(1, 1, XQ_COL_WIDTH_CHARACTERS), 8.625);
}

TEST_F(RowsColumns, HiddenRowsAndColumns)
{
    // Unlike the height setter, a reversed span is accepted here: 5..2 hides rows 2 to 5, and rows
    // 1 and 6 stay shown.
    ws_set_row_hidden(ws, 5, 2, 1);
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(ws_row_hidden(ws, row), row >= 2 && row <= 5 ? 1 : 0) << row;
    ws_set_row_hidden(ws, 3, 3, 0);
    EXPECT_EQ(ws_row_hidden(ws, 3), 0);
    // The last two columns, given reversed, are hidden; last_col - 2 stays shown.
    ws_set_col_hidden(ws, last_col, last_col - 1, 1);
    EXPECT_EQ(ws_col_hidden(ws, last_col - 1), 1);
    EXPECT_EQ(ws_col_hidden(ws, last_col - 2), 0);

    struct refusal {
        int first;
        int last;
        bool rows;
        const char* message;
    };
    // These messages name startRow/stopRow or startCol/stopCol, unlike the height and width
    // setters.
    for (const refusal& r : {refusal{0, 2, true, "The startRow or stopRow out of range."},
                             refusal{1, last_row + 1, true, "The startRow or stopRow out of range."},
                             refusal{0, 2, false, "The startCol or stopCol out of range."},
                             refusal{2, last_col + 1, false, "The startCol or stopCol out of range."}}) {
        r.rows ? ws_set_row_hidden(ws, r.first, r.last, 1) : ws_set_col_hidden(ws, r.first, r.last, 1);
        EXPECT_EQ(last_message(), r.message);
        // Row 1 and column 2 lie inside the refused spans, so their staying shown proves nothing
        // was applied.
        EXPECT_EQ(r.rows ? ws_row_hidden(ws, 1) : ws_col_hidden(ws, 2), 0);
    }
    // The getters refuse with the shorter "row" and "col" texts and answer 0.
    EXPECT_EQ(ws_row_hidden(ws, 0), 0);
    EXPECT_EQ(last_message(), "The row out of range.");
    EXPECT_EQ(ws_col_hidden(ws, last_col + 1), 0);
    EXPECT_EQ(last_message(), "The col out of range.");
}

TEST_F(RowsColumns, RowAndColumnStylesReachCellsFilledLater)
{
    xq_style* bold = api_test::plain_style(wb);
    style_set_bold(bold, 1);
    xq_style* fill = api_test::plain_style(wb);
    style_set_fill_pattern(fill, XQ_PATTERN_SOLID);

    // A value set before any style, to show row styles reach cells that already exist.
    ASSERT_EQ(ws_set_num(ws, 2, 1, 5), 1);
    say_before();
    // A null style is ignored without a message, for rows and columns alike.
    ws_set_row_style(ws, 1, 1, nullptr);
    ws_set_col_style(ws, 1, 1, nullptr);
    EXPECT_EQ(last_message(), "before");
    ws_set_row_style(ws, 2, 3, bold);
    ws_set_col_style(ws, 4, 4, fill);
    // Row 0 is refused after the valid styles, and the checks below show the earlier bold on rows
    // 2 to 3 survives.
    ws_set_row_style(ws, 0, 3, bold);
    EXPECT_EQ(last_message(), "The startRow or stopRow out of range.");
    ws_set_col_style(ws, 1, last_col + 1, fill);
    EXPECT_EQ(last_message(), "The startCol or stopCol out of range.");

    // Row 3 lies in the styled span, row 4 just past it.
    EXPECT_EQ(style_bold(ws_row_style(ws, 3)), 1);
    EXPECT_EQ(style_bold(ws_row_style(ws, 4)), 0);
    EXPECT_EQ(style_fill_pattern(ws_col_style(ws, 4)), XQ_PATTERN_SOLID);
    // A cell that held a value before, one filled later and the crossing of the row and column.
    EXPECT_EQ(style_bold(ws_cell_style(ws, 2, 1)), 1);
    ASSERT_EQ(ws_set_text(ws, 3, 7, "later"), 1);
    EXPECT_EQ(style_bold(ws_cell_style(ws, 3, 7)), 1);
    ASSERT_EQ(ws_set_num(ws, 9, 4, 1), 1);
    EXPECT_EQ(style_fill_pattern(ws_cell_style(ws, 9, 4)), XQ_PATTERN_SOLID);
    // Row 3's bold and column 4's solid fill both show in the style of their crossing.
    xq_style* crossing = ws_cell_style(ws, 3, 4);
    EXPECT_EQ(style_bold(crossing), 1);
    EXPECT_EQ(style_fill_pattern(crossing), XQ_PATTERN_SOLID);

    // Removing the row style leaves cell (3,7) bold, so the style a cell took on stays with the
    // cell.
    ws_remove_row_style(ws, 3);
    EXPECT_EQ(style_bold(ws_row_style(ws, 3)), 0);
    EXPECT_EQ(style_bold(ws_cell_style(ws, 3, 7)), 1);
    ws_remove_col_style(ws, 4);
    EXPECT_EQ(style_fill_pattern(ws_col_style(ws, 4)), 0);
    // Remove calls use yet another wording, "Row out of range." and "Column out of range."
    ws_remove_row_style(ws, 0);
    EXPECT_EQ(last_message(), "Row out of range.");
    ws_remove_col_style(ws, last_col + 1);
    EXPECT_EQ(last_message(), "Column out of range.");
    say_before();
    // A row past the sheet gives a style with bold 0 and posts "Row out of range."
    EXPECT_EQ(style_bold(ws_row_style(ws, last_row + 1)), 0);
    EXPECT_EQ(last_message(), "Row out of range.");
}

TEST_F(RowsColumns, RangeStylesSplitTheBorderByPosition)
{
    xq_style* box = api_test::plain_style(wb);
    style_set_border(box, XQ_BORDER_OUTLINE, XQ_BORDER_STYLE_THICK);
    style_set_border(box, XQ_BORDER_INNER, XQ_BORDER_STYLE_THIN);
    // Corners are given bottom-right first, (4,3) to (2,2), so the range covers rows 2 to 4 and
    // columns 2 to 3; outline edges take the thick border, inner edges the thin one.
    ws_set_range_style(ws, 4, 3, 2, 2, box);

    struct expected {
        int row;
        int col;
        int left;
        int right;
        int top;
        int bottom;
    };
    constexpr int k = XQ_BORDER_STYLE_THICK;
    constexpr int t = XQ_BORDER_STYLE_THIN;
    // A side is thick where it lies on the outline and thin where it faces another cell of the
    // range: (2,2) has thick left and top, (4,3) thick right and bottom, and (3,2) thin top and
    // bottom.
    for (const expected& e : {expected{2, 2, k, t, k, t}, expected{2, 3, t, k, k, t}, expected{3, 2, k, t, t, t},
                              expected{4, 3, t, k, t, k}}) {
        xq_style* cell = ws_cell_style(ws, e.row, e.col);
        EXPECT_EQ(style_border(cell, XQ_BORDER_LEFT), e.left) << e.row << "," << e.col;
        EXPECT_EQ(style_border(cell, XQ_BORDER_RIGHT), e.right) << e.row << "," << e.col;
        EXPECT_EQ(style_border(cell, XQ_BORDER_TOP), e.top) << e.row << "," << e.col;
        EXPECT_EQ(style_border(cell, XQ_BORDER_BOTTOM), e.bottom) << e.row << "," << e.col;
    }
    // Row 5 is outside, so it gets no top border from the range's bottom edge.
    EXPECT_EQ(style_border(ws_cell_style(ws, 5, 2), XQ_BORDER_TOP), 0);
    // Corners past the sheet are cut to it; a range wholly outside changes nothing.
    ws_set_range_style(ws, last_row + 5, 1, last_row + 9, 1, box);
    ws_set_range_style(ws, last_row - 1, 1, last_row + 9, 1, box);
    // The clipped range ends at last_row, so that row takes the thick bottom edge.
    EXPECT_EQ(style_border(ws_cell_style(ws, last_row, 1), XQ_BORDER_BOTTOM), k);
}

TEST_F(RowsColumns, DeletingRowsThroughTheWorktable)
{
    for (int row = 1; row <= 5; ++row)
        ASSERT_EQ(ws_set_num(ws, row, 2, row), 1);
    // delete_row takes the column bounds first and the row bounds last: every column of row 3
    // goes, rows 4 and 5 move up one, and row 5 is left empty.
    EXPECT_TRUE(table().delete_row(1, last_col, 3, 3));
    EXPECT_EQ(ws_get_num(ws, 3, 2), 4);
    EXPECT_EQ(ws_get_num(ws, 4, 2), 5);
    EXPECT_EQ(ws_cell_type(ws, 5, 2), 0);

    struct refusal {
        int a;
        int b;
        int c;
        int d;
        const char* message;
    };
    for (const refusal& r : {refusal{1, last_col, 0, 3, "The startRow or endRow out of range."},
                             refusal{1, last_col, 3, 0, "The startRow or endRow out of range."},
                             refusal{0, last_col, 3, 3, "The startCol or endCol out of range."}}) {
        EXPECT_FALSE(table().delete_row(r.a, r.b, r.c, r.d));
        EXPECT_EQ(last_message(), r.message);
    }
    // delete_col swaps the order, row bounds first and column bounds last, so a 0 in the third
    // slot is a column and in the first a row.
    for (const refusal& r : {refusal{1, last_row, 0, 3, "The startCol or endCol out of range."},
                             refusal{0, last_row, 3, 3, "The startRow or endRow out of range."}}) {
        EXPECT_FALSE(table().delete_col(r.a, r.b, r.c, r.d));
        EXPECT_EQ(last_message(), r.message);
    }
    EXPECT_FALSE(table().insert_row(1, last_col + 1, 1, 1));
    EXPECT_EQ(last_message(), "The startCol or endCol out of range.");
    // insert_col refuses column 0 with its own "startCol" text.
    EXPECT_FALSE(table().insert_col(1, 1, 0, 1));
    EXPECT_EQ(last_message(), "The startCol out of range.");
    // The refusals left row 4 as the one deletion made it.
    EXPECT_EQ(ws_get_num(ws, 4, 2), 5);
}

TEST_F(RowsColumns, InsertingRowsAndColumns)
{
    ASSERT_EQ(ws_set_num(ws, 2, 2, 7), 1);
    xq_style* bold = api_test::plain_style(wb);
    style_set_bold(bold, 1);
    ws_set_row_style(ws, 2, 2, bold);
    ws_set_row_hidden(ws, 2, 2, 1);

    // Two rows inserted at row 1 push row 2 down to row 4.
    EXPECT_EQ(ws_insert_row(ws, 1, 2), 1);
    EXPECT_EQ(ws_get_num(ws, 4, 2), 7);
    // Whole rows carry their attributes with them; the new rows start plain.
    EXPECT_EQ(ws_row_hidden(ws, 4), 1);
    EXPECT_EQ(style_bold(ws_row_style(ws, 4)), 1);
    EXPECT_EQ(ws_row_hidden(ws, 2), 0);
    // One column inserted at column 2 moves the value from column 2 to 3.
    EXPECT_EQ(ws_insert_col(ws, 2, 1), 1);
    EXPECT_EQ(ws_get_num(ws, 4, 3), 7);

    // Zero, negative and the smallest int are all refused with one message, for rows and columns.
    for (const int count : {0, -1, INT_MIN}) {
        EXPECT_EQ(ws_insert_row(ws, 1, count), 0);
        EXPECT_EQ(last_message(), "The count must be at least 1.");
        EXPECT_EQ(ws_insert_col(ws, 1, count), 0);
        EXPECT_EQ(last_message(), "The count must be at least 1.");
    }
    // A start row of 0 is refused with its own text.
    EXPECT_EQ(ws_insert_row(ws, 0, 1), 0);
    EXPECT_EQ(last_message(), "The startRow out of range.");

    // Nothing may be pushed off the end of the sheet, however large the count.
    ASSERT_EQ(ws_set_num(ws, last_row, 1, 1), 1);
    ASSERT_EQ(ws_set_num(ws, 1, last_col, 1), 1);
    // With the last row and last column filled, even one new row or column would push a value off,
    // and INT_MAX is refused with the same text.
    for (const int count : {1, INT_MAX}) {
        EXPECT_EQ(ws_insert_row(ws, 1, count), 0);
        EXPECT_EQ(last_message(), "Cannot insert row because it would push non-empty cells off the end of the table.");
        EXPECT_EQ(ws_insert_col(ws, 1, count), 0);
        EXPECT_EQ(last_message(),
                  "Cannot insert column because it would push non-empty cells off the end of the table.");
    }
    // The refused inserts left the value in place.
    EXPECT_EQ(ws_get_num(ws, 4, 3), 7);
    // A count of 0 is accepted here, unlike insertion: the call returns 1 and row 4 is emptied.
    EXPECT_EQ(ws_delete_row(ws, 4, 0), 1);
    EXPECT_EQ(ws_cell_type(ws, 4, 3), 0);
    // The same holds for the last column, whose filled cell in row 1 is emptied.
    EXPECT_EQ(ws_delete_col(ws, last_col, 0), 1);
    EXPECT_EQ(ws_cell_type(ws, 1, last_col), 0);
}

} // namespace
