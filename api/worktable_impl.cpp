#include "api/worktable_impl.h"

#include "api/handle_frame.h"
#include "api/style_impl.h"
#include "api/tabledef_impl.h"
#include "api/worksheet_impl.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

iWorktable_impl::iWorktable_impl(iWorksheet_impl& worksheet, worktable_t& worktable)
    : m_worksheet(worksheet),
      m_worktable(worktable),
      m_contents(std::make_unique<contents>())
{
    for (const auto& [name, table] : worktable.get_tabledef_manager().tabledef())
        list_tabledef_(std::string(name));
    // Every edit of the sheet runs under this handle's mutex, and so does the watcher. The
    // worktable may go before this handle or after it, so the watcher asks whether it still has one.
    worktable.set_table_drop_watcher([this, alive = std::weak_ptr<void>(m_contents->alive)](std::string_view name) {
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
    std::lock_guard lock(m_contents->mutex);
    m_worktable.set_name(name);
}

void iWorktable_impl::AutoFilter() {}

} // namespace xq
