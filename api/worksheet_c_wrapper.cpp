/*
 * Exposes the worksheet interface to C. Each extern "C" function takes an opaque xq_worksheet
 * handle and passes it to xq::api::forward, together with a pointer to the matching iWorksheet
 * member and that member's arguments. Functions that return a value also give forward a fallback
 * of their return type, chosen per call as 0, 0.0, -1, nullptr or an enum cast. Void functions
 * pass no fallback. C ints that stand for flags become bool through != 0 before the call, and the
 * int* collapsed outputs go through flag_out. Nothing is stored here, so each call stands alone
 * and sees whatever state the worksheet behind the handle holds.
 */
#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

// The four extent getters share the fallback 0. In iWorksheet_impl they come straight from the
// worktable wrapper, not from the worksheet model.
int ws_min_row(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::min_row);
}

int ws_max_row(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::max_row);
}

int ws_min_col(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::min_col);
}

int ws_max_col(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::max_col);
}

// In iWorksheet_impl the name is asked of the workbook under the contents mutex, not read from the
// worktable. The fallback is nullptr.
const char* ws_name(xq_worksheet* ws)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::name);
}

// set_name yields bool in iWorksheet_impl, so success reaches C as 1 and failure as 0. The
// fallback is also 0, so failure and fallback look the same.
int ws_set_name(xq_worksheet* ws, const char* name)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_name, name);
}

// The C name says ws_type but the member called is sheet_type. Like the name, the type comes from
// the workbook in iWorksheet_impl.
int ws_ws_type(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::sheet_type);
}

// The fallback is the enum value built from 0. Whatever state 0 names in SheetStateEnum is
// therefore also what the fallback returns.
SheetStateEnum ws_get_ws_state(xq_worksheet* ws)
{
    return xq::api::forward(ws, static_cast<SheetStateEnum>(0), &xq::iWorksheet::get_sheet_state);
}

// The fallback is -1 rather than 0, so it stays apart from a cell type of 0. The other cell
// getters lack that kind of distinct fallback.
int ws_cell_type(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::cell_type, row, col);
}

// Among the cell queries in iWorksheet_impl, only contains_formula catches std::exception, logs it
// and answers false. A thrown error, a cell without a formula and the fallback therefore all give
// 0 here.
int ws_contains_formula(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::contains_formula, row, col);
}

int ws_contains_richtext(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::contains_richtext, row, col);
}

// A numeric cell can hold 0.0, which is also the fallback. The result alone cannot show a failed
// call, but ws_cell_type with its -1 fallback can.
double ws_get_num(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, 0.0, &xq::iWorksheet::get_num, row, col);
}

// Text comes back as const char*, with nullptr as the fallback.
const char* ws_get_text(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::get_text, row, col);
}

// The bool result reaches C as 1 or 0. A false cell and the fallback both read 0.
int ws_get_boolean(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::get_boolean, row, col);
}

// The serial number is a double, the same type ws_set_datetime takes, with 0.0 as the fallback.
double ws_get_datetime(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, 0.0, &xq::iWorksheet::get_datetime, row, col);
}

// The member yields iRichtext* while this function returns xq_richtext*. The pointer passes
// through forward with nullptr as the fallback.
xq_richtext* ws_get_richtext(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::get_richtext, row, col);
}

const char* ws_get_formula_expr(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::get_formula_expr, row, col);
}

// The fallback is -1 cast to ErrorCodeEnum, unlike the fallback built from 0 used by the other
// enum getters in this file.
ErrorCodeEnum ws_get_error(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, static_cast<ErrorCodeEnum>(-1), &xq::iWorksheet::get_error, row, col);
}

// Each cell setter takes row and col first and then the value. It returns the member's bool as 1
// or 0, with 0 also the fallback.
int ws_set_num(xq_worksheet* ws, int row, int col, double value)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_num, row, col, value);
}

int ws_set_text(xq_worksheet* ws, int row, int col, const char* text)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_text, row, col, text);
}

// value != 0 maps any nonzero C int to true, so 1, 2 and -1 all store true and only 0 stores
// false.
int ws_set_boolean(xq_worksheet* ws, int row, int col, int value)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_boolean, row, col, value != 0);
}

int ws_set_datetime(xq_worksheet* ws, int row, int col, double serial)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_datetime, row, col, serial);
}

// The xq_richtext* is handed on as the iRichtext* the member declares. Null handling is left to
// the worktable.
int ws_set_richtext(xq_worksheet* ws, int row, int col, xq_richtext* text)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_richtext, row, col, text);
}

int ws_set_error(xq_worksheet* ws, int row, int col, ErrorCodeEnum code)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_error, row, col, code);
}

// The formula text passes through unchanged. The set_formula_* variants below follow the same row,
// col, value order and the same fallback 0.
int ws_set_formula(xq_worksheet* ws, int row, int col, const char* formula)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_formula, row, col, formula);
}

int ws_set_formula_num(xq_worksheet* ws, int row, int col, double value)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_formula_num, row, col, value);
}

int ws_set_formula_string(xq_worksheet* ws, int row, int col, const char* text)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_formula_string, row, col, text);
}

// Same int-to-bool narrowing as ws_set_boolean: any nonzero value counts as true.
int ws_set_formula_boolean(xq_worksheet* ws, int row, int col, int value)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_formula_boolean, row, col, value != 0);
}

int ws_set_formula_datetime(xq_worksheet* ws, int row, int col, double serial)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_formula_datetime, row, col, serial);
}

int ws_set_formula_error(xq_worksheet* ws, int row, int col, ErrorCodeEnum code)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_formula_error, row, col, code);
}

// Void members use forward without a fallback, so the C caller gets nothing back to show whether
// the call ran. Ranges here are corner pairs (first_row, first_col, last_row, last_col).
void ws_clear_contents(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col)
{
    xq::api::forward(ws, &xq::iWorksheet::clear_contents, first_row, first_col, last_row, last_col);
}

// In iWorksheet_impl, row and col are checked against Limits before the style reaches the
// worktable. An invalid cell is refused with a message.
void ws_set_cell_style(xq_worksheet* ws, int row, int col, xq_style* style)
{
    xq::api::forward(ws, &xq::iWorksheet::set_cell_style, row, col, style);
}

// ws_cell_style calls the member cell_style, while ws_get_cell_style below calls get_style. These
// are two separate members, and the C names do not mirror the member names.
xq_style* ws_cell_style(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::cell_style, row, col);
}

xq_style* ws_get_cell_style(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::get_style, row, col);
}

// Same corner order as ws_clear_contents, with the style last.
void ws_set_range_style(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col, xq_style* style)
{
    xq::api::forward(ws, &xq::iWorksheet::set_range_style, first_row, first_col, last_row, last_col, style);
}

// first and last bound a span of rows, and the result is the member's bool as 1 or 0.
int ws_is_default_row_height(xq_worksheet* ws, int first, int last)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::is_default_row_height, first, last);
}

// height is an out pointer the member fills in the requested unit. The int result is its success
// as 1 or 0, with 0 also the fallback.
int ws_get_custom_row_height(xq_worksheet* ws, int first, int last, double* height, RowHeightUnitEnum unit)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::get_custom_row_height, first, last, height, unit);
}

void ws_set_custom_row_height(xq_worksheet* ws, int first, int last, double height, RowHeightUnitEnum unit)
{
    xq::api::forward(ws, &xq::iWorksheet::set_custom_row_height, first, last, height, unit);
}

int ws_is_default_col_width(xq_worksheet* ws, int first, int last)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::is_default_col_width, first, last);
}

// Column counterpart of ws_get_custom_row_height: width is the out pointer and unit picks the
// measure.
int ws_get_custom_col_width(xq_worksheet* ws, int first, int last, double* width, ColWidthUnitEnum unit)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::get_custom_col_width, first, last, width, unit);
}

void ws_set_custom_col_width(xq_worksheet* ws, int first, int last, double width, ColWidthUnitEnum unit)
{
    xq::api::forward(ws, &xq::iWorksheet::set_custom_col_width, first, last, width, unit);
}

// Row and column styles are read one line at a time but set over a first..last span. remove_*
// takes a single line.
xq_style* ws_row_style(xq_worksheet* ws, int row)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::row_style, row);
}

void ws_remove_row_style(xq_worksheet* ws, int row)
{
    xq::api::forward(ws, &xq::iWorksheet::remove_row_style, row);
}

void ws_set_row_style(xq_worksheet* ws, int first, int last, xq_style* style)
{
    xq::api::forward(ws, &xq::iWorksheet::set_row_style, first, last, style);
}

xq_style* ws_col_style(xq_worksheet* ws, int col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::col_style, col);
}

void ws_remove_col_style(xq_worksheet* ws, int col)
{
    xq::api::forward(ws, &xq::iWorksheet::remove_col_style, col);
}

void ws_set_col_style(xq_worksheet* ws, int first, int last, xq_style* style)
{
    xq::api::forward(ws, &xq::iWorksheet::set_col_style, first, last, style);
}

int ws_row_hidden(xq_worksheet* ws, int row)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::row_hidden, row);
}

// Hidden flags are set over first..last, and any nonzero hidden means true.
void ws_set_row_hidden(xq_worksheet* ws, int first, int last, int hidden)
{
    xq::api::forward(ws, &xq::iWorksheet::set_row_hidden, first, last, hidden != 0);
}

int ws_col_hidden(xq_worksheet* ws, int col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::col_hidden, col);
}

void ws_set_col_hidden(xq_worksheet* ws, int first, int last, int hidden)
{
    xq::api::forward(ws, &xq::iWorksheet::set_col_hidden, first, last, hidden != 0);
}

// In iWorksheet_impl an inserted row spans every column Limits allows. ws_shift_range_down makes
// the same move but over the caller's first_col..last_col.
int ws_insert_row(xq_worksheet* ws, int row, int count)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::insert_row, row, count);
}

// iWorksheet_impl reads a last of 0 as last = first, so ws_delete_row(ws, 5, 0) removes row 5
// alone.
int ws_delete_row(xq_worksheet* ws, int first, int last)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::delete_row, first, last);
}

int ws_insert_col(xq_worksheet* ws, int col, int count)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::insert_col, col, count);
}

int ws_delete_col(xq_worksheet* ws, int first, int last)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::delete_col, first, last);
}

// Argument order differs from the corner-based calls: the column span comes first, then the row
// where cells start moving and how many rows they move.
int ws_shift_range_down(xq_worksheet* ws, int first_col, int last_col, int row, int count)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::shift_range_down, first_col, last_col, row, count);
}

// iWorksheet_impl turns this into deleting rows row-count through row-1 inside the column span.
// With row 10 and count 3, rows 7..9 go and row 10 ends up at 7.
int ws_shift_range_up(xq_worksheet* ws, int first_col, int last_col, int row, int count)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::shift_range_up, first_col, last_col, row, count);
}

int ws_shift_range_right(xq_worksheet* ws, int first_row, int last_row, int col, int count)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::shift_range_right, first_row, last_row, col, count);
}

// Column analogue: with col 4 and count 2, columns 2..3 are deleted inside the row span and column
// 4 moves to 2.
int ws_shift_range_left(xq_worksheet* ws, int first_row, int last_row, int col, int count)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::shift_range_left, first_row, last_row, col, count);
}

void ws_set_bg_picture(xq_worksheet* ws, const char* file)
{
    xq::api::forward(ws, &xq::iWorksheet::set_bg_picture, file);
}

// Every image-adding call uses -1 as its fallback rather than 0, so the fallback stays distinct
// from a returned id of 0.
int ws_add_cell_image(xq_worksheet* ws, const char* file, int first_row, int first_col, int last_row, int last_col)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::add_cell_image, file, first_row, first_col, last_row, last_col);
}

// The offsets pair with the corners: first_x/first_y apply to the first_row/first_col cell and
// last_x/last_y to the last_row/last_col cell.
int ws_add_image_with_two_cells(xq_worksheet* ws, const char* file, int first_row, int first_col, int last_row, int last_col, int first_x_offset, int first_y_offset, int last_x_offset, int last_y_offset)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::add_image_with_two_cells, file, first_row, first_col, last_row, last_col, first_x_offset, first_y_offset, last_x_offset, last_y_offset);
}

int ws_add_image_with_one_cell(xq_worksheet* ws, const char* file, int row, int col, int width, int height, double scale, int x_offset, int y_offset)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::add_image_with_one_cell, file, row, col, width, height, scale, x_offset, y_offset);
}

int ws_add_absolute_image(xq_worksheet* ws, const char* file, int x, int y, int width, int height, double scale)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::add_absolute_image, file, x, y, width, height, scale);
}

// ws_image_num counts images. ws_get_image_id turns an index below that count into the id taken by
// the id-based calls that follow, with -1 as the fallback for a lookup.
int ws_image_num(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::image_num);
}

int ws_get_image_id(xq_worksheet* ws, int index)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::get_image_id, index);
}

int ws_image_anchor_type(xq_worksheet* ws, int id)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::image_anchor_type, id);
}

// row and col are out pointers, and the int result is the member's success as 1 or 0.
int ws_get_anchored_cell(xq_worksheet* ws, int id, int* row, int* col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::get_anchored_cell, id, row, col);
}

int ws_get_absolute_coord(xq_worksheet* ws, int id, int* x, int* y)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::get_absolute_coord, id, x, y);
}

void ws_delete_image(xq_worksheet* ws, int id)
{
    xq::api::forward(ws, &xq::iWorksheet::delete_image, id);
}

// ws_remove_image picks the image by cell and ws_remove_absolute_image picks it by x,y, while
// ws_delete_image above takes an id.
void ws_remove_image(xq_worksheet* ws, int row, int col)
{
    xq::api::forward(ws, &xq::iWorksheet::remove_image, row, col);
}

void ws_remove_absolute_image(xq_worksheet* ws, int x, int y)
{
    xq::api::forward(ws, &xq::iWorksheet::remove_absolute_image, x, y);
}

// The first and last data cells come back through out pointers. The result says whether they were
// found.
int ws_first_data_cell(xq_worksheet* ws, int* row, int* col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::first_data_cell, row, col);
}

int ws_last_data_cell(xq_worksheet* ws, int* row, int* col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::last_data_cell, row, col);
}

int ws_merged_num(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::merged_num);
}

// index runs below ws_merged_num, and the four out pointers receive the merged range's corners.
int ws_merged_range(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::merged_range, index, first_row, first_col, last_row, last_col);
}

int ws_merge(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::merge, first_row, first_col, last_row, last_col);
}

// Unmerging takes any single cell rather than the range's corners.
int ws_unmerge(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::unmerge, row, col);
}

// The table count falls back to -1, unlike ws_merged_num and ws_image_num, which fall back to 0. A
// caller cannot test every count against the same sentinel.
int ws_tabledef_count(xq_worksheet* ws)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::tabledef_count);
}

const char* ws_get_tabledef_name(xq_worksheet* ws, int index)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::get_tabledef_name, index);
}

// The member returns an iTabledef*, which ? 1 : 0 turns into a C flag: a non-null table (the
// rename took effect) gives 1, and null or the nullptr fallback gives 0.
int ws_set_tabledef_name(xq_worksheet* ws, int index, const char* name)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::set_tabledef_name, index, name) ? 1 : 0;
}

xq_tabledef* ws_get_tabledef(xq_worksheet* ws, int index)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::get_tabledef, index);
}

xq_tabledef* ws_get_tabledef_by_name(xq_worksheet* ws, const char* name)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::get_tabledef_by_name, name);
}

xq_tabledef* ws_add_tabledef(xq_worksheet* ws, const char* name, int first_row, int first_col, int last_row, int last_col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::add_tabledef, name, first_row, first_col, last_row, last_col);
}

int ws_delete_tabledef(xq_worksheet* ws, const char* name)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::delete_tabledef, name);
}

// collapsed != 0 makes any nonzero int a collapsed group.
void ws_group_rows(xq_worksheet* ws, int first, int last, int collapsed)
{
    xq::api::forward(ws, &xq::iWorksheet::group_rows, first, last, collapsed != 0);
}

void ws_ungroup_rows(xq_worksheet* ws, int first, int last)
{
    xq::api::forward(ws, &xq::iWorksheet::ungroup_rows, first, last);
}

void ws_group_cols(xq_worksheet* ws, int first, int last, int collapsed)
{
    xq::api::forward(ws, &xq::iWorksheet::group_cols, first, last, collapsed != 0);
}

void ws_ungroup_cols(xq_worksheet* ws, int first, int last)
{
    xq::api::forward(ws, &xq::iWorksheet::ungroup_cols, first, last);
}

// The member takes bool* collapsed, and flag_out adapts the caller's int* for it. The return value
// is the outline level, with 0 as the fallback.
int ws_row_outline_level(xq_worksheet* ws, int row, int* collapsed)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::row_outline_level, row, xq::api::flag_out(collapsed));
}

int ws_col_outline_level(xq_worksheet* ws, int col, int* collapsed)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::col_outline_level, col, xq::api::flag_out(collapsed));
}

int ws_max_row_outline_level(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::max_row_outline_level);
}

int ws_max_col_outline_level(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::max_col_outline_level);
}

void ws_delete_row_outline(xq_worksheet* ws)
{
    xq::api::forward(ws, &xq::iWorksheet::delete_row_outline);
}

void ws_delete_col_outline(xq_worksheet* ws)
{
    xq::api::forward(ws, &xq::iWorksheet::delete_col_outline);
}

// Summary placement flags come back as 1 or 0, and their setters narrow the int with != 0.
int ws_group_summary_below(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::group_summary_below);
}

void ws_set_group_summary_below(xq_worksheet* ws, int below)
{
    xq::api::forward(ws, &xq::iWorksheet::set_group_summary_below, below != 0);
}

int ws_group_summary_right(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::group_summary_right);
}

void ws_set_group_summary_right(xq_worksheet* ws, int right)
{
    xq::api::forward(ws, &xq::iWorksheet::set_group_summary_right, right != 0);
}

// The location text is stored over a corner range, and success comes back as 1 or 0.
int ws_add_hyperlink(xq_worksheet* ws, const char* location, int first_row, int first_col, int last_row, int last_col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::add_hyperlink, location, first_row, first_col, last_row, last_col);
}

// The hyperlink count and index lookup fall back to -1. ws_delete_hyperlink falls back to 0.
int ws_hyperlink_num(xq_worksheet* ws)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::hyperlink_num);
}

int ws_hyperlink_index(xq_worksheet* ws, int row, int col)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::hyperlink_index, row, col);
}

// Returns the location text and fills the range corners through the out pointers, with nullptr as
// the fallback.
const char* ws_hyperlink(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::hyperlink, index, first_row, first_col, last_row, last_col);
}

int ws_delete_hyperlink(xq_worksheet* ws, int index)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::delete_hyperlink, index);
}

int ws_is_protected(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::is_protected);
}

// items and password go to the member as given, and the result is success as 1 or 0.
int ws_protect(xq_worksheet* ws, SheetProtectEnum items, const char* password)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::protect, items, password);
}

void ws_unprotect(xq_worksheet* ws)
{
    xq::api::forward(ws, &xq::iWorksheet::unprotect);
}

int ws_protect_range(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::protect_range, first_row, first_col, last_row, last_col);
}

// Editable ranges are added by corners and listed by index below ws_editable_range_count. Each
// entry gives its text and its corners.
int ws_set_editable_range(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_editable_range, first_row, first_col, last_row, last_col);
}

int ws_editable_range_count(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::editable_range_count);
}

const char* ws_get_editable_range(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::get_editable_range, index, first_row, first_col, last_row, last_col);
}

int ws_delete_editable_range(xq_worksheet* ws, int index)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::delete_editable_range, index);
}

int ws_zoom(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::zoom);
}

// iWorksheet_impl stores a zoom only within 10..400 and drops anything else without a message.
void ws_set_zoom(xq_worksheet* ws, int zoom)
{
    xq::api::forward(ws, &xq::iWorksheet::set_zoom, zoom);
}

int ws_right_to_left(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::right_to_left);
}

void ws_set_right_to_left(xq_worksheet* ws, int on)
{
    xq::api::forward(ws, &xq::iWorksheet::set_right_to_left, on != 0);
}

// With the void form, preset *row and *col: no result shows whether they were written.
void ws_topleft_cell(xq_worksheet* ws, int* row, int* col)
{
    xq::api::forward(ws, &xq::iWorksheet::topleft_cell, row, col);
}

void ws_set_topleft_cell(xq_worksheet* ws, int row, int col)
{
    xq::api::forward(ws, &xq::iWorksheet::set_topleft_cell, row, col);
}

void ws_active_cell(xq_worksheet* ws, int* row, int* col)
{
    xq::api::forward(ws, &xq::iWorksheet::active_cell, row, col);
}

void ws_set_active_cell(xq_worksheet* ws, int row, int col)
{
    xq::api::forward(ws, &xq::iWorksheet::set_active_cell, row, col);
}

void ws_split_cell(xq_worksheet* ws, int* row, int* col)
{
    xq::api::forward(ws, &xq::iWorksheet::split_cell, row, col);
}

// iWorksheet_impl passes this on to the model's set_split.
void ws_set_split_cell(xq_worksheet* ws, int row, int col)
{
    xq::api::forward(ws, &xq::iWorksheet::set_split_cell, row, col);
}

int ws_display_gridlines(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::display_gridlines);
}

void ws_set_display_gridlines(xq_worksheet* ws, int on)
{
    xq::api::forward(ws, &xq::iWorksheet::set_display_gridlines, on != 0);
}

int ws_row_break_count(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::row_break_count);
}

// An index lookup falls back to -1, while the count falls back to 0.
int ws_row_break(xq_worksheet* ws, int index)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::row_break, index);
}

// In iWorksheet_impl the row is checked against Limits first. An out-of-range row is refused and
// the model is left as it was.
int ws_set_row_break(xq_worksheet* ws, int row, int on)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_row_break, row, on != 0);
}

int ws_col_break_count(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::col_break_count);
}

int ws_col_break(xq_worksheet* ws, int index)
{
    return xq::api::forward(ws, -1, &xq::iWorksheet::col_break, index);
}

// Same shape as ws_set_row_break, with the column checked against Limits.
int ws_set_col_break(xq_worksheet* ws, int col, int on)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_col_break, col, on != 0);
}

int ws_print_gridlines(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::print_gridlines);
}

void ws_set_print_gridlines(xq_worksheet* ws, int on)
{
    xq::api::forward(ws, &xq::iWorksheet::set_print_gridlines, on != 0);
}

int ws_print_headings(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::print_headings);
}

void ws_set_print_headings(xq_worksheet* ws, int on)
{
    xq::api::forward(ws, &xq::iWorksheet::set_print_headings, on != 0);
}

int ws_h_centered_printing(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::h_centered_printing);
}

void ws_set_h_centered_printing(xq_worksheet* ws, int on)
{
    xq::api::forward(ws, &xq::iWorksheet::set_h_centered_printing, on != 0);
}

int ws_v_centered_printing(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::v_centered_printing);
}

void ws_set_v_centered_printing(xq_worksheet* ws, int on)
{
    xq::api::forward(ws, &xq::iWorksheet::set_v_centered_printing, on != 0);
}

// Margins are doubles with 0.0 as the fallback. The setters below pass through the finite check in
// iWorksheet_impl.
double ws_left_margin(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0.0, &xq::iWorksheet::left_margin);
}

void ws_set_left_margin(xq_worksheet* ws, double margin)
{
    xq::api::forward(ws, &xq::iWorksheet::set_left_margin, margin);
}

double ws_right_margin(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0.0, &xq::iWorksheet::right_margin);
}

void ws_set_right_margin(xq_worksheet* ws, double margin)
{
    xq::api::forward(ws, &xq::iWorksheet::set_right_margin, margin);
}

double ws_top_margin(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0.0, &xq::iWorksheet::top_margin);
}

void ws_set_top_margin(xq_worksheet* ws, double margin)
{
    xq::api::forward(ws, &xq::iWorksheet::set_top_margin, margin);
}

double ws_bottom_margin(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0.0, &xq::iWorksheet::bottom_margin);
}

void ws_set_bottom_margin(xq_worksheet* ws, double margin)
{
    xq::api::forward(ws, &xq::iWorksheet::set_bottom_margin, margin);
}

double ws_header_margin(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0.0, &xq::iWorksheet::header_margin);
}

void ws_set_header_margin(xq_worksheet* ws, double margin)
{
    xq::api::forward(ws, &xq::iWorksheet::set_header_margin, margin);
}

double ws_footer_margin(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0.0, &xq::iWorksheet::footer_margin);
}

void ws_set_footer_margin(xq_worksheet* ws, double margin)
{
    xq::api::forward(ws, &xq::iWorksheet::set_footer_margin, margin);
}

int ws_paper(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::paper);
}

// Unlike the other page setters, ws_set_paper returns the model's success as 1 or 0.
int ws_set_paper(xq_worksheet* ws, int paper)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::set_paper, paper);
}

int ws_print_scale(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::print_scale);
}

// iWorksheet_impl drops negative scales without a message. 0 and every positive value are stored.
void ws_set_print_scale(xq_worksheet* ws, int scale)
{
    xq::api::forward(ws, &xq::iWorksheet::set_print_scale, scale);
}

// The fallback is the PageOrientEnum value built from 0. iWorksheet_impl translates between public
// and model values through api tables.
PageOrientEnum ws_page_orientation(xq_worksheet* ws)
{
    return xq::api::forward(ws, static_cast<PageOrientEnum>(0), &xq::iWorksheet::page_orientation);
}

void ws_set_page_orientation(xq_worksheet* ws, PageOrientEnum orientation)
{
    xq::api::forward(ws, &xq::iWorksheet::set_page_orientation, orientation);
}

PrintErrorEnum ws_print_errors(xq_worksheet* ws)
{
    return xq::api::forward(ws, static_cast<PrintErrorEnum>(0), &xq::iWorksheet::print_errors);
}

// A PrintErrorEnum with no model counterpart is ignored by iWorksheet_impl.
void ws_set_print_errors(xq_worksheet* ws, PrintErrorEnum way)
{
    xq::api::forward(ws, &xq::iWorksheet::set_print_errors, way);
}

// iWorksheet_impl reads this from the model's h_pages_fit, and the width pair below uses
// v_pages_fit.
int ws_fit_page_height(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::fit_page_height);
}

void ws_set_fit_page_height(xq_worksheet* ws, int pages)
{
    xq::api::forward(ws, &xq::iWorksheet::set_fit_page_height, pages);
}

int ws_fit_page_width(xq_worksheet* ws)
{
    return xq::api::forward(ws, 0, &xq::iWorksheet::fit_page_width);
}

void ws_set_fit_page_width(xq_worksheet* ws, int pages)
{
    xq::api::forward(ws, &xq::iWorksheet::set_fit_page_width, pages);
}

// iWorksheet_impl hands an empty header out as null, so an empty header and the nullptr fallback
// look the same here.
const char* ws_page_header(xq_worksheet* ws)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::page_header);
}

// A null text is stored as an empty header, which ws_page_header then reads back as null.
void ws_set_page_header(xq_worksheet* ws, const char* text)
{
    xq::api::forward(ws, &xq::iWorksheet::set_page_header, text);
}

const char* ws_page_footer(xq_worksheet* ws)
{
    return xq::api::forward(ws, nullptr, &xq::iWorksheet::page_footer);
}

// Same null-to-empty handling as ws_set_page_header.
void ws_set_page_footer(xq_worksheet* ws, const char* text)
{
    xq::api::forward(ws, &xq::iWorksheet::set_page_footer, text);
}

} // extern "C"
