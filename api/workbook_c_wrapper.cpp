/*
 * Exposes the workbook interface to C: each extern "C" function hands its xq_workbook handle, a
 * member pointer of xq::iWorkbook and its arguments to xq::api::forward. Functions with a result
 * also pass forward a value of the method's return type, ahead of the member pointer, as the
 * result to fall back on. The void setters pass no such value. Flags travel as C ints in both
 * directions.
 */
#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

// The bool result reaches C as 1 or 0, and the fallback given is 0, the same value as "off".
int wb_is_date1904(xq_workbook* wb)
{
    return xq::api::forward(wb, 0, &xq::iWorkbook::is_date1904);
}

void wb_set_date1904(xq_workbook* wb, int on)
{
    // on != 0 turns any nonzero C int into true, so 2 or -1 enable the setting just as 1 does.
    xq::api::forward(wb, &xq::iWorkbook::set_date1904, on != 0);
}

int wb_is_a1_ref_mode(xq_workbook* wb)
{
    return xq::api::forward(wb, 0, &xq::iWorkbook::is_a1_ref_mode);
}

void wb_set_a1_ref_mode(xq_workbook* wb, int on)
{
    xq::api::forward(wb, &xq::iWorkbook::set_a1_ref_mode, on != 0);
}

CalcTypeEnum wb_get_calc_mode(xq_workbook* wb)
{
    // The fallback is the enum's zero value, cast because CalcTypeEnum is a distinct type from
    // int.
    return xq::api::forward(wb, static_cast<CalcTypeEnum>(0), &xq::iWorkbook::get_calc_mode);
}

void wb_set_calc_mode(xq_workbook* wb, CalcTypeEnum type)
{
    xq::api::forward(wb, &xq::iWorkbook::set_calc_mode, type);
}

xq_worksheet* wb_add_worksheet(xq_workbook* wb, const char* name)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::add_worksheet, name);
}

xq_worksheet* wb_insert_worksheet(xq_workbook* wb, int index, const char* name)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::insert_worksheet, index, name);
}

void wb_delete_sheet(xq_workbook* wb, int index)
{
    xq::api::forward(wb, &xq::iWorkbook::delete_sheet, index);
}

int wb_sheet_count(xq_workbook* wb)
{
    // The fallback here is -1, a value no real sheet count can take, unlike the 0 most integer
    // results use.
    return xq::api::forward(wb, -1, &xq::iWorkbook::sheet_count);
}

xq_worksheet* wb_get_sheet(xq_workbook* wb, int index)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::get_sheet, index);
}

int wb_sheet_type(xq_workbook* wb, int index)
{
    return xq::api::forward(wb, 0, &xq::iWorkbook::sheet_type, index);
}

SheetStateEnum wb_get_sheet_state(xq_workbook* wb, int index)
{
    return xq::api::forward(wb, static_cast<SheetStateEnum>(0), &xq::iWorkbook::get_sheet_state, index);
}

void wb_set_sheet_state(xq_workbook* wb, int index, SheetStateEnum state)
{
    xq::api::forward(wb, &xq::iWorkbook::set_sheet_state, index, state);
}

const char* wb_sheet_name(xq_workbook* wb, int index)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::sheet_name, index);
}

void wb_rename_sheet(xq_workbook* wb, int index, const char* name)
{
    xq::api::forward(wb, &xq::iWorkbook::rename_sheet, index, name);
}

int wb_get_active_sheet(xq_workbook* wb)
{
    // -1 again, since 0 is a real sheet index.
    return xq::api::forward(wb, -1, &xq::iWorkbook::get_active_sheet);
}

int wb_set_active_sheet(xq_workbook* wb, int index)
{
    // The bool answer reaches C as 1 or 0, with 0 as the fallback.
    return xq::api::forward(wb, 0, &xq::iWorkbook::set_active_sheet, index);
}

void wb_shift_sheet(xq_workbook* wb, int from, int to)
{
    xq::api::forward(wb, &xq::iWorkbook::shift_sheet, from, to);
}

int wb_set_defined_name(xq_workbook* wb, const char* name, const char* expression, const char* local_sheet)
{
    return xq::api::forward(wb, 0, &xq::iWorkbook::set_defined_name, name, expression, local_sheet);
}

int wb_defined_name_num(xq_workbook* wb)
{
    return xq::api::forward(wb, 0, &xq::iWorkbook::defined_mame_num);
}

const char* wb_get_defined_name(xq_workbook* wb, int index, int* is_local)
{
    // xq::api::flag_out adapts the caller's int* to the bool* parameter that get_defined_mame
    // takes.
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::get_defined_mame, index, xq::api::flag_out(is_local));
}

const char* wb_get_local_name(xq_workbook* wb, int index)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::get_local_mame, index);
}

const char* wb_get_defined_name_expr(xq_workbook* wb, int index)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::get_defined_mame_expr, index);
}

void wb_delete_defined_name(xq_workbook* wb, int index)
{
    xq::api::forward(wb, &xq::iWorkbook::delete_defined_name, index);
}

xq_style* wb_get_named_style(xq_workbook* wb, const char* name)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::get_named_style, name);
}

xq_style* wb_add_custom_style(xq_workbook* wb, const char* name, xq_style* style)
{
    // The style returned is a fresh handle for the new name, not the one passed in, which stays
    // the caller's to release.
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::add_custom_style, name, style);
}

int wb_modify_named_style(xq_workbook* wb, const char* name, xq_style* style)
{
    return xq::api::forward(wb, 0, &xq::iWorkbook::modify_named_style, name, style);
}

xq_style* wb_make_normal_style(xq_workbook* wb)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::make_normal_style);
}

xq_richtext* wb_make_richtext(xq_workbook* wb)
{
    return xq::api::forward(wb, nullptr, &xq::iWorkbook::make_richtext);
}

} // extern "C"
