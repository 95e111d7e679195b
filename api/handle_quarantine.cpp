#include "api/handle_quarantine.h"

namespace xq::api {

handle_quarantine::handle_quarantine(std::uint64_t window, std::size_t capacity, give_back_fn give_back) noexcept
    : m_window(window),
      m_capacity(capacity),
      m_give_back(give_back)
{
}

handle_quarantine::~handle_quarantine()
{
    for (const held_block& held : m_blocks)
        m_give_back(held.block);
}

std::uint64_t handle_quarantine::begin_call() noexcept
{
    std::lock_guard lock(m_mutex);
    return ++m_calls;
}

void handle_quarantine::hold(void* block, std::uint64_t call) noexcept
{
    std::lock_guard lock(m_mutex);
    try {
        m_blocks.push_back(held_block{block, call != 0 ? call : m_calls});
    } catch (...) {
        // No memory for the queue's own bookkeeping: given back at once rather than leaked.
        m_give_back(block);
        return;
    }
    // A call of another thread may have begun since `call`: the block then waits behind younger
    // ones, which only holds it longer.
    while (!m_blocks.empty() && (m_blocks.size() > m_capacity || m_calls - m_blocks.front().call > m_window)) {
        m_give_back(m_blocks.front().block);
        m_blocks.pop_front();
    }
}

} // namespace xq::api
