#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

int wb_is_date1904(xq_workbook* wb)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle && handle->is_date1904() ? 1 : 0;
}

void wb_set_date1904(xq_workbook* wb, int on)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (handle)
        handle->set_date1904(on != 0);
}

int wb_is_a1_ref_mode(xq_workbook* wb)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle && handle->is_a1_ref_mode() ? 1 : 0;
}

void wb_set_a1_ref_mode(xq_workbook* wb, int on)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (handle)
        handle->set_a1_ref_mode(on != 0);
}

CalcTypeEnum wb_get_calc_mode(xq_workbook* wb)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->get_calc_mode() : static_cast<CalcTypeEnum>(0);
}

void wb_set_calc_mode(xq_workbook* wb, CalcTypeEnum type)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (handle)
        handle->set_calc_mode(type);
}

xq_worksheet* wb_add_worksheet(xq_workbook* wb, const char* name)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->add_worksheet(name) : nullptr;
}

xq_worksheet* wb_insert_worksheet(xq_workbook* wb, int index, const char* name)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->insert_worksheet(index, name) : nullptr;
}

void wb_delete_sheet(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (handle)
        handle->delete_sheet(index);
}

int wb_sheet_count(xq_workbook* wb)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->sheet_count() : -1;
}

xq_worksheet* wb_get_sheet(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->get_sheet(index) : nullptr;
}

int wb_sheet_type(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->sheet_type(index) : 0;
}

SheetStateEnum wb_get_sheet_state(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->get_sheet_state(index) : static_cast<SheetStateEnum>(0);
}

void wb_set_sheet_state(xq_workbook* wb, int index, SheetStateEnum state)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (handle)
        handle->set_sheet_state(index, state);
}

const char* wb_sheet_name(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->sheet_name(index) : nullptr;
}

void wb_rename_sheet(xq_workbook* wb, int index, const char* name)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (handle)
        handle->rename_sheet(index, name);
}

int wb_get_active_sheet(xq_workbook* wb)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->get_active_sheet() : -1;
}

int wb_set_active_sheet(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle && handle->set_active_sheet(index) ? 1 : 0;
}

void wb_shift_sheet(xq_workbook* wb, int from, int to)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (handle)
        handle->shift_sheet(from, to);
}

int wb_set_defined_name(xq_workbook* wb, const char* name, const char* expression, const char* local_sheet)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle && handle->set_defined_name(name, expression, local_sheet) ? 1 : 0;
}

int wb_defined_name_num(xq_workbook* wb)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->defined_mame_num() : 0;
}

const char* wb_get_defined_name(xq_workbook* wb, int index, int* is_local)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (!handle)
        return nullptr;
    bool flag = false;
    const char* result = handle->get_defined_mame(index, &flag);
    if (is_local)
        *is_local = flag ? 1 : 0;
    return result;
}

const char* wb_get_local_name(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->get_local_mame(index) : nullptr;
}

const char* wb_get_defined_name_expr(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->get_defined_mame_expr(index) : nullptr;
}

void wb_delete_defined_name(xq_workbook* wb, int index)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    if (handle)
        handle->delete_defined_name(index);
}

xq_style* wb_get_named_style(xq_workbook* wb, const char* name)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->get_named_style(name) : nullptr;
}

xq_style* wb_add_custom_style(xq_workbook* wb, const char* name, xq_style* style)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->add_custom_style(name, style) : nullptr;
}

int wb_modify_named_style(xq_workbook* wb, const char* name, xq_style* style)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle && handle->modify_named_style(name, style) ? 1 : 0;
}

xq_style* wb_make_normal_style(xq_workbook* wb)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->make_normal_style() : nullptr;
}

xq_richtext* wb_make_richtext(xq_workbook* wb)
{
    xq::iWorkbook* handle = xq::api::checked(wb);
    return handle ? handle->make_richtext() : nullptr;
}

} // extern "C"
