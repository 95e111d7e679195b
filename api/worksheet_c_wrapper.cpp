#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

int ws_min_row(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->min_row() : 0;
}

int ws_max_row(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->max_row() : 0;
}

int ws_min_col(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->min_col() : 0;
}

int ws_max_col(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->max_col() : 0;
}

const char* ws_name(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->name() : nullptr;
}

int ws_set_name(xq_worksheet* ws, const char* name)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_name(name) ? 1 : 0;
}

int ws_ws_type(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->sheet_type() : 0;
}

SheetStateEnum ws_get_ws_state(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_sheet_state() : static_cast<SheetStateEnum>(0);
}

int ws_cell_type(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->cell_type(row, col) : -1;
}

int ws_contains_formula(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->contains_formula(row, col) ? 1 : 0;
}

int ws_contains_richtext(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->contains_richtext(row, col) ? 1 : 0;
}

double ws_get_num(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_num(row, col) : 0.0;
}

const char* ws_get_text(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_text(row, col) : nullptr;
}

int ws_get_boolean(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->get_boolean(row, col) ? 1 : 0;
}

double ws_get_datetime(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_datetime(row, col) : 0.0;
}

xq_richtext* ws_get_richtext(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_richtext(row, col) : nullptr;
}

const char* ws_get_formula_expr(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_formula_expr(row, col) : nullptr;
}

ErrorCodeEnum ws_get_error(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_error(row, col) : static_cast<ErrorCodeEnum>(-1);
}

int ws_set_num(xq_worksheet* ws, int row, int col, double value)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_num(row, col, value) ? 1 : 0;
}

int ws_set_text(xq_worksheet* ws, int row, int col, const char* text)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_text(row, col, text) ? 1 : 0;
}

int ws_set_boolean(xq_worksheet* ws, int row, int col, int value)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_boolean(row, col, value != 0) ? 1 : 0;
}

int ws_set_datetime(xq_worksheet* ws, int row, int col, double serial)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_datetime(row, col, serial) ? 1 : 0;
}

int ws_set_richtext(xq_worksheet* ws, int row, int col, xq_richtext* text)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_richtext(row, col, text) ? 1 : 0;
}

int ws_set_error(xq_worksheet* ws, int row, int col, ErrorCodeEnum code)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_error(row, col, code) ? 1 : 0;
}

int ws_set_formula(xq_worksheet* ws, int row, int col, const char* formula)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_formula(row, col, formula) ? 1 : 0;
}

int ws_set_formula_num(xq_worksheet* ws, int row, int col, double value)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_formula_num(row, col, value) ? 1 : 0;
}

int ws_set_formula_string(xq_worksheet* ws, int row, int col, const char* text)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_formula_string(row, col, text) ? 1 : 0;
}

int ws_set_formula_boolean(xq_worksheet* ws, int row, int col, int value)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_formula_boolean(row, col, value != 0) ? 1 : 0;
}

int ws_set_formula_datetime(xq_worksheet* ws, int row, int col, double serial)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_formula_datetime(row, col, serial) ? 1 : 0;
}

int ws_set_formula_error(xq_worksheet* ws, int row, int col, ErrorCodeEnum code)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_formula_error(row, col, code) ? 1 : 0;
}

void ws_clear_contents(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->clear_contents(first_row, first_col, last_row, last_col);
}

void ws_set_cell_style(xq_worksheet* ws, int row, int col, xq_style* style)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_cell_style(row, col, style);
}

xq_style* ws_cell_style(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->cell_style(row, col) : nullptr;
}

xq_style* ws_get_cell_style(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_style(row, col) : nullptr;
}

void ws_set_range_style(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col, xq_style* style)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_range_style(first_row, first_col, last_row, last_col, style);
}

int ws_is_default_row_height(xq_worksheet* ws, int first, int last)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->is_default_row_height(first, last) ? 1 : 0;
}

int ws_get_custom_row_height(xq_worksheet* ws, int first, int last, double* height, RowHeightUnitEnum unit)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->get_custom_row_height(first, last, height, unit) ? 1 : 0;
}

void ws_set_custom_row_height(xq_worksheet* ws, int first, int last, double height, RowHeightUnitEnum unit)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_custom_row_height(first, last, height, unit);
}

int ws_is_default_col_width(xq_worksheet* ws, int first, int last)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->is_default_col_width(first, last) ? 1 : 0;
}

int ws_get_custom_col_width(xq_worksheet* ws, int first, int last, double* width, ColWidthUnitEnum unit)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->get_custom_col_width(first, last, width, unit) ? 1 : 0;
}

void ws_set_custom_col_width(xq_worksheet* ws, int first, int last, double width, ColWidthUnitEnum unit)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_custom_col_width(first, last, width, unit);
}

xq_style* ws_row_style(xq_worksheet* ws, int row)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->row_style(row) : nullptr;
}

void ws_remove_row_style(xq_worksheet* ws, int row)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->remove_row_style(row);
}

void ws_set_row_style(xq_worksheet* ws, int first, int last, xq_style* style)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_row_style(first, last, style);
}

xq_style* ws_col_style(xq_worksheet* ws, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->col_style(col) : nullptr;
}

void ws_remove_col_style(xq_worksheet* ws, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->remove_col_style(col);
}

void ws_set_col_style(xq_worksheet* ws, int first, int last, xq_style* style)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_col_style(first, last, style);
}

int ws_row_hidden(xq_worksheet* ws, int row)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->row_hidden(row) ? 1 : 0;
}

void ws_set_row_hidden(xq_worksheet* ws, int first, int last, int hidden)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_row_hidden(first, last, hidden != 0);
}

int ws_col_hidden(xq_worksheet* ws, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->col_hidden(col) ? 1 : 0;
}

void ws_set_col_hidden(xq_worksheet* ws, int first, int last, int hidden)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_col_hidden(first, last, hidden != 0);
}

int ws_insert_row(xq_worksheet* ws, int row, int count)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->insert_row(row, count) ? 1 : 0;
}

int ws_delete_row(xq_worksheet* ws, int first, int last)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->delete_row(first, last) ? 1 : 0;
}

int ws_insert_col(xq_worksheet* ws, int col, int count)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->insert_col(col, count) ? 1 : 0;
}

int ws_delete_col(xq_worksheet* ws, int first, int last)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->delete_col(first, last) ? 1 : 0;
}

int ws_shift_range_down(xq_worksheet* ws, int first_col, int last_col, int row, int count)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->shift_range_down(first_col, last_col, row, count) ? 1 : 0;
}

int ws_shift_range_up(xq_worksheet* ws, int first_col, int last_col, int row, int count)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->shift_range_up(first_col, last_col, row, count) ? 1 : 0;
}

int ws_shift_range_right(xq_worksheet* ws, int first_row, int last_row, int col, int count)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->shift_range_right(first_row, last_row, col, count) ? 1 : 0;
}

int ws_shift_range_left(xq_worksheet* ws, int first_row, int last_row, int col, int count)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->shift_range_left(first_row, last_row, col, count) ? 1 : 0;
}

void ws_set_bg_picture(xq_worksheet* ws, const char* file)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_bg_picture(file);
}

int ws_add_cell_image(xq_worksheet* ws, const char* file, int first_row, int first_col, int last_row, int last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->add_cell_image(file, first_row, first_col, last_row, last_col) : -1;
}

int ws_add_image_with_two_cells(xq_worksheet* ws, const char* file, int first_row, int first_col, int last_row, int last_col, int first_x_offset, int first_y_offset, int last_x_offset, int last_y_offset)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->add_image_with_two_cells(file, first_row, first_col, last_row, last_col, first_x_offset, first_y_offset, last_x_offset, last_y_offset) : -1;
}

int ws_add_image_with_one_cell(xq_worksheet* ws, const char* file, int row, int col, int width, int height, double scale, int x_offset, int y_offset)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->add_image_with_one_cell(file, row, col, width, height, scale, x_offset, y_offset) : -1;
}

int ws_add_absolute_image(xq_worksheet* ws, const char* file, int x, int y, int width, int height, double scale)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->add_absolute_image(file, x, y, width, height, scale) : -1;
}

int ws_image_num(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->image_num() : 0;
}

int ws_get_image_id(xq_worksheet* ws, int index)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_image_id(index) : -1;
}

int ws_image_anchor_type(xq_worksheet* ws, int id)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->image_anchor_type(id) : 0;
}

int ws_get_anchored_cell(xq_worksheet* ws, int id, int* row, int* col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->get_anchored_cell(id, row, col) ? 1 : 0;
}

int ws_get_absolute_coord(xq_worksheet* ws, int id, int* x, int* y)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->get_absolute_coord(id, x, y) ? 1 : 0;
}

void ws_delete_image(xq_worksheet* ws, int id)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->delete_image(id);
}

void ws_remove_image(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->remove_image(row, col);
}

void ws_remove_absolute_image(xq_worksheet* ws, int x, int y)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->remove_absolute_image(x, y);
}

int ws_first_data_cell(xq_worksheet* ws, int* row, int* col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->first_data_cell(row, col) ? 1 : 0;
}

int ws_last_data_cell(xq_worksheet* ws, int* row, int* col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->last_data_cell(row, col) ? 1 : 0;
}

int ws_merged_num(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->merged_num() : 0;
}

int ws_merged_range(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->merged_range(index, first_row, first_col, last_row, last_col) ? 1 : 0;
}

int ws_merge(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->merge(first_row, first_col, last_row, last_col) ? 1 : 0;
}

int ws_unmerge(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->unmerge(row, col) ? 1 : 0;
}

int ws_tabledef_count(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->tabledef_count() : -1;
}

const char* ws_get_tabledef_name(xq_worksheet* ws, int index)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_tabledef_name(index) : nullptr;
}

int ws_set_tabledef_name(xq_worksheet* ws, int index, const char* name)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_tabledef_name(index, name) != nullptr ? 1 : 0;
}

xq_tabledef* ws_get_tabledef(xq_worksheet* ws, int index)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_tabledef(index) : nullptr;
}

xq_tabledef* ws_get_tabledef_by_name(xq_worksheet* ws, const char* name)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_tabledef_by_name(name) : nullptr;
}

xq_tabledef* ws_add_tabledef(xq_worksheet* ws, const char* name, int first_row, int first_col, int last_row, int last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->add_tabledef(name, first_row, first_col, last_row, last_col) : nullptr;
}

int ws_delete_tabledef(xq_worksheet* ws, const char* name)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->delete_tabledef(name) ? 1 : 0;
}

void ws_group_rows(xq_worksheet* ws, int first, int last, int collapsed)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->group_rows(first, last, collapsed != 0);
}

void ws_ungroup_rows(xq_worksheet* ws, int first, int last)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->ungroup_rows(first, last);
}

void ws_group_cols(xq_worksheet* ws, int first, int last, int collapsed)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->group_cols(first, last, collapsed != 0);
}

void ws_ungroup_cols(xq_worksheet* ws, int first, int last)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->ungroup_cols(first, last);
}

int ws_row_outline_level(xq_worksheet* ws, int row, int* collapsed)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (!handle)
        return 0;
    bool flag = false;
    int result = handle->row_outline_level(row, &flag);
    if (collapsed)
        *collapsed = flag ? 1 : 0;
    return result;
}

int ws_col_outline_level(xq_worksheet* ws, int col, int* collapsed)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (!handle)
        return 0;
    bool flag = false;
    int result = handle->col_outline_level(col, &flag);
    if (collapsed)
        *collapsed = flag ? 1 : 0;
    return result;
}

int ws_max_row_outline_level(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->max_row_outline_level() : 0;
}

int ws_max_col_outline_level(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->max_col_outline_level() : 0;
}

void ws_delete_row_outline(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->delete_row_outline();
}

void ws_delete_col_outline(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->delete_col_outline();
}

int ws_group_summary_below(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->group_summary_below() ? 1 : 0;
}

void ws_set_group_summary_below(xq_worksheet* ws, int below)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_group_summary_below(below != 0);
}

int ws_group_summary_right(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->group_summary_right() ? 1 : 0;
}

void ws_set_group_summary_right(xq_worksheet* ws, int right)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_group_summary_right(right != 0);
}

int ws_add_hyperlink(xq_worksheet* ws, const char* location, int first_row, int first_col, int last_row, int last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->add_hyperlink(location, first_row, first_col, last_row, last_col) ? 1 : 0;
}

int ws_hyperlink_num(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->hyperlink_num() : -1;
}

int ws_hyperlink_index(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->hyperlink_index(row, col) : -1;
}

const char* ws_hyperlink(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->hyperlink(index, first_row, first_col, last_row, last_col) : nullptr;
}

int ws_delete_hyperlink(xq_worksheet* ws, int index)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->delete_hyperlink(index) ? 1 : 0;
}

int ws_is_protected(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->is_protected() ? 1 : 0;
}

int ws_protect(xq_worksheet* ws, SheetProtectEnum items, const char* password)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->protect(items, password) ? 1 : 0;
}

void ws_unprotect(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->unprotect();
}

int ws_protect_range(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->protect_range(first_row, first_col, last_row, last_col) ? 1 : 0;
}

int ws_set_editable_range(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_editable_range(first_row, first_col, last_row, last_col) ? 1 : 0;
}

int ws_editable_range_count(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->editable_range_count() : 0;
}

const char* ws_get_editable_range(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->get_editable_range(index, first_row, first_col, last_row, last_col) : nullptr;
}

int ws_delete_editable_range(xq_worksheet* ws, int index)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->delete_editable_range(index) ? 1 : 0;
}

int ws_zoom(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->zoom() : 0;
}

void ws_set_zoom(xq_worksheet* ws, int zoom)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_zoom(zoom);
}

int ws_right_to_left(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->right_to_left() ? 1 : 0;
}

void ws_set_right_to_left(xq_worksheet* ws, int on)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_right_to_left(on != 0);
}

void ws_topleft_cell(xq_worksheet* ws, int* row, int* col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->topleft_cell(row, col);
}

void ws_set_topleft_cell(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_topleft_cell(row, col);
}

void ws_active_cell(xq_worksheet* ws, int* row, int* col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->active_cell(row, col);
}

void ws_set_active_cell(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_active_cell(row, col);
}

void ws_split_cell(xq_worksheet* ws, int* row, int* col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->split_cell(row, col);
}

void ws_set_split_cell(xq_worksheet* ws, int row, int col)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_split_cell(row, col);
}

int ws_display_gridlines(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->display_gridlines() ? 1 : 0;
}

void ws_set_display_gridlines(xq_worksheet* ws, int on)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_display_gridlines(on != 0);
}

int ws_row_break_count(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->row_break_count() : 0;
}

int ws_row_break(xq_worksheet* ws, int index)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->row_break(index) : -1;
}

int ws_set_row_break(xq_worksheet* ws, int row, int on)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_row_break(row, on != 0) ? 1 : 0;
}

int ws_col_break_count(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->col_break_count() : 0;
}

int ws_col_break(xq_worksheet* ws, int index)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->col_break(index) : -1;
}

int ws_set_col_break(xq_worksheet* ws, int col, int on)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_col_break(col, on != 0) ? 1 : 0;
}

int ws_print_gridlines(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->print_gridlines() ? 1 : 0;
}

void ws_set_print_gridlines(xq_worksheet* ws, int on)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_print_gridlines(on != 0);
}

int ws_print_headings(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->print_headings() ? 1 : 0;
}

void ws_set_print_headings(xq_worksheet* ws, int on)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_print_headings(on != 0);
}

int ws_h_centered_printing(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->h_centered_printing() ? 1 : 0;
}

void ws_set_h_centered_printing(xq_worksheet* ws, int on)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_h_centered_printing(on != 0);
}

int ws_v_centered_printing(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->v_centered_printing() ? 1 : 0;
}

void ws_set_v_centered_printing(xq_worksheet* ws, int on)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_v_centered_printing(on != 0);
}

double ws_left_margin(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->left_margin() : 0.0;
}

void ws_set_left_margin(xq_worksheet* ws, double margin)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_left_margin(margin);
}

double ws_right_margin(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->right_margin() : 0.0;
}

void ws_set_right_margin(xq_worksheet* ws, double margin)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_right_margin(margin);
}

double ws_top_margin(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->top_margin() : 0.0;
}

void ws_set_top_margin(xq_worksheet* ws, double margin)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_top_margin(margin);
}

double ws_bottom_margin(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->bottom_margin() : 0.0;
}

void ws_set_bottom_margin(xq_worksheet* ws, double margin)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_bottom_margin(margin);
}

double ws_header_margin(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->header_margin() : 0.0;
}

void ws_set_header_margin(xq_worksheet* ws, double margin)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_header_margin(margin);
}

double ws_footer_margin(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->footer_margin() : 0.0;
}

void ws_set_footer_margin(xq_worksheet* ws, double margin)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_footer_margin(margin);
}

int ws_paper(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->paper() : 0;
}

int ws_set_paper(xq_worksheet* ws, int paper)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle && handle->set_paper(paper) ? 1 : 0;
}

int ws_print_scale(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->print_scale() : 0;
}

void ws_set_print_scale(xq_worksheet* ws, int scale)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_print_scale(scale);
}

PageOrientEnum ws_page_orientation(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->page_orientation() : static_cast<PageOrientEnum>(0);
}

void ws_set_page_orientation(xq_worksheet* ws, PageOrientEnum orientation)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_page_orientation(orientation);
}

PrintErrorEnum ws_print_errors(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->print_errors() : static_cast<PrintErrorEnum>(0);
}

void ws_set_print_errors(xq_worksheet* ws, PrintErrorEnum way)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_print_errors(way);
}

int ws_fit_page_height(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->fit_page_height() : 0;
}

void ws_set_fit_page_height(xq_worksheet* ws, int pages)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_fit_page_height(pages);
}

int ws_fit_page_width(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->fit_page_width() : 0;
}

void ws_set_fit_page_width(xq_worksheet* ws, int pages)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_fit_page_width(pages);
}

const char* ws_page_header(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->page_header() : nullptr;
}

void ws_set_page_header(xq_worksheet* ws, const char* text)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_page_header(text);
}

const char* ws_page_footer(xq_worksheet* ws)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    return handle ? handle->page_footer() : nullptr;
}

void ws_set_page_footer(xq_worksheet* ws, const char* text)
{
    xq::iWorksheet* handle = xq::api::checked(ws);
    if (handle)
        handle->set_page_footer(text);
}

} // extern "C"
