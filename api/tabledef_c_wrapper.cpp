#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

const char* td_name(xq_tabledef* td)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle ? handle->name() : nullptr;
}

void td_range(xq_tabledef* td, int* first_row, int* first_col, int* last_row, int* last_col)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->range(first_row, first_col, last_row, last_col);
}

const char* td_display_name(xq_tabledef* td)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle ? handle->display_name() : nullptr;
}

void td_set_display_name(xq_tabledef* td, const char* name)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->set_display_name(name);
}

const char* td_comment(xq_tabledef* td)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle ? handle->comment() : nullptr;
}

void td_set_comment(xq_tabledef* td, const char* comment)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->set_comment(comment);
}

const char* td_col_name(xq_tabledef* td, int index)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle ? handle->col_name(index) : nullptr;
}

int td_set_col_name(xq_tabledef* td, int index, const char* name)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle && handle->set_col_name(index, name) ? 1 : 0;
}

int td_insert_col(xq_tabledef* td, int index, const char* name)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle && handle->insert_col(index, name) ? 1 : 0;
}

void td_delete_col_by_index(xq_tabledef* td, int index)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->delete_col_by_index(index);
}

void td_delete_col(xq_tabledef* td, const char* name)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->delete_col(name);
}

void td_set_totals_row_label(xq_tabledef* td, const char* label)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->set_totals_row_label(label);
}

void td_set_display_total(xq_tabledef* td, int on)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->set_display_total(on != 0);
}

TotalsFuncEnum td_totals_row_func(xq_tabledef* td, int index)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle ? handle->totals_row_func(index) : static_cast<TotalsFuncEnum>(0);
}

void td_set_totals_row_func(xq_tabledef* td, int index, TotalsFuncEnum func)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->set_totals_row_func(index, func);
}

const char* td_style_name(xq_tabledef* td)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle ? handle->style_name() : nullptr;
}

void td_set_style_name(xq_tabledef* td, const char* name)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->set_style_name(name);
}

void td_set_preset_style(xq_tabledef* td, int number)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->set_preset_style(number);
}

int td_row_strips(xq_tabledef* td)
{
    xq::iTabledef* handle = xq::api::checked(td);
    return handle && handle->row_strips() ? 1 : 0;
}

void td_set_row_strips(xq_tabledef* td, int on)
{
    xq::iTabledef* handle = xq::api::checked(td);
    if (handle)
        handle->set_row_strips(on != 0);
}

} // extern "C"
