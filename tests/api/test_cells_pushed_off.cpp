/*
 * Checks that inserting rows or columns, or shifting a range, is refused only when a value in the
 * cells that move would be pushed past the sheet's last row or column. Each case builds a fresh
 * document with an "m" marker, "x" texts, an optional bold-only cell and an optional table T, then
 * runs its edit once. A refused edit must return 0, leave its refusal as the last message and
 * leave every cell in place. An accepted one must return 1, leave the earlier message and put the
 * marker at `moved`.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "api_support.h"
#include "saved_formulas.h"

// An insertion or shift is refused only for a value of the cells that move, pushed off the sheet:
// values elsewhere in the sheet's last row or column do not count, nor does a cell holding only a
// format, which goes.
namespace {

using api_test::last_message;
using api_test::text_at;

// Sheet limits as 1-based indexes, so writing at row last_row or column last_col is expected to
// succeed.
constexpr int last_row = 1048576;
constexpr int last_col = 16384;
constexpr const char* rows_refused = "Cannot insert row because it would push non-empty cells off the end of the table.";
constexpr const char* cols_refused =
    "Cannot insert column because it would push non-empty cells off the end of the table.";

struct place {
    int row;
    int col;
};

struct push_case {
    const char* name;
    // Texts "m" at the marker and "x" at every other place; a bold format alone at `formatted`.
    place marker;
    std::vector<place> others;
    place formatted;
    // Table T over A1:B3 first, when set.
    bool table;
    // Returns 1 when the edit is done and 0 when it is refused, as the loop checks.
    int (*edit)(xq_worksheet* ws);
    // The message a refused edit must leave; null means the edit must succeed.
    const char* refused;
    // Where the marker stands after an edit that is not refused.
    place moved;
};

xq_tabledef* table_t(xq_worksheet* ws)
{
    return ws_get_tabledef_by_name(ws, "T");
}

bool bold_at(xq_worksheet* ws, place p)
{
    return style_bold(ws_cell_style(ws, p.row, p.col)) == 1;
}

TEST(CellsPushedOff, OnlyAValueOfTheMovingCellsRefusesTheEdit)
{
    // Row 0 marks "no place": a `formatted` of `none` skips the bold cell, and `moved` is left
    // empty for refused cases because only the marker's own place is checked then.
    const place none{0, 0};
    // The last-row cases bracket the limit: inserting 5 rows at row 10 moves a marker at last_row
    // - 5 to exactly last_row, accepted, while one at last_row - 4 would land on last_row + 1,
    // refused.
    const push_case cases[] = {
        {"shift down beside a value in the last row", {1, 2}, {{last_row, 1}}, none, false,
         [](xq_worksheet* ws) { return ws_shift_range_down(ws, 2, 2, 1, 1); }, nullptr, {2, 2}},
        {"shift down over a value in the last row", {1, 2}, {{last_row, 2}}, none, false,
         [](xq_worksheet* ws) { return ws_shift_range_down(ws, 2, 2, 1, 1); }, rows_refused, {}},
        {"shift right beside a value in the last column", {30, 1}, {{20, last_col}}, none, false,
         [](xq_worksheet* ws) { return ws_shift_range_right(ws, 30, 30, 1, 1); }, nullptr, {30, 2}},
        {"shift right over a value in the last column", {30, 1}, {{30, last_col}}, none, false,
         [](xq_worksheet* ws) { return ws_shift_range_right(ws, 30, 30, 1, 1); }, cols_refused, {}},
        {"rows over a format alone", {1, 1}, {}, {last_row, 1}, false,
         [](xq_worksheet* ws) { return ws_insert_row(ws, 1, 1); }, nullptr, {2, 1}},
        {"columns over a format alone", {1, 1}, {}, {1, last_col}, false,
         [](xq_worksheet* ws) { return ws_insert_col(ws, 1, 1); }, nullptr, {1, 2}},
        {"rows inserted under a value", {last_row - 1, 1}, {}, none, false,
         [](xq_worksheet* ws) { return ws_insert_row(ws, last_row, 1); }, nullptr, {last_row - 1, 1}},
        {"rows inserted over a value in the last row", {last_row, 1}, {}, none, false,
         [](xq_worksheet* ws) { return ws_insert_row(ws, last_row, 1); }, rows_refused, {}},
        {"a value moved into the last row", {last_row - 5, 1}, {}, none, false,
         [](xq_worksheet* ws) { return ws_insert_row(ws, 10, 5); }, nullptr, {last_row, 1}},
        {"a value moved past the last row", {last_row - 4, 1}, {}, none, false,
         [](xq_worksheet* ws) { return ws_insert_row(ws, 10, 5); }, rows_refused, {}},
        {"every row from under a value", {3, 2}, {{last_row, 1}}, none, false,
         [](xq_worksheet* ws) { return ws_shift_range_down(ws, 2, 2, 4, INT_MAX); }, nullptr, {3, 2}},
        {"every row from a value", {4, 2}, {}, none, false,
         [](xq_worksheet* ws) { return ws_shift_range_down(ws, 2, 2, 4, INT_MAX); }, rows_refused, {}},
        {"a table column beside a far value", {2, 2}, {{500000, last_col}}, none, true,
         [](xq_worksheet* ws) { return td_insert_col(table_t(ws), 1, "new"); }, nullptr, {2, 3}},
        {"a table column over a value in its rows", {2, 2}, {{3, last_col}}, none, true,
         [](xq_worksheet* ws) { return td_insert_col(table_t(ws), 1, "new"); }, cols_refused, {}},
        {"a totals row beside a value in the last row", {4, 1}, {{last_row, 26}}, none, true,
         [](xq_worksheet* ws) {
             // Table T spans rows 1 to 3, so a totals row goes into row 4 and must push the marker
             // there down to row 5 without being blocked by the value in the last row.
             td_set_display_total(table_t(ws), 1);
             // The lambda reports success itself, so this case is judged by the marker's new place
             // and the unchanged message.
             return 1;
         },
         nullptr, {5, 1}},
    };
    for (const push_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document per case keeps each edit from seeing cells left by an earlier case.
        api_test::document doc(create_document());
        xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Data");
        if (c.table) {
            // Headers are written before T is added over A1:B3.
            ASSERT_TRUE(ws_set_text(ws, 1, 1, "a") && ws_set_text(ws, 1, 2, "b"));
            ASSERT_NE(ws_add_tabledef(ws, "T", 1, 1, 3, 2), nullptr) << last_message();
        }
        ASSERT_EQ(ws_set_text(ws, c.marker.row, c.marker.col, "m"), 1);
        for (const place& p : c.others)
            ASSERT_EQ(ws_set_text(ws, p.row, p.col, "x"), 1);
        if (c.formatted.row) {
            // Reads the cell's style, sets bold on it and writes it back, leaving the cell with a
            // format but no value.
            xq_style* style = ws_cell_style(ws, c.formatted.row, c.formatted.col);
            style_set_bold(style, 1);
            ws_set_cell_style(ws, c.formatted.row, c.formatted.col, style);
        }
        // Sets the last message to a known text, so an accepted edit can be shown to have left no
        // message of its own.
        xq::refuse("before");
        const int done = c.edit(ws);
        EXPECT_EQ(done, c.refused ? 0 : 1);
        EXPECT_EQ(last_message(), c.refused ? c.refused : "before");
        // A refused edit must leave the marker where it was written.
        const place at = c.refused ? c.marker : c.moved;
        EXPECT_EQ(text_at(ws, at.row, at.col), "m");
        for (const place& p : c.others)
            EXPECT_EQ(text_at(ws, p.row, p.col), "x") << p.row << "," << p.col;
        // A format alone pushed off goes with its cell; a refused edit keeps it.
        if (c.formatted.row)
            EXPECT_EQ(bold_at(ws, c.formatted), c.refused != nullptr);
    }
}

} // namespace
