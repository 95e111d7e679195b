#include "api/handle_memory.h"

#include <new>

#include "api/csv_policy_impl.h"
#include "api/document_impl.h"
#include "api/handle_quarantine.h"
#include "api/richtext_impl.h"
#include "api/style_impl.h"
#include "api/tabledef_impl.h"
#include "api/workbook_impl.h"
#include "api/worksheet_impl.h"

namespace xq::api {

// The quarantine's memory is its length times the largest shell: a class that grows past the
// bound moves its new members into its contents.
static_assert(sizeof(iDocument_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iCSVPolicy_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iWorkbook_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iWorksheet_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iStyle_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iRichtext_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iTabledef_impl) <= handle_memory::shell_bytes);

namespace {

void give_back(void* block) noexcept
{
    ::operator delete(block);
}

// Never destroyed: documents left open are released while the process exits, after other
// statics have gone. What it holds stays reachable from here, so leak checkers keep quiet.
handle_quarantine& quarantine()
{
    static handle_quarantine* instance =
        new handle_quarantine(handle_memory::quarantine_calls, handle_memory::quarantine_shells, give_back);
    return *instance;
}

// The number of the release call this thread is in; 0 outside one, `unnumbered` in one that
// has freed nothing yet: a call that frees no handle does not count.
constexpr std::uint64_t unnumbered = ~std::uint64_t{0};
thread_local std::uint64_t current_release_call = 0;

} // namespace

void* handle_memory::operator new(std::size_t size)
{
    return ::operator new(size);
}

void handle_memory::operator delete(void* block, std::size_t) noexcept
{
    if (!block)
        return;
    if (current_release_call == unnumbered)
        current_release_call = quarantine().begin_call();
    quarantine().hold(block, current_release_call);
}

release_call::release_call() noexcept : m_outermost(current_release_call == 0)
{
    if (m_outermost)
        current_release_call = unnumbered;
}

release_call::~release_call()
{
    if (m_outermost)
        current_release_call = 0;
}

} // namespace xq::api
