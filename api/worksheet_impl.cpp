/*
 * Implements the worksheet interface on top of a worksheet_t model, a worktable_t wrapped in an
 * owned iWorktable_impl, and the owning iWorkbook_impl. The constructor makes sure a worktable
 * exists and gives it the sheet's name. After that, cell data, styles, sizes, images, merges,
 * tables, outlines, hyperlinks and protection pass to the worktable wrapper. View, page-break and
 * print settings go to the worksheet model, and name, type and state are asked of the workbook
 * under the contents mutex. Some members add their own layer: Limits checks, zoom and scale
 * ranges, finite margins, enum tables, and row or column shifts built from insert and delete.
 */
#include "api/worksheet_impl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "api/public_enums.h"
#include "api/workbook_impl.h"
#include "api/worktable_impl.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

namespace {

// A margin that is not a finite number would be written into the page settings as it is.
bool finite_margin(double value)
{
    // Short-circuit order matters here. For a finite value refuse is never reached and no message
    // is added. For NaN or an infinity refuse runs, and its result is what each set_*_margin tests
    // before writing.
    return std::isfinite(value) || refuse("The number must be finite.");
}

// A line moved back by count, kept inside int so that an absurd argument reaches the worktable's
// range check instead of overflowing.
int line_before(int line, int count)
{
    const std::int64_t moved = static_cast<std::int64_t>(line) - count;
    return static_cast<int>(std::clamp<std::int64_t>(moved, INT32_MIN, INT32_MAX));
}

// An empty text hands out as null.
const char* text_or_null(const std::string& text)
{
    // Pairs with set_page_header and set_page_footer, which store a null argument as empty, so a
    // null written reads back as null.
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

// Holds pointers to the workbook and worksheet, not copies, so both must outlive this object.
iWorksheet_impl::iWorksheet_impl(iWorkbook_impl& workbook, worksheet_t& worksheet)
    : m_worksheet(&worksheet), m_workbook(&workbook)
{
    // Reuses the active worktable when there is one. Otherwise it adds one with a
    // default-constructed rectangle, so the wrapper below has a worktable to wrap.
    worktable_t* worktable = worksheet.get_active_worktable();
    if (!worktable)
        worktable = worksheet.add_worktable(Rect<std::int64_t>{});
    // The sheet's name is written in both cases, replacing any name an existing worktable carried,
    // so table and sheet start out with the same name.
    worktable->set_name(worksheet.get_name());
    // iWorktable_impl gets this object as its parent. It is built last so that the worktable it
    // wraps already carries the sheet's name.
    m_worktable = std::make_unique<iWorktable_impl>(*this, *worktable);
}

iWorksheet_impl::~iWorksheet_impl() = default;

std::string_view iWorksheet_impl::get_sheet_name() const
{
    // Reads the model directly and takes no lock, unlike name(), which goes through the workbook.
    return m_worksheet->get_name();
}

void iWorksheet_impl::rename_table__(std::string_view name)
{
    // Renames only the worktable through its wrapper. The sheet's own name is left alone.
    m_worktable->rename_table__(name);
}

const char* iWorksheet_impl::name() const
{
    // name, set_name, sheet_type and get_sheet_state take the contents mutex around their workbook
    // call. The worktable and model members below take no lock here.
    std::lock_guard lock(m_contents->mutex);
    return m_workbook->sheet_name__(*m_worksheet);
}

bool iWorksheet_impl::set_name(const char* name)
{
    std::lock_guard lock(m_contents->mutex);
    // The rename goes through the workbook with this sheet's model. The worktable name set in the
    // constructor is not updated here.
    return m_workbook->rename_sheet__(*m_worksheet, name);
}

int iWorksheet_impl::sheet_type() const
{
    std::lock_guard lock(m_contents->mutex);
    return m_workbook->sheet_type__(*m_worksheet);
}

SheetStateEnum iWorksheet_impl::get_sheet_state() const
{
    std::lock_guard lock(m_contents->mutex);
    return m_workbook->sheet_state__(*m_worksheet);
}

bool iWorksheet_impl::contains_formula(int row, int col) const
{
    // Any std::exception from the worktable is caught, its what() text is added to
    // runtime_message, and false is returned. A thrown error thus reads like a cell without a
    // formula.
    try {
        return m_worktable->contains_formula(row, col);
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
        return false;
    }
}

void iWorksheet_impl::set_cell_style(int row, int col, iStyle* style)
{
    const Limits& limits = Limits::get();
    // Both coordinates are checked before the worktable sees them. An invalid row or column is
    // refused with a message and nothing is styled.
    if (!limits.valid_row(row) || !limits.valid_col(col)) {
        refuse("invalid cell.");
        return;
    }
    m_worktable->set_cell_style(row, col, style);
}

bool iWorksheet_impl::insert_row(int row, int count)
{
    // A whole-sheet insert: the column span is every column Limits allows. shift_range_down makes
    // the same call with a caller-chosen span.
    return m_worktable->insert_row(Limits::get().first_col, Limits::get().last_col, row, count);
}

bool iWorksheet_impl::delete_row(int first, int last)
{
    // A last of 0 stands for first, so delete_row(5, 0) removes rows 5..5 and delete_row(5, 7)
    // removes 5..7. The span covers every column Limits allows.
    return m_worktable->delete_row(Limits::get().first_col, Limits::get().last_col, first, last == 0 ? first : last);
}

bool iWorksheet_impl::insert_col(int col, int count)
{
    // Column counterpart of insert_row, spanning every row Limits allows.
    return m_worktable->insert_col(Limits::get().first_row, Limits::get().last_row, col, count);
}

bool iWorksheet_impl::delete_col(int first, int last)
{
    // Same last == 0 rule as delete_row: delete_col(3, 0) removes column 3 alone.
    return m_worktable->delete_col(Limits::get().first_row, Limits::get().last_row, first, last == 0 ? first : last);
}

bool iWorksheet_impl::shift_range_down(int first_col, int last_col, int row, int count)
{
    return m_worktable->insert_row(first_col, last_col, row, count);
}

// The count rows above row go, so the cells from row on move up by count.
bool iWorksheet_impl::shift_range_up(int first_col, int last_col, int row, int count)
{
    // With row 10 and count 3, this deletes rows 7..9 within first_col..last_col. line_before
    // keeps row - count inside int, so row INT32_MIN + 1 with count 5 reaches delete_row as
    // INT32_MIN and is left to its range check.
    return m_worktable->delete_row(first_col, last_col, line_before(row, count), line_before(row, 1));
}

bool iWorksheet_impl::shift_range_right(int first_row, int last_row, int col, int count)
{
    return m_worktable->insert_col(first_row, last_row, col, count);
}

bool iWorksheet_impl::shift_range_left(int first_row, int last_row, int col, int count)
{
    // Column analogue of shift_range_up: with col 4 and count 2, columns 2..3 are deleted within
    // first_row..last_row and column 4 moves to 2.
    return m_worktable->delete_col(first_row, last_row, line_before(col, count), line_before(col, 1));
}

// Cell-level operations: unchanged to the worktable handle.

int iWorksheet_impl::min_row() const
{
    return m_worktable->min_row();
}

int iWorksheet_impl::min_col() const
{
    return m_worktable->min_col();
}

int iWorksheet_impl::max_row() const
{
    return m_worktable->max_row();
}

int iWorksheet_impl::max_col() const
{
    return m_worktable->max_col();
}

int iWorksheet_impl::cell_type(int row, int col) const
{
    // Unlike contains_formula, the other worktable queries here catch nothing, so an exception
    // from the worktable propagates to the caller.
    return m_worktable->cell_type(row, col);
}

bool iWorksheet_impl::contains_richtext(int row, int col) const
{
    return m_worktable->contains_richtext(row, col);
}

double iWorksheet_impl::get_num(int row, int col) const
{
    return m_worktable->get_num(row, col);
}

const char* iWorksheet_impl::get_text(int row, int col) const
{
    return m_worktable->get_text(row, col);
}

bool iWorksheet_impl::get_boolean(int row, int col) const
{
    return m_worktable->get_boolean(row, col);
}

double iWorksheet_impl::get_datetime(int row, int col) const
{
    return m_worktable->get_datetime(row, col);
}

iRichtext* iWorksheet_impl::get_richtext(int row, int col) const
{
    return m_worktable->get_richtext(row, col);
}

const char* iWorksheet_impl::get_formula_expr(int row, int col) const
{
    return m_worktable->get_formula_expr(row, col);
}

ErrorCodeEnum iWorksheet_impl::get_error(int row, int col) const
{
    return m_worktable->get_error(row, col);
}

bool iWorksheet_impl::set_num(int row, int col, double value)
{
    return m_worktable->set_num(row, col, value);
}

bool iWorksheet_impl::set_text(int row, int col, const char* text)
{
    return m_worktable->set_text(row, col, text);
}

bool iWorksheet_impl::set_boolean(int row, int col, bool value)
{
    return m_worktable->set_boolean(row, col, value);
}

bool iWorksheet_impl::set_datetime(int row, int col, double serial)
{
    return m_worktable->set_datetime(row, col, serial);
}

bool iWorksheet_impl::set_richtext(int row, int col, iRichtext* text)
{
    return m_worktable->set_richtext(row, col, text);
}

bool iWorksheet_impl::set_error(int row, int col, ErrorCodeEnum code)
{
    return m_worktable->set_error(row, col, code);
}

bool iWorksheet_impl::set_formula(int row, int col, const char* formula)
{
    return m_worktable->set_formula(row, col, formula);
}

bool iWorksheet_impl::set_formula_num(int row, int col, double value)
{
    return m_worktable->set_formula_num(row, col, value);
}

bool iWorksheet_impl::set_formula_string(int row, int col, const char* text)
{
    return m_worktable->set_formula_string(row, col, text);
}

bool iWorksheet_impl::set_formula_boolean(int row, int col, bool value)
{
    return m_worktable->set_formula_boolean(row, col, value);
}

bool iWorksheet_impl::set_formula_datetime(int row, int col, double serial)
{
    return m_worktable->set_formula_datetime(row, col, serial);
}

bool iWorksheet_impl::set_formula_error(int row, int col, ErrorCodeEnum code)
{
    return m_worktable->set_formula_error(row, col, code);
}

void iWorksheet_impl::clear_contents(int first_row, int first_col, int last_row, int last_col)
{
    m_worktable->clear_contents(first_row, first_col, last_row, last_col);
}

iStyle* iWorksheet_impl::cell_style(int row, int col) const
{
    return m_worktable->cell_style(row, col);
}

iStyle* iWorksheet_impl::get_style(int row, int col) const
{
    return m_worktable->get_style(row, col);
}

void iWorksheet_impl::set_range_style(int first_row, int first_col, int last_row, int last_col, iStyle* style)
{
    m_worktable->set_range_style(first_row, first_col, last_row, last_col, style);
}

bool iWorksheet_impl::is_default_row_height(int first, int last) const
{
    return m_worktable->is_default_row_height(first, last);
}

bool iWorksheet_impl::get_custom_row_height(int first, int last, double* height, RowHeightUnitEnum unit) const
{
    return m_worktable->get_custom_row_height(first, last, height, unit);
}

void iWorksheet_impl::set_custom_row_height(int first, int last, double height, RowHeightUnitEnum unit)
{
    m_worktable->set_custom_row_height(first, last, height, unit);
}

bool iWorksheet_impl::is_default_col_width(int first, int last) const
{
    return m_worktable->is_default_col_width(first, last);
}

bool iWorksheet_impl::get_custom_col_width(int first, int last, double* width, ColWidthUnitEnum unit) const
{
    return m_worktable->get_custom_col_width(first, last, width, unit);
}

void iWorksheet_impl::set_custom_col_width(int first, int last, double width, ColWidthUnitEnum unit)
{
    m_worktable->set_custom_col_width(first, last, width, unit);
}

iStyle* iWorksheet_impl::row_style(int row) const
{
    return m_worktable->row_style(row);
}

void iWorksheet_impl::remove_row_style(int row)
{
    m_worktable->remove_row_style(row);
}

void iWorksheet_impl::set_row_style(int first, int last, iStyle* style)
{
    m_worktable->set_row_style(first, last, style);
}

iStyle* iWorksheet_impl::col_style(int col) const
{
    return m_worktable->col_style(col);
}

void iWorksheet_impl::remove_col_style(int col)
{
    m_worktable->remove_col_style(col);
}

void iWorksheet_impl::set_col_style(int first, int last, iStyle* style)
{
    m_worktable->set_col_style(first, last, style);
}

bool iWorksheet_impl::row_hidden(int row) const
{
    return m_worktable->row_hidden(row);
}

void iWorksheet_impl::set_row_hidden(int first, int last, bool hidden)
{
    m_worktable->set_row_hidden(first, last, hidden);
}

bool iWorksheet_impl::col_hidden(int col) const
{
    return m_worktable->col_hidden(col);
}

void iWorksheet_impl::set_col_hidden(int first, int last, bool hidden)
{
    m_worktable->set_col_hidden(first, last, hidden);
}

void iWorksheet_impl::set_bg_picture(const char* file)
{
    m_worktable->set_bg_picture(file);
}

int iWorksheet_impl::add_cell_image(const char* file, int first_row, int first_col, int last_row, int last_col)
{
    // Returns the worktable's int for the new image, which the C layer falls back to -1 for.
    return m_worktable->add_cell_image(file, first_row, first_col, last_row, last_col);
}

int iWorksheet_impl::add_image_with_two_cells(const char* file, int first_row, int first_col, int last_row, int last_col,
                                              int first_x_offset, int first_y_offset, int last_x_offset,
                                              int last_y_offset)
{
    return m_worktable->add_image_with_two_cells(file, first_row, first_col, last_row, last_col, first_x_offset,
                                                 first_y_offset, last_x_offset, last_y_offset);
}

int iWorksheet_impl::add_image_with_one_cell(const char* file, int row, int col, int width, int height, double scale,
                                             int x_offset, int y_offset)
{
    return m_worktable->add_image_with_one_cell(file, row, col, width, height, scale, x_offset, y_offset);
}

int iWorksheet_impl::add_absolute_image(const char* file, int x, int y, int width, int height, double scale)
{
    return m_worktable->add_absolute_image(file, x, y, width, height, scale);
}

int iWorksheet_impl::image_num() const
{
    return m_worktable->image_num();
}

int iWorksheet_impl::get_image_id(int index) const
{
    // Maps a position among image_num() images to the id taken by image_anchor_type,
    // get_anchored_cell, get_absolute_coord and delete_image.
    return m_worktable->get_image_id(index);
}

int iWorksheet_impl::image_anchor_type(int id) const
{
    return m_worktable->image_anchor_type(id);
}

bool iWorksheet_impl::get_anchored_cell(int id, int* row, int* col) const
{
    return m_worktable->get_anchored_cell(id, row, col);
}

bool iWorksheet_impl::get_absolute_coord(int id, int* x, int* y) const
{
    return m_worktable->get_absolute_coord(id, x, y);
}

void iWorksheet_impl::delete_image(int id)
{
    m_worktable->delete_image(id);
}

void iWorksheet_impl::remove_image(int row, int col)
{
    m_worktable->remove_image(row, col);
}

void iWorksheet_impl::remove_absolute_image(int x, int y)
{
    m_worktable->remove_absolute_image(x, y);
}

bool iWorksheet_impl::first_data_cell(int* row, int* col) const
{
    return m_worktable->first_data_cell(row, col);
}

bool iWorksheet_impl::last_data_cell(int* row, int* col) const
{
    return m_worktable->last_data_cell(row, col);
}

int iWorksheet_impl::merged_num() const
{
    return m_worktable->merged_num();
}

bool iWorksheet_impl::merged_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const
{
    return m_worktable->merged_range(index, first_row, first_col, last_row, last_col);
}

bool iWorksheet_impl::merge(int first_row, int first_col, int last_row, int last_col)
{
    return m_worktable->merge(first_row, first_col, last_row, last_col);
}

bool iWorksheet_impl::unmerge(int row, int col)
{
    return m_worktable->unmerge(row, col);
}

int iWorksheet_impl::tabledef_count() const
{
    return m_worktable->tabledef_count();
}

const char* iWorksheet_impl::get_tabledef_name(int index) const
{
    return m_worktable->get_tabledef_name(index);
}

iTabledef* iWorksheet_impl::set_tabledef_name(int index, const char* name)
{
    // Returns the table pointer, not a bool. The C wrapper turns it into 1 for non-null and 0 for
    // null.
    return m_worktable->set_tabledef_name(index, name);
}

iTabledef* iWorksheet_impl::get_tabledef(int index) const
{
    return m_worktable->get_tabledef(index);
}

iTabledef* iWorksheet_impl::get_tabledef_by_name(const char* name) const
{
    return m_worktable->get_tabledef_by_name(name);
}

iTabledef* iWorksheet_impl::add_tabledef(const char* name, int first_row, int first_col, int last_row, int last_col)
{
    return m_worktable->add_tabledef(name, first_row, first_col, last_row, last_col);
}

bool iWorksheet_impl::delete_tabledef(const char* name)
{
    return m_worktable->delete_tabledef(name);
}

void iWorksheet_impl::group_rows(int first, int last, bool collapsed)
{
    m_worktable->group_rows(first, last, collapsed);
}

void iWorksheet_impl::ungroup_rows(int first, int last)
{
    m_worktable->ungroup_rows(first, last);
}

void iWorksheet_impl::group_cols(int first, int last, bool collapsed)
{
    m_worktable->group_cols(first, last, collapsed);
}

void iWorksheet_impl::ungroup_cols(int first, int last)
{
    m_worktable->ungroup_cols(first, last);
}

int iWorksheet_impl::row_outline_level(int row, bool* collapsed) const
{
    // collapsed is a bool* here. The C wrapper builds it from the caller's int* through flag_out.
    return m_worktable->row_outline_level(row, collapsed);
}

int iWorksheet_impl::col_outline_level(int col, bool* collapsed) const
{
    return m_worktable->col_outline_level(col, collapsed);
}

int iWorksheet_impl::max_row_outline_level() const
{
    return m_worktable->max_row_outline_level();
}

int iWorksheet_impl::max_col_outline_level() const
{
    return m_worktable->max_col_outline_level();
}

void iWorksheet_impl::delete_row_outline()
{
    m_worktable->delete_row_outline();
}

void iWorksheet_impl::delete_col_outline()
{
    m_worktable->delete_col_outline();
}

bool iWorksheet_impl::group_summary_below() const
{
    return m_worktable->group_summary_below();
}

void iWorksheet_impl::set_group_summary_below(bool below)
{
    m_worktable->set_group_summary_below(below);
}

bool iWorksheet_impl::group_summary_right() const
{
    return m_worktable->group_summary_right();
}

void iWorksheet_impl::set_group_summary_right(bool right)
{
    m_worktable->set_group_summary_right(right);
}

bool iWorksheet_impl::add_hyperlink(const char* location, int first_row, int first_col, int last_row, int last_col)
{
    return m_worktable->add_hyperlink(location, first_row, first_col, last_row, last_col);
}

int iWorksheet_impl::hyperlink_num() const
{
    return m_worktable->hyperlink_num();
}

int iWorksheet_impl::hyperlink_index(int row, int col) const
{
    return m_worktable->hyperlink_index(row, col);
}

const char* iWorksheet_impl::hyperlink(int index, int* first_row, int* first_col, int* last_row, int* last_col) const
{
    return m_worktable->hyperlink(index, first_row, first_col, last_row, last_col);
}

bool iWorksheet_impl::delete_hyperlink(int index)
{
    return m_worktable->delete_hyperlink(index);
}

bool iWorksheet_impl::is_protected() const
{
    return m_worktable->is_protected();
}

bool iWorksheet_impl::protect(SheetProtectEnum items, const char* password)
{
    return m_worktable->protect(items, password);
}

void iWorksheet_impl::unprotect()
{
    m_worktable->unprotect();
}

bool iWorksheet_impl::protect_range(int first_row, int first_col, int last_row, int last_col)
{
    return m_worktable->protect_range(first_row, first_col, last_row, last_col);
}

bool iWorksheet_impl::set_editable_range(int first_row, int first_col, int last_row, int last_col)
{
    return m_worktable->set_editable_range(first_row, first_col, last_row, last_col);
}

int iWorksheet_impl::editable_range_count() const
{
    return m_worktable->editable_range_count();
}

const char* iWorksheet_impl::get_editable_range(int index, int* first_row, int* first_col, int* last_row,
                                                int* last_col) const
{
    return m_worktable->get_editable_range(index, first_row, first_col, last_row, last_col);
}

bool iWorksheet_impl::delete_editable_range(int index)
{
    return m_worktable->delete_editable_range(index);
}

// Sheet view, page breaks and print settings: straight onto the worksheet model.

int iWorksheet_impl::zoom() const
{
    return m_worksheet->zoom();
}

void iWorksheet_impl::set_zoom(int zoom)
{
    // Values outside 10..400 are dropped without a message: set_zoom(5) and set_zoom(401) leave
    // the zoom as it was, while set_zoom(10) is stored.
    if (zoom >= 10 && zoom <= 400)
        m_worksheet->set_zoom(zoom);
}

bool iWorksheet_impl::right_to_left() const
{
    return m_worksheet->right_to_left();
}

void iWorksheet_impl::set_right_to_left(bool on)
{
    m_worksheet->set_right_to_left(on);
}

void iWorksheet_impl::topleft_cell(int* row, int* col) const
{
    m_worksheet->topleft_cell(row, col);
}

void iWorksheet_impl::set_topleft_cell(int row, int col)
{
    m_worksheet->set_topleft_cell(row, col);
}

void iWorksheet_impl::active_cell(int* row, int* col) const
{
    m_worksheet->active_cell(row, col);
}

void iWorksheet_impl::set_active_cell(int row, int col)
{
    m_worksheet->set_active_cell(row, col);
}

void iWorksheet_impl::split_cell(int* row, int* col) const
{
    m_worksheet->split_cell(row, col);
}

void iWorksheet_impl::set_split_cell(int row, int col)
{
    // The model's setter is set_split, although the getter above is split_cell.
    m_worksheet->set_split(row, col);
}

bool iWorksheet_impl::display_gridlines() const
{
    // The model calls these display_lines and set_display_lines.
    return m_worksheet->display_lines();
}

void iWorksheet_impl::set_display_gridlines(bool on)
{
    m_worksheet->set_display_lines(on);
}

int iWorksheet_impl::row_break_count() const
{
    // The model's count is narrowed to int with static_cast, as in col_break_count.
    return static_cast<int>(m_worksheet->row_break_count());
}

int iWorksheet_impl::row_break(int index) const
{
    // index is passed to the model unchecked.
    return m_worksheet->row_break(index);
}

bool iWorksheet_impl::set_row_break(int row, bool on)
{
    // The row is checked against Limits before the model is touched. An out-of-range row is
    // refused, and refuse's result becomes the answer.
    if (!Limits::get().valid_row(row))
        return refuse("Row out of range.");
    return m_worksheet->set_row_break(row, on);
}

int iWorksheet_impl::col_break_count() const
{
    return static_cast<int>(m_worksheet->col_break_count());
}

int iWorksheet_impl::col_break(int index) const
{
    return m_worksheet->col_break(index);
}

bool iWorksheet_impl::set_col_break(int col, bool on)
{
    // Same as set_row_break, with valid_col guarding the column.
    if (!Limits::get().valid_col(col))
        return refuse("Column out of range.");
    return m_worksheet->set_col_break(col, on);
}

bool iWorksheet_impl::print_gridlines() const
{
    return m_worksheet->print_gridlines();
}

void iWorksheet_impl::set_print_gridlines(bool on)
{
    m_worksheet->set_print_gridlines(on);
}

bool iWorksheet_impl::print_headings() const
{
    return m_worksheet->print_headings();
}

void iWorksheet_impl::set_print_headings(bool on)
{
    m_worksheet->set_print_headings(on);
}

bool iWorksheet_impl::h_centered_printing() const
{
    return m_worksheet->h_centered_printing();
}

void iWorksheet_impl::set_h_centered_printing(bool on)
{
    m_worksheet->set_h_centered_printing(on);
}

bool iWorksheet_impl::v_centered_printing() const
{
    return m_worksheet->v_centered_printing();
}

void iWorksheet_impl::set_v_centered_printing(bool on)
{
    m_worksheet->set_v_centered_printing(on);
}

double iWorksheet_impl::left_margin() const
{
    return m_worksheet->left_margin();
}

void iWorksheet_impl::set_left_margin(double value)
{
    // Once finite, the value is stored as given. Negative or very large margins are not filtered
    // here, and the other five margin setters behave the same way.
    if (finite_margin(value))
        m_worksheet->set_left_margin(value);
}

double iWorksheet_impl::right_margin() const
{
    return m_worksheet->right_margin();
}

void iWorksheet_impl::set_right_margin(double value)
{
    if (finite_margin(value))
        m_worksheet->set_right_margin(value);
}

double iWorksheet_impl::top_margin() const
{
    return m_worksheet->top_margin();
}

void iWorksheet_impl::set_top_margin(double value)
{
    if (finite_margin(value))
        m_worksheet->set_top_margin(value);
}

double iWorksheet_impl::bottom_margin() const
{
    return m_worksheet->bottom_margin();
}

void iWorksheet_impl::set_bottom_margin(double value)
{
    if (finite_margin(value))
        m_worksheet->set_bottom_margin(value);
}

double iWorksheet_impl::header_margin() const
{
    return m_worksheet->header_margin();
}

void iWorksheet_impl::set_header_margin(double value)
{
    if (finite_margin(value))
        m_worksheet->set_header_margin(value);
}

double iWorksheet_impl::footer_margin() const
{
    return m_worksheet->footer_margin();
}

void iWorksheet_impl::set_footer_margin(double value)
{
    if (finite_margin(value))
        m_worksheet->set_footer_margin(value);
}

int iWorksheet_impl::paper() const
{
    return m_worksheet->paper();
}

bool iWorksheet_impl::set_paper(int id)
{
    return m_worksheet->set_paper(id);
}

int iWorksheet_impl::print_scale() const
{
    return m_worksheet->print_scale();
}

void iWorksheet_impl::set_print_scale(int scale)
{
    // Only negative scales are dropped, without a message. 0 and any positive value, however
    // large, reach the model.
    if (scale >= 0)
        m_worksheet->set_print_scale(scale);
}

PageOrientEnum iWorksheet_impl::page_orientation() const
{
    // The model's orientation is mapped through the api::page_orient table by from_model and then
    // cast to the public enum.
    return static_cast<PageOrientEnum>(api::from_model(api::page_orient, m_worksheet->print_orientation()));
}

void iWorksheet_impl::set_page_orientation(PageOrientEnum orientation)
{
    // to_model yields an optional-like value. When the public enum has no model counterpart it is
    // empty, and the orientation stays as it was without a message.
    if (const auto value = api::to_model(api::page_orient, orientation))
        m_worksheet->set_print_orientation(*value);
}

PrintErrorEnum iWorksheet_impl::print_errors() const
{
    // Same table-based mapping as page_orientation, this time through api::print_error.
    return static_cast<PrintErrorEnum>(api::from_model(api::print_error, m_worksheet->print_errors()));
}

void iWorksheet_impl::set_print_errors(PrintErrorEnum way)
{
    if (const auto value = api::to_model(api::print_error, way))
        m_worksheet->set_print_errors(*value);
}

int iWorksheet_impl::fit_page_height() const
{
    // Height is read from h_pages_fit and set_fit_page_height writes through set_h_pages_fit, so
    // the pair round-trips. Width uses v_pages_fit the same way.
    return m_worksheet->h_pages_fit();
}

void iWorksheet_impl::set_fit_page_height(int pages)
{
    // No range check here, so 0 and negative page counts reach the model as given.
    m_worksheet->set_h_pages_fit(pages);
}

int iWorksheet_impl::fit_page_width() const
{
    return m_worksheet->v_pages_fit();
}

void iWorksheet_impl::set_fit_page_width(int pages)
{
    m_worksheet->set_v_pages_fit(pages);
}

const char* iWorksheet_impl::page_header() const
{
    // An empty header is handed out as null, so through the C layer it cannot be told apart from
    // the nullptr fallback.
    return text_or_null(m_worksheet->page_header());
}

void iWorksheet_impl::set_page_header(const char* text)
{
    // A null text becomes an empty view instead of being passed to the string_view constructor,
    // which would read through a null pointer.
    m_worksheet->set_page_header(text ? std::string_view(text) : std::string_view());
}

const char* iWorksheet_impl::page_footer() const
{
    return text_or_null(m_worksheet->page_footer());
}

void iWorksheet_impl::set_page_footer(const char* text)
{
    // Same null guard as set_page_header, so a null footer is stored empty and page_footer reads
    // it back as null.
    m_worksheet->set_page_footer(text ? std::string_view(text) : std::string_view());
}

} // namespace xq
