#include "api/richtext_slot.h"

#include <utility>

#include "api/handle_memory.h"
#include "api/richtext_impl.h"

namespace xq::api {

richtext_slot::richtext_slot() = default;

richtext_slot::~richtext_slot() = default;

iRichtext_impl* richtext_slot::replace(std::unique_ptr<iRichtext_impl> handle)
{
    const release_call call;
    // Declared first, so the former handle is destroyed once the lock is let go.
    std::unique_ptr<iRichtext_impl> former;
    std::lock_guard lock(m_mutex);
    former = std::exchange(m_handle, std::move(handle));
    return m_handle.get();
}

} // namespace xq::api
