#include "api/handle_memory.h"

#include <deque>
#include <mutex>
#include <new>

#include "api/csv_policy_impl.h"
#include "api/document_impl.h"
#include "api/richtext_impl.h"
#include "api/style_impl.h"
#include "api/tabledef_impl.h"
#include "api/workbook_impl.h"
#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"

namespace xq::api {

// The quarantine's memory is its length times the largest shell: a class that grows past the
// bound moves its new members into its contents.
static_assert(sizeof(iDocument_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iCSVPolicy_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iWorkbook_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iWorksheet_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iWorktable_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iStyle_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iRichtext_impl) <= handle_memory::shell_bytes);
static_assert(sizeof(iTabledef_impl) <= handle_memory::shell_bytes);

namespace {

class quarantine {
public:
    // Never destroyed: documents left open are released while the process exits, after other
    // statics have gone. What it holds stays reachable from here, so leak checkers keep quiet.
    static quarantine& get()
    {
        static quarantine* instance = new quarantine;
        return *instance;
    }

    // Holds the block back; frees the oldest once the quarantine is full.
    void hold(void* block) noexcept
    {
        std::lock_guard lock(m_mutex);
        try {
            m_blocks.push_back(block);
        } catch (...) {
            // No memory for the queue's own bookkeeping: freed at once rather than leaked.
            ::operator delete(block);
            return;
        }
        if (m_blocks.size() > handle_memory::quarantine_releases) {
            ::operator delete(m_blocks.front());
            m_blocks.pop_front();
        }
    }

private:
    std::mutex m_mutex;
    std::deque<void*> m_blocks;
};

} // namespace

void* handle_memory::operator new(std::size_t size)
{
    return ::operator new(size);
}

void handle_memory::operator delete(void* block, std::size_t) noexcept
{
    if (block)
        quarantine::get().hold(block);
}

} // namespace xq::api
