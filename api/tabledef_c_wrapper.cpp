/*
 * C entry points for a worktable's table definitions, each passing its handle and the matching
 * iTabledef member, with the C arguments, to api::forward. Those that return a value also pass a
 * fallback result ahead of the member: null for texts, 0 for ints, the zero enumerator for the
 * totals function.
 */
#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

const char* td_name(xq_tabledef* td)
{
    return xq::api::forward(td, nullptr, &xq::iTabledef::name);
}

void td_range(xq_tabledef* td, int* first_row, int* first_col, int* last_row, int* last_col)
{
    xq::api::forward(td, &xq::iTabledef::range, first_row, first_col, last_row, last_col);
}

const char* td_display_name(xq_tabledef* td)
{
    return xq::api::forward(td, nullptr, &xq::iTabledef::display_name);
}

void td_set_display_name(xq_tabledef* td, const char* name)
{
    xq::api::forward(td, &xq::iTabledef::set_display_name, name);
}

const char* td_comment(xq_tabledef* td)
{
    return xq::api::forward(td, nullptr, &xq::iTabledef::comment);
}

void td_set_comment(xq_tabledef* td, const char* comment)
{
    xq::api::forward(td, &xq::iTabledef::set_comment, comment);
}

const char* td_col_name(xq_tabledef* td, int index)
{
    return xq::api::forward(td, nullptr, &xq::iTabledef::col_name, index);
}

int td_set_col_name(xq_tabledef* td, int index, const char* name)
{
    // The member's bool result comes back as an int, 1 for success and 0 for failure or the
    // fallback.
    return xq::api::forward(td, 0, &xq::iTabledef::set_col_name, index, name);
}

int td_insert_col(xq_tabledef* td, int index, const char* name)
{
    return xq::api::forward(td, 0, &xq::iTabledef::insert_col, index, name);
}

void td_delete_col_by_index(xq_tabledef* td, int index)
{
    // Deleting the only column drops the table, and the worktable handle destroys this handle with
    // it, so td must not be used afterwards.
    xq::api::forward(td, &xq::iTabledef::delete_col_by_index, index);
}

void td_delete_col(xq_tabledef* td, const char* name)
{
    xq::api::forward(td, &xq::iTabledef::delete_col, name);
}

void td_set_totals_row_label(xq_tabledef* td, const char* label)
{
    xq::api::forward(td, &xq::iTabledef::set_totals_row_label, label);
}

void td_set_display_total(xq_tabledef* td, int on)
{
    // Any nonzero int turns the totals row on.
    xq::api::forward(td, &xq::iTabledef::set_display_total, on != 0);
}

TotalsFuncEnum td_totals_row_func(xq_tabledef* td, int index)
{
    // The fallback is the enumerator with value 0, cast rather than named.
    return xq::api::forward(td, static_cast<TotalsFuncEnum>(0), &xq::iTabledef::totals_row_func, index);
}

void td_set_totals_row_func(xq_tabledef* td, int index, TotalsFuncEnum func)
{
    // A function other than none also turns the totals row on; a custom function is refused.
    xq::api::forward(td, &xq::iTabledef::set_totals_row_func, index, func);
}

const char* td_style_name(xq_tabledef* td)
{
    return xq::api::forward(td, nullptr, &xq::iTabledef::style_name);
}

void td_set_style_name(xq_tabledef* td, const char* name)
{
    xq::api::forward(td, &xq::iTabledef::set_style_name, name);
}

void td_set_preset_style(xq_tabledef* td, int number)
{
    // Unknown preset numbers are refused and leave the style name as it was.
    xq::api::forward(td, &xq::iTabledef::set_preset_style, number);
}

int td_row_strips(xq_tabledef* td)
{
    return xq::api::forward(td, 0, &xq::iTabledef::row_strips);
}

void td_set_row_strips(xq_tabledef* td, int on)
{
    xq::api::forward(td, &xq::iTabledef::set_row_strips, on != 0);
}

} // extern "C"
