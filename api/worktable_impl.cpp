#include "api/worktable_impl.h"

#include <algorithm>

#include "api/handle_frame.h"
#include "api/not_built.h"
#include "api/style_impl.h"
#include "api/tabledef_impl.h"
#include "api/worksheet_impl.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

namespace {

constexpr const char* handle_name = "worktable handle";

} // namespace

iWorktable_impl::iWorktable_impl(iWorksheet_impl& worksheet, worktable_t& worktable)
    : m_worksheet(worksheet),
      m_worktable(worktable),
      m_scratch_style(std::make_unique<iStyle_impl>(worksheet.get_iworkbook_impl()))
{
    const mta::tabledef_manager_t& tables = worktable.get_tabledef_manager();
    for (std::size_t position = 0; position < tables.size(); ++position) {
        std::string name(tables.get_tabledef_name(position));
        const bool known = std::any_of(m_tabledefs.begin(), m_tabledefs.end(),
                                       [&name](const auto& entry) { return entry.first == name; });
        if (!known && tables.get_tabledef(name))
            m_tabledefs.emplace_back(std::move(name), std::make_unique<iTabledef_impl>());
    }
}

// The table-definition handles go before the scratch style; the worktable stays with its part.
iWorktable_impl::~iWorktable_impl() = default;

iWorkbook_impl& iWorktable_impl::get_iworkbook_impl() const
{
    return m_worksheet.get_iworkbook_impl();
}

void iWorktable_impl::rename_table__(std::string_view name)
{
    std::lock_guard lock(m_mutex);
    m_worktable.set_name(name);
}










void iWorktable_impl::set_bg_picture(const char*)
{
    api::report_not_built(handle_name, "set_bg_picture");
}
























int iWorktable_impl::add_cell_image(const char*, int, int, int, int)
{
    api::report_not_built(handle_name, "add_cell_image");
    return -1;
}

int iWorktable_impl::add_image_with_two_cells(const char*, int, int, int, int, int, int, int, int)
{
    api::report_not_built(handle_name, "add_image_with_two_cells");
    return -1;
}

int iWorktable_impl::add_image_with_one_cell(const char*, int, int, int, int, double, int, int)
{
    api::report_not_built(handle_name, "add_image_with_one_cell");
    return -1;
}

int iWorktable_impl::add_absolute_image(const char*, int, int, int, int, double)
{
    api::report_not_built(handle_name, "add_absolute_image");
    return -1;
}

int iWorktable_impl::image_num() const
{
    api::report_not_built(handle_name, "image_num");
    return 0;
}

int iWorktable_impl::get_image_id(int) const
{
    api::report_not_built(handle_name, "get_image_id");
    return -1;
}

int iWorktable_impl::image_anchor_type(int) const
{
    api::report_not_built(handle_name, "image_anchor_type");
    return 0;
}

bool iWorktable_impl::get_anchored_cell(int, int*, int*) const
{
    api::report_not_built(handle_name, "get_anchored_cell");
    return false;
}

bool iWorktable_impl::get_absolute_coord(int, int*, int*) const
{
    api::report_not_built(handle_name, "get_absolute_coord");
    return false;
}

void iWorktable_impl::delete_image(int)
{
    api::report_not_built(handle_name, "delete_image");
}

void iWorktable_impl::remove_image(int, int)
{
    api::report_not_built(handle_name, "remove_image");
}

void iWorktable_impl::remove_absolute_image(int, int)
{
    api::report_not_built(handle_name, "remove_absolute_image");
}



int iWorktable_impl::merged_num() const
{
    api::report_not_built(handle_name, "merged_num");
    return 0;
}

bool iWorktable_impl::merged_range(int, int*, int*, int*, int*) const
{
    api::report_not_built(handle_name, "merged_range");
    return false;
}

bool iWorktable_impl::merge(int, int, int, int)
{
    api::report_not_built(handle_name, "merge");
    return false;
}

bool iWorktable_impl::unmerge(int, int)
{
    api::report_not_built(handle_name, "unmerge");
    return false;
}

bool iWorktable_impl::defined_mame_exists(const char*) const
{
    api::report_not_built(handle_name, "defined_mame_exists");
    return false;
}

bool iWorktable_impl::set_defined_name(const char*, const char*, const char*)
{
    api::report_not_built(handle_name, "set_defined_name");
    return false;
}

int iWorktable_impl::defined_mame_num() const
{
    return api::locked_call(m_mutex, 0, [this] { return static_cast<int>(m_worktable.get_defined_name_num()); });
}

const char* iWorktable_impl::get_defined_mame(int, bool*) const
{
    api::report_not_built(handle_name, "get_defined_mame");
    return nullptr;
}

const char* iWorktable_impl::get_local_mame(int) const
{
    api::report_not_built(handle_name, "get_local_mame");
    return nullptr;
}

const char* iWorktable_impl::get_defined_mame_expr(int) const
{
    api::report_not_built(handle_name, "get_defined_mame_expr");
    return nullptr;
}

void iWorktable_impl::delete_defined_name(int)
{
    api::report_not_built(handle_name, "delete_defined_name");
}

int iWorktable_impl::tabledef_count() const
{
    api::report_not_built(handle_name, "tabledef_count");
    return -1;
}

const char* iWorktable_impl::get_tabledef_name(int) const
{
    api::report_not_built(handle_name, "get_tabledef_name");
    return nullptr;
}

iTabledef* iWorktable_impl::set_tabledef_name(int, const char*)
{
    api::report_not_built(handle_name, "set_tabledef_name");
    return nullptr;
}

iTabledef* iWorktable_impl::get_tabledef(int) const
{
    api::report_not_built(handle_name, "get_tabledef");
    return nullptr;
}

iTabledef* iWorktable_impl::get_tabledef_by_name(const char*) const
{
    api::report_not_built(handle_name, "get_tabledef_by_name");
    return nullptr;
}

iTabledef* iWorktable_impl::add_tabledef(const char*, int, int, int, int)
{
    api::report_not_built(handle_name, "add_tabledef");
    return nullptr;
}

bool iWorktable_impl::delete_tabledef(const char*)
{
    api::report_not_built(handle_name, "delete_tabledef");
    return false;
}

bool iWorktable_impl::is_protected() const
{
    api::report_not_built(handle_name, "is_protected");
    return false;
}

bool iWorktable_impl::protect(SheetProtectEnum, const char*)
{
    api::report_not_built(handle_name, "protect");
    return false;
}

void iWorktable_impl::unprotect()
{
    api::report_not_built(handle_name, "unprotect");
}

bool iWorktable_impl::protect_range(int, int, int, int)
{
    api::report_not_built(handle_name, "protect_range");
    return false;
}

bool iWorktable_impl::set_editable_range(int, int, int, int)
{
    api::report_not_built(handle_name, "set_editable_range");
    return false;
}

int iWorktable_impl::editable_range_count() const
{
    api::report_not_built(handle_name, "editable_range_count");
    return 0;
}

const char* iWorktable_impl::get_editable_range(int, int*, int*, int*, int*) const
{
    api::report_not_built(handle_name, "get_editable_range");
    return nullptr;
}

bool iWorktable_impl::delete_editable_range(int)
{
    api::report_not_built(handle_name, "delete_editable_range");
    return false;
}

void iWorktable_impl::group_rows(int, int, bool)
{
    api::report_not_built(handle_name, "group_rows");
}

void iWorktable_impl::ungroup_rows(int, int)
{
    api::report_not_built(handle_name, "ungroup_rows");
}

void iWorktable_impl::group_cols(int, int, bool)
{
    api::report_not_built(handle_name, "group_cols");
}

void iWorktable_impl::ungroup_cols(int, int)
{
    api::report_not_built(handle_name, "ungroup_cols");
}

int iWorktable_impl::row_outline_level(int, bool*) const
{
    api::report_not_built(handle_name, "row_outline_level");
    return 0;
}

int iWorktable_impl::col_outline_level(int, bool*) const
{
    api::report_not_built(handle_name, "col_outline_level");
    return 0;
}

int iWorktable_impl::max_row_outline_level() const
{
    api::report_not_built(handle_name, "max_row_outline_level");
    return 0;
}

int iWorktable_impl::max_col_outline_level() const
{
    api::report_not_built(handle_name, "max_col_outline_level");
    return 0;
}

void iWorktable_impl::delete_row_outline()
{
    api::report_not_built(handle_name, "delete_row_outline");
}

void iWorktable_impl::delete_col_outline()
{
    api::report_not_built(handle_name, "delete_col_outline");
}

bool iWorktable_impl::group_summary_below() const
{
    api::report_not_built(handle_name, "group_summary_below");
    return false;
}

void iWorktable_impl::set_group_summary_below(bool)
{
    api::report_not_built(handle_name, "set_group_summary_below");
}

bool iWorktable_impl::group_summary_right() const
{
    api::report_not_built(handle_name, "group_summary_right");
    return false;
}

void iWorktable_impl::set_group_summary_right(bool)
{
    api::report_not_built(handle_name, "set_group_summary_right");
}

bool iWorktable_impl::add_hyperlink(const char*, int, int, int, int)
{
    api::report_not_built(handle_name, "add_hyperlink");
    return false;
}

int iWorktable_impl::hyperlink_num() const
{
    api::report_not_built(handle_name, "hyperlink_num");
    return -1;
}

int iWorktable_impl::hyperlink_index(int, int) const
{
    api::report_not_built(handle_name, "hyperlink_index");
    return -1;
}

const char* iWorktable_impl::hyperlink(int, int*, int*, int*, int*) const
{
    api::report_not_built(handle_name, "hyperlink");
    return nullptr;
}

bool iWorktable_impl::delete_hyperlink(int)
{
    api::report_not_built(handle_name, "delete_hyperlink");
    return false;
}

void iWorktable_impl::AutoFilter() {}

} // namespace xq
