#include "api/tabledef_impl.h"

#include "api/not_built.h"

namespace xq {

namespace {

constexpr const char* handle_name = "table-definition handle";

} // namespace

iTabledef_impl::iTabledef_impl() = default;

iTabledef_impl::~iTabledef_impl() = default;

const char* iTabledef_impl::name() const
{
    api::report_not_built(handle_name, "name");
    return nullptr;
}

void iTabledef_impl::range(int*, int*, int*, int*) const
{
    api::report_not_built(handle_name, "range");
}

const char* iTabledef_impl::display_name() const
{
    api::report_not_built(handle_name, "display_name");
    return nullptr;
}

void iTabledef_impl::set_display_name(const char*)
{
    api::report_not_built(handle_name, "set_display_name");
}

const char* iTabledef_impl::comment() const
{
    api::report_not_built(handle_name, "comment");
    return nullptr;
}

void iTabledef_impl::set_comment(const char*)
{
    api::report_not_built(handle_name, "set_comment");
}

const char* iTabledef_impl::col_name(int) const
{
    api::report_not_built(handle_name, "col_name");
    return nullptr;
}

bool iTabledef_impl::set_col_name(int, const char*)
{
    api::report_not_built(handle_name, "set_col_name");
    return false;
}

bool iTabledef_impl::insert_col(int, const char*)
{
    api::report_not_built(handle_name, "insert_col");
    return false;
}

void iTabledef_impl::delete_col_by_index(int)
{
    api::report_not_built(handle_name, "delete_col_by_index");
}

void iTabledef_impl::delete_col(const char*)
{
    api::report_not_built(handle_name, "delete_col");
}

void iTabledef_impl::set_totals_row_label(const char*)
{
    api::report_not_built(handle_name, "set_totals_row_label");
}

void iTabledef_impl::set_display_total(bool)
{
    api::report_not_built(handle_name, "set_display_total");
}

TotalsFuncEnum iTabledef_impl::totals_row_func(int) const
{
    api::report_not_built(handle_name, "totals_row_func");
    return static_cast<TotalsFuncEnum>(0);
}

void iTabledef_impl::set_totals_row_func(int, TotalsFuncEnum)
{
    api::report_not_built(handle_name, "set_totals_row_func");
}

const char* iTabledef_impl::style_name() const
{
    api::report_not_built(handle_name, "style_name");
    return nullptr;
}

void iTabledef_impl::set_style_name(const char*)
{
    api::report_not_built(handle_name, "set_style_name");
}

void iTabledef_impl::set_preset_style(int)
{
    api::report_not_built(handle_name, "set_preset_style");
}

bool iTabledef_impl::row_strips() const
{
    api::report_not_built(handle_name, "row_strips");
    return false;
}

void iTabledef_impl::set_row_strips(bool)
{
    api::report_not_built(handle_name, "set_row_strips");
}

} // namespace xq
