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
        if (!known && tables.get_tabledef(name)) {
            auto handle = std::make_unique<iTabledef_impl>(*this, name);
            m_tabledefs.emplace_back(std::move(name), std::move(handle));
        }
    }
    // Every edit of the sheet runs under this handle's mutex, and so does the watcher. The
    // worktable may go before this handle or after it, so the watcher asks whether it still has one.
    worktable.set_table_drop_watcher([this, alive = std::weak_ptr<void>(m_alive)](std::string_view name) {
        if (!alive.expired())
            tabledef_dropped_(name);
    });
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

void iWorktable_impl::AutoFilter() {}

} // namespace xq
