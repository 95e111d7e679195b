#include "api/worksheet_impl.h"

#include "api/not_built.h"

namespace xq {

namespace {

constexpr const char* handle_name = "worksheet handle";

} // namespace

iWorksheet_impl::iWorksheet_impl() = default;

iWorksheet_impl::~iWorksheet_impl() = default;

int iWorksheet_impl::min_row() const
{
    api::report_not_built(handle_name, "min_row");
    return 0;
}

int iWorksheet_impl::min_col() const
{
    api::report_not_built(handle_name, "min_col");
    return 0;
}

int iWorksheet_impl::max_row() const
{
    api::report_not_built(handle_name, "max_row");
    return 0;
}

int iWorksheet_impl::max_col() const
{
    api::report_not_built(handle_name, "max_col");
    return 0;
}

const char* iWorksheet_impl::name() const
{
    api::report_not_built(handle_name, "name");
    return nullptr;
}

bool iWorksheet_impl::set_name(const char*)
{
    api::report_not_built(handle_name, "set_name");
    return false;
}

int iWorksheet_impl::sheet_type() const
{
    api::report_not_built(handle_name, "sheet_type");
    return 0;
}

SheetStateEnum iWorksheet_impl::get_sheet_state() const
{
    api::report_not_built(handle_name, "get_sheet_state");
    return static_cast<SheetStateEnum>(0);
}

int iWorksheet_impl::cell_type(int, int) const
{
    api::report_not_built(handle_name, "cell_type");
    return -1;
}

bool iWorksheet_impl::contains_formula(int, int) const
{
    api::report_not_built(handle_name, "contains_formula");
    return false;
}

bool iWorksheet_impl::contains_richtext(int, int) const
{
    api::report_not_built(handle_name, "contains_richtext");
    return false;
}

double iWorksheet_impl::get_num(int, int) const
{
    api::report_not_built(handle_name, "get_num");
    return 0.0;
}

const char* iWorksheet_impl::get_text(int, int) const
{
    api::report_not_built(handle_name, "get_text");
    return nullptr;
}

bool iWorksheet_impl::get_boolean(int, int) const
{
    api::report_not_built(handle_name, "get_boolean");
    return false;
}

double iWorksheet_impl::get_datetime(int, int) const
{
    api::report_not_built(handle_name, "get_datetime");
    return 0.0;
}

iRichtext* iWorksheet_impl::get_richtext(int, int) const
{
    api::report_not_built(handle_name, "get_richtext");
    return nullptr;
}

const char* iWorksheet_impl::get_formula_expr(int, int) const
{
    api::report_not_built(handle_name, "get_formula_expr");
    return nullptr;
}

ErrorCodeEnum iWorksheet_impl::get_error(int, int) const
{
    api::report_not_built(handle_name, "get_error");
    return static_cast<ErrorCodeEnum>(-1);
}

bool iWorksheet_impl::set_num(int, int, double)
{
    api::report_not_built(handle_name, "set_num");
    return false;
}

bool iWorksheet_impl::set_text(int, int, const char*)
{
    api::report_not_built(handle_name, "set_text");
    return false;
}

bool iWorksheet_impl::set_boolean(int, int, bool)
{
    api::report_not_built(handle_name, "set_boolean");
    return false;
}

bool iWorksheet_impl::set_datetime(int, int, double)
{
    api::report_not_built(handle_name, "set_datetime");
    return false;
}

bool iWorksheet_impl::set_richtext(int, int, iRichtext*)
{
    api::report_not_built(handle_name, "set_richtext");
    return false;
}

bool iWorksheet_impl::set_error(int, int, ErrorCodeEnum)
{
    api::report_not_built(handle_name, "set_error");
    return false;
}

bool iWorksheet_impl::set_formula(int, int, const char*)
{
    api::report_not_built(handle_name, "set_formula");
    return false;
}

bool iWorksheet_impl::set_formula_num(int, int, double)
{
    api::report_not_built(handle_name, "set_formula_num");
    return false;
}

bool iWorksheet_impl::set_formula_string(int, int, const char*)
{
    api::report_not_built(handle_name, "set_formula_string");
    return false;
}

bool iWorksheet_impl::set_formula_boolean(int, int, bool)
{
    api::report_not_built(handle_name, "set_formula_boolean");
    return false;
}

bool iWorksheet_impl::set_formula_datetime(int, int, double)
{
    api::report_not_built(handle_name, "set_formula_datetime");
    return false;
}

bool iWorksheet_impl::set_formula_error(int, int, ErrorCodeEnum)
{
    api::report_not_built(handle_name, "set_formula_error");
    return false;
}

void iWorksheet_impl::clear_contents(int, int, int, int)
{
    api::report_not_built(handle_name, "clear_contents");
}

void iWorksheet_impl::set_cell_style(int, int, iStyle*)
{
    api::report_not_built(handle_name, "set_cell_style");
}

iStyle* iWorksheet_impl::cell_style(int, int) const
{
    api::report_not_built(handle_name, "cell_style");
    return nullptr;
}

iStyle* iWorksheet_impl::get_style(int, int) const
{
    api::report_not_built(handle_name, "get_style");
    return nullptr;
}

void iWorksheet_impl::set_range_style(int, int, int, int, iStyle*)
{
    api::report_not_built(handle_name, "set_range_style");
}

bool iWorksheet_impl::is_default_row_height(int, int) const
{
    api::report_not_built(handle_name, "is_default_row_height");
    return false;
}

bool iWorksheet_impl::get_custom_row_height(int, int, double*, RowHeightUnitEnum) const
{
    api::report_not_built(handle_name, "get_custom_row_height");
    return false;
}

void iWorksheet_impl::set_custom_row_height(int, int, double, RowHeightUnitEnum)
{
    api::report_not_built(handle_name, "set_custom_row_height");
}

bool iWorksheet_impl::is_default_col_width(int, int) const
{
    api::report_not_built(handle_name, "is_default_col_width");
    return false;
}

bool iWorksheet_impl::get_custom_col_width(int, int, double*, ColWidthUnitEnum) const
{
    api::report_not_built(handle_name, "get_custom_col_width");
    return false;
}

void iWorksheet_impl::set_custom_col_width(int, int, double, ColWidthUnitEnum)
{
    api::report_not_built(handle_name, "set_custom_col_width");
}

iStyle* iWorksheet_impl::row_style(int) const
{
    api::report_not_built(handle_name, "row_style");
    return nullptr;
}

void iWorksheet_impl::remove_row_style(int)
{
    api::report_not_built(handle_name, "remove_row_style");
}

void iWorksheet_impl::set_row_style(int, int, iStyle*)
{
    api::report_not_built(handle_name, "set_row_style");
}

iStyle* iWorksheet_impl::col_style(int) const
{
    api::report_not_built(handle_name, "col_style");
    return nullptr;
}

void iWorksheet_impl::remove_col_style(int)
{
    api::report_not_built(handle_name, "remove_col_style");
}

void iWorksheet_impl::set_col_style(int, int, iStyle*)
{
    api::report_not_built(handle_name, "set_col_style");
}

bool iWorksheet_impl::row_hidden(int) const
{
    api::report_not_built(handle_name, "row_hidden");
    return false;
}

void iWorksheet_impl::set_row_hidden(int, int, bool)
{
    api::report_not_built(handle_name, "set_row_hidden");
}

bool iWorksheet_impl::col_hidden(int) const
{
    api::report_not_built(handle_name, "col_hidden");
    return false;
}

void iWorksheet_impl::set_col_hidden(int, int, bool)
{
    api::report_not_built(handle_name, "set_col_hidden");
}

bool iWorksheet_impl::insert_row(int, int)
{
    api::report_not_built(handle_name, "insert_row");
    return false;
}

bool iWorksheet_impl::delete_row(int, int)
{
    api::report_not_built(handle_name, "delete_row");
    return false;
}

bool iWorksheet_impl::insert_col(int, int)
{
    api::report_not_built(handle_name, "insert_col");
    return false;
}

bool iWorksheet_impl::delete_col(int, int)
{
    api::report_not_built(handle_name, "delete_col");
    return false;
}

bool iWorksheet_impl::shift_range_down(int, int, int, int)
{
    api::report_not_built(handle_name, "shift_range_down");
    return false;
}

bool iWorksheet_impl::shift_range_up(int, int, int, int)
{
    api::report_not_built(handle_name, "shift_range_up");
    return false;
}

bool iWorksheet_impl::shift_range_right(int, int, int, int)
{
    api::report_not_built(handle_name, "shift_range_right");
    return false;
}

bool iWorksheet_impl::shift_range_left(int, int, int, int)
{
    api::report_not_built(handle_name, "shift_range_left");
    return false;
}

void iWorksheet_impl::set_bg_picture(const char*)
{
    api::report_not_built(handle_name, "set_bg_picture");
}

int iWorksheet_impl::add_cell_image(const char*, int, int, int, int)
{
    api::report_not_built(handle_name, "add_cell_image");
    return -1;
}

int iWorksheet_impl::add_image_with_two_cells(const char*, int, int, int, int, int, int, int, int)
{
    api::report_not_built(handle_name, "add_image_with_two_cells");
    return -1;
}

int iWorksheet_impl::add_image_with_one_cell(const char*, int, int, int, int, double, int, int)
{
    api::report_not_built(handle_name, "add_image_with_one_cell");
    return -1;
}

int iWorksheet_impl::add_absolute_image(const char*, int, int, int, int, double)
{
    api::report_not_built(handle_name, "add_absolute_image");
    return -1;
}

int iWorksheet_impl::image_num() const
{
    api::report_not_built(handle_name, "image_num");
    return 0;
}

int iWorksheet_impl::get_image_id(int) const
{
    api::report_not_built(handle_name, "get_image_id");
    return -1;
}

int iWorksheet_impl::image_anchor_type(int) const
{
    api::report_not_built(handle_name, "image_anchor_type");
    return 0;
}

bool iWorksheet_impl::get_anchored_cell(int, int*, int*) const
{
    api::report_not_built(handle_name, "get_anchored_cell");
    return false;
}

bool iWorksheet_impl::get_absolute_coord(int, int*, int*) const
{
    api::report_not_built(handle_name, "get_absolute_coord");
    return false;
}

void iWorksheet_impl::delete_image(int)
{
    api::report_not_built(handle_name, "delete_image");
}

void iWorksheet_impl::remove_image(int, int)
{
    api::report_not_built(handle_name, "remove_image");
}

void iWorksheet_impl::remove_absolute_image(int, int)
{
    api::report_not_built(handle_name, "remove_absolute_image");
}

bool iWorksheet_impl::first_data_cell(int*, int*) const
{
    api::report_not_built(handle_name, "first_data_cell");
    return false;
}

bool iWorksheet_impl::last_data_cell(int*, int*) const
{
    api::report_not_built(handle_name, "last_data_cell");
    return false;
}

int iWorksheet_impl::merged_num() const
{
    api::report_not_built(handle_name, "merged_num");
    return 0;
}

bool iWorksheet_impl::merged_range(int, int*, int*, int*, int*) const
{
    api::report_not_built(handle_name, "merged_range");
    return false;
}

bool iWorksheet_impl::merge(int, int, int, int)
{
    api::report_not_built(handle_name, "merge");
    return false;
}

bool iWorksheet_impl::unmerge(int, int)
{
    api::report_not_built(handle_name, "unmerge");
    return false;
}

int iWorksheet_impl::tabledef_count() const
{
    api::report_not_built(handle_name, "tabledef_count");
    return -1;
}

const char* iWorksheet_impl::get_tabledef_name(int) const
{
    api::report_not_built(handle_name, "get_tabledef_name");
    return nullptr;
}

iTabledef* iWorksheet_impl::set_tabledef_name(int, const char*)
{
    api::report_not_built(handle_name, "set_tabledef_name");
    return nullptr;
}

iTabledef* iWorksheet_impl::get_tabledef(int) const
{
    api::report_not_built(handle_name, "get_tabledef");
    return nullptr;
}

iTabledef* iWorksheet_impl::get_tabledef_by_name(const char*) const
{
    api::report_not_built(handle_name, "get_tabledef_by_name");
    return nullptr;
}

iTabledef* iWorksheet_impl::add_tabledef(const char*, int, int, int, int)
{
    api::report_not_built(handle_name, "add_tabledef");
    return nullptr;
}

bool iWorksheet_impl::delete_tabledef(const char*)
{
    api::report_not_built(handle_name, "delete_tabledef");
    return false;
}

void iWorksheet_impl::group_rows(int, int, bool)
{
    api::report_not_built(handle_name, "group_rows");
}

void iWorksheet_impl::ungroup_rows(int, int)
{
    api::report_not_built(handle_name, "ungroup_rows");
}

void iWorksheet_impl::group_cols(int, int, bool)
{
    api::report_not_built(handle_name, "group_cols");
}

void iWorksheet_impl::ungroup_cols(int, int)
{
    api::report_not_built(handle_name, "ungroup_cols");
}

int iWorksheet_impl::row_outline_level(int, bool*) const
{
    api::report_not_built(handle_name, "row_outline_level");
    return 0;
}

int iWorksheet_impl::col_outline_level(int, bool*) const
{
    api::report_not_built(handle_name, "col_outline_level");
    return 0;
}

int iWorksheet_impl::max_row_outline_level() const
{
    api::report_not_built(handle_name, "max_row_outline_level");
    return 0;
}

int iWorksheet_impl::max_col_outline_level() const
{
    api::report_not_built(handle_name, "max_col_outline_level");
    return 0;
}

void iWorksheet_impl::delete_row_outline()
{
    api::report_not_built(handle_name, "delete_row_outline");
}

void iWorksheet_impl::delete_col_outline()
{
    api::report_not_built(handle_name, "delete_col_outline");
}

bool iWorksheet_impl::group_summary_below() const
{
    api::report_not_built(handle_name, "group_summary_below");
    return false;
}

void iWorksheet_impl::set_group_summary_below(bool)
{
    api::report_not_built(handle_name, "set_group_summary_below");
}

bool iWorksheet_impl::group_summary_right() const
{
    api::report_not_built(handle_name, "group_summary_right");
    return false;
}

void iWorksheet_impl::set_group_summary_right(bool)
{
    api::report_not_built(handle_name, "set_group_summary_right");
}

bool iWorksheet_impl::add_hyperlink(const char*, int, int, int, int)
{
    api::report_not_built(handle_name, "add_hyperlink");
    return false;
}

int iWorksheet_impl::hyperlink_num() const
{
    api::report_not_built(handle_name, "hyperlink_num");
    return -1;
}

int iWorksheet_impl::hyperlink_index(int, int) const
{
    api::report_not_built(handle_name, "hyperlink_index");
    return -1;
}

const char* iWorksheet_impl::hyperlink(int, int*, int*, int*, int*) const
{
    api::report_not_built(handle_name, "hyperlink");
    return nullptr;
}

bool iWorksheet_impl::delete_hyperlink(int)
{
    api::report_not_built(handle_name, "delete_hyperlink");
    return false;
}

bool iWorksheet_impl::is_protected() const
{
    api::report_not_built(handle_name, "is_protected");
    return false;
}

bool iWorksheet_impl::protect(SheetProtectEnum, const char*)
{
    api::report_not_built(handle_name, "protect");
    return false;
}

void iWorksheet_impl::unprotect()
{
    api::report_not_built(handle_name, "unprotect");
}

bool iWorksheet_impl::protect_range(int, int, int, int)
{
    api::report_not_built(handle_name, "protect_range");
    return false;
}

bool iWorksheet_impl::set_editable_range(int, int, int, int)
{
    api::report_not_built(handle_name, "set_editable_range");
    return false;
}

int iWorksheet_impl::editable_range_count() const
{
    api::report_not_built(handle_name, "editable_range_count");
    return 0;
}

const char* iWorksheet_impl::get_editable_range(int, int*, int*, int*, int*) const
{
    api::report_not_built(handle_name, "get_editable_range");
    return nullptr;
}

bool iWorksheet_impl::delete_editable_range(int)
{
    api::report_not_built(handle_name, "delete_editable_range");
    return false;
}

int iWorksheet_impl::zoom() const
{
    api::report_not_built(handle_name, "zoom");
    return 0;
}

void iWorksheet_impl::set_zoom(int)
{
    api::report_not_built(handle_name, "set_zoom");
}

bool iWorksheet_impl::right_to_left() const
{
    api::report_not_built(handle_name, "right_to_left");
    return false;
}

void iWorksheet_impl::set_right_to_left(bool)
{
    api::report_not_built(handle_name, "set_right_to_left");
}

void iWorksheet_impl::topleft_cell(int*, int*) const
{
    api::report_not_built(handle_name, "topleft_cell");
}

void iWorksheet_impl::set_topleft_cell(int, int)
{
    api::report_not_built(handle_name, "set_topleft_cell");
}

void iWorksheet_impl::active_cell(int*, int*) const
{
    api::report_not_built(handle_name, "active_cell");
}

void iWorksheet_impl::set_active_cell(int, int)
{
    api::report_not_built(handle_name, "set_active_cell");
}

void iWorksheet_impl::split_cell(int*, int*) const
{
    api::report_not_built(handle_name, "split_cell");
}

void iWorksheet_impl::set_split_cell(int, int)
{
    api::report_not_built(handle_name, "set_split_cell");
}

bool iWorksheet_impl::display_gridlines() const
{
    api::report_not_built(handle_name, "display_gridlines");
    return false;
}

void iWorksheet_impl::set_display_gridlines(bool)
{
    api::report_not_built(handle_name, "set_display_gridlines");
}

int iWorksheet_impl::row_break_count() const
{
    api::report_not_built(handle_name, "row_break_count");
    return 0;
}

int iWorksheet_impl::row_break(int) const
{
    api::report_not_built(handle_name, "row_break");
    return -1;
}

bool iWorksheet_impl::set_row_break(int, bool)
{
    api::report_not_built(handle_name, "set_row_break");
    return false;
}

int iWorksheet_impl::col_break_count() const
{
    api::report_not_built(handle_name, "col_break_count");
    return 0;
}

int iWorksheet_impl::col_break(int) const
{
    api::report_not_built(handle_name, "col_break");
    return -1;
}

bool iWorksheet_impl::set_col_break(int, bool)
{
    api::report_not_built(handle_name, "set_col_break");
    return false;
}

bool iWorksheet_impl::print_gridlines() const
{
    api::report_not_built(handle_name, "print_gridlines");
    return false;
}

void iWorksheet_impl::set_print_gridlines(bool)
{
    api::report_not_built(handle_name, "set_print_gridlines");
}

bool iWorksheet_impl::print_headings() const
{
    api::report_not_built(handle_name, "print_headings");
    return false;
}

void iWorksheet_impl::set_print_headings(bool)
{
    api::report_not_built(handle_name, "set_print_headings");
}

bool iWorksheet_impl::h_centered_printing() const
{
    api::report_not_built(handle_name, "h_centered_printing");
    return false;
}

void iWorksheet_impl::set_h_centered_printing(bool)
{
    api::report_not_built(handle_name, "set_h_centered_printing");
}

bool iWorksheet_impl::v_centered_printing() const
{
    api::report_not_built(handle_name, "v_centered_printing");
    return false;
}

void iWorksheet_impl::set_v_centered_printing(bool)
{
    api::report_not_built(handle_name, "set_v_centered_printing");
}

double iWorksheet_impl::left_margin() const
{
    api::report_not_built(handle_name, "left_margin");
    return 0.0;
}

void iWorksheet_impl::set_left_margin(double)
{
    api::report_not_built(handle_name, "set_left_margin");
}

double iWorksheet_impl::right_margin() const
{
    api::report_not_built(handle_name, "right_margin");
    return 0.0;
}

void iWorksheet_impl::set_right_margin(double)
{
    api::report_not_built(handle_name, "set_right_margin");
}

double iWorksheet_impl::top_margin() const
{
    api::report_not_built(handle_name, "top_margin");
    return 0.0;
}

void iWorksheet_impl::set_top_margin(double)
{
    api::report_not_built(handle_name, "set_top_margin");
}

double iWorksheet_impl::bottom_margin() const
{
    api::report_not_built(handle_name, "bottom_margin");
    return 0.0;
}

void iWorksheet_impl::set_bottom_margin(double)
{
    api::report_not_built(handle_name, "set_bottom_margin");
}

double iWorksheet_impl::header_margin() const
{
    api::report_not_built(handle_name, "header_margin");
    return 0.0;
}

void iWorksheet_impl::set_header_margin(double)
{
    api::report_not_built(handle_name, "set_header_margin");
}

double iWorksheet_impl::footer_margin() const
{
    api::report_not_built(handle_name, "footer_margin");
    return 0.0;
}

void iWorksheet_impl::set_footer_margin(double)
{
    api::report_not_built(handle_name, "set_footer_margin");
}

int iWorksheet_impl::paper() const
{
    api::report_not_built(handle_name, "paper");
    return 0;
}

bool iWorksheet_impl::set_paper(int)
{
    api::report_not_built(handle_name, "set_paper");
    return false;
}

int iWorksheet_impl::print_scale() const
{
    api::report_not_built(handle_name, "print_scale");
    return 0;
}

void iWorksheet_impl::set_print_scale(int)
{
    api::report_not_built(handle_name, "set_print_scale");
}

PageOrientEnum iWorksheet_impl::page_orientation() const
{
    api::report_not_built(handle_name, "page_orientation");
    return static_cast<PageOrientEnum>(0);
}

void iWorksheet_impl::set_page_orientation(PageOrientEnum)
{
    api::report_not_built(handle_name, "set_page_orientation");
}

PrintErrorEnum iWorksheet_impl::print_errors() const
{
    api::report_not_built(handle_name, "print_errors");
    return static_cast<PrintErrorEnum>(0);
}

void iWorksheet_impl::set_print_errors(PrintErrorEnum)
{
    api::report_not_built(handle_name, "set_print_errors");
}

int iWorksheet_impl::fit_page_height() const
{
    api::report_not_built(handle_name, "fit_page_height");
    return 0;
}

void iWorksheet_impl::set_fit_page_height(int)
{
    api::report_not_built(handle_name, "set_fit_page_height");
}

int iWorksheet_impl::fit_page_width() const
{
    api::report_not_built(handle_name, "fit_page_width");
    return 0;
}

void iWorksheet_impl::set_fit_page_width(int)
{
    api::report_not_built(handle_name, "set_fit_page_width");
}

const char* iWorksheet_impl::page_header() const
{
    api::report_not_built(handle_name, "page_header");
    return nullptr;
}

void iWorksheet_impl::set_page_header(const char*)
{
    api::report_not_built(handle_name, "set_page_header");
}

const char* iWorksheet_impl::page_footer() const
{
    api::report_not_built(handle_name, "page_footer");
    return nullptr;
}

void iWorksheet_impl::set_page_footer(const char*)
{
    api::report_not_built(handle_name, "set_page_footer");
}

} // namespace xq
