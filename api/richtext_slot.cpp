#include "api/richtext_slot.h"

#include <utility>

#include "api/richtext_impl.h"

namespace xq::api {

richtext_slot& richtext_slot::get()
{
    static richtext_slot instance;
    return instance;
}

iRichtext_impl* richtext_slot::replace(std::unique_ptr<iRichtext_impl> handle, const iWorkbook_impl* owner)
{
    // Declared first, so the former handle is destroyed once the lock is let go.
    std::unique_ptr<iRichtext_impl> former;
    std::lock_guard lock(m_mutex);
    former = std::exchange(m_handle, std::move(handle));
    m_owner = owner;
    return m_handle.get();
}

void richtext_slot::release_for(const iWorkbook_impl* owner)
{
    std::lock_guard lock(m_mutex);
    if (m_owner != owner)
        return;
    m_handle.reset();
    m_owner = nullptr;
}

} // namespace xq::api
