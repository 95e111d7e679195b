#include "api/workbook_impl.h"

#include "api/not_built.h"

namespace xq {

namespace {

constexpr const char* handle_name = "workbook handle";

} // namespace

iWorkbook_impl::iWorkbook_impl(iDocument_impl& document) : m_document(document) {}

iWorkbook_impl::~iWorkbook_impl() = default;

bool iWorkbook_impl::is_date1904() const
{
    api::report_not_built(handle_name, "is_date1904");
    return false;
}

void iWorkbook_impl::set_date1904(bool)
{
    api::report_not_built(handle_name, "set_date1904");
}

bool iWorkbook_impl::is_a1_ref_mode() const
{
    api::report_not_built(handle_name, "is_a1_ref_mode");
    return false;
}

void iWorkbook_impl::set_a1_ref_mode(bool)
{
    api::report_not_built(handle_name, "set_a1_ref_mode");
}

CalcTypeEnum iWorkbook_impl::get_calc_mode() const
{
    api::report_not_built(handle_name, "get_calc_mode");
    return static_cast<CalcTypeEnum>(0);
}

void iWorkbook_impl::set_calc_mode(CalcTypeEnum)
{
    api::report_not_built(handle_name, "set_calc_mode");
}

iWorksheet* iWorkbook_impl::add_worksheet(const char*)
{
    api::report_not_built(handle_name, "add_worksheet");
    return nullptr;
}

iWorksheet* iWorkbook_impl::insert_worksheet(int, const char*)
{
    api::report_not_built(handle_name, "insert_worksheet");
    return nullptr;
}

void iWorkbook_impl::shift_sheet(int, int)
{
    api::report_not_built(handle_name, "shift_sheet");
}

void iWorkbook_impl::delete_sheet(int)
{
    api::report_not_built(handle_name, "delete_sheet");
}

int iWorkbook_impl::sheet_count() const
{
    api::report_not_built(handle_name, "sheet_count");
    return -1;
}

iWorksheet* iWorkbook_impl::get_sheet(int) const
{
    api::report_not_built(handle_name, "get_sheet");
    return nullptr;
}

int iWorkbook_impl::sheet_type(int) const
{
    api::report_not_built(handle_name, "sheet_type");
    return 0;
}

SheetStateEnum iWorkbook_impl::get_sheet_state(int) const
{
    api::report_not_built(handle_name, "get_sheet_state");
    return static_cast<SheetStateEnum>(0);
}

void iWorkbook_impl::set_sheet_state(int, SheetStateEnum)
{
    api::report_not_built(handle_name, "set_sheet_state");
}

const char* iWorkbook_impl::sheet_name(int) const
{
    api::report_not_built(handle_name, "sheet_name");
    return nullptr;
}

void iWorkbook_impl::rename_sheet(int, const char*)
{
    api::report_not_built(handle_name, "rename_sheet");
}

int iWorkbook_impl::get_active_sheet() const
{
    api::report_not_built(handle_name, "get_active_sheet");
    return -1;
}

bool iWorkbook_impl::set_active_sheet(int)
{
    api::report_not_built(handle_name, "set_active_sheet");
    return false;
}

bool iWorkbook_impl::set_defined_name(const char*, const char*, const char*)
{
    api::report_not_built(handle_name, "set_defined_name");
    return false;
}

int iWorkbook_impl::defined_mame_num() const
{
    api::report_not_built(handle_name, "defined_mame_num");
    return 0;
}

const char* iWorkbook_impl::get_defined_mame(int, bool*) const
{
    api::report_not_built(handle_name, "get_defined_mame");
    return nullptr;
}

const char* iWorkbook_impl::get_local_mame(int) const
{
    api::report_not_built(handle_name, "get_local_mame");
    return nullptr;
}

const char* iWorkbook_impl::get_defined_mame_expr(int) const
{
    api::report_not_built(handle_name, "get_defined_mame_expr");
    return nullptr;
}

void iWorkbook_impl::delete_defined_name(int)
{
    api::report_not_built(handle_name, "delete_defined_name");
}

iStyle* iWorkbook_impl::get_named_style(const char*)
{
    api::report_not_built(handle_name, "get_named_style");
    return nullptr;
}

iStyle* iWorkbook_impl::add_custom_style(const char*, iStyle*)
{
    api::report_not_built(handle_name, "add_custom_style");
    return nullptr;
}

bool iWorkbook_impl::modify_named_style(const char*, iStyle*)
{
    api::report_not_built(handle_name, "modify_named_style");
    return false;
}

iStyle* iWorkbook_impl::make_normal_style()
{
    api::report_not_built(handle_name, "make_normal_style");
    return nullptr;
}

iRichtext* iWorkbook_impl::make_richtext()
{
    api::report_not_built(handle_name, "make_richtext");
    return nullptr;
}

} // namespace xq
