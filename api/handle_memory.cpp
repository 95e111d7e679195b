#include "api/handle_memory.h"

#include <deque>
#include <mutex>
#include <new>

namespace xq::api {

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

    // Holds the block back; frees the oldest blocks once the total passes the bound.
    void hold(void* block, std::size_t size) noexcept
    {
        std::lock_guard lock(m_mutex);
        try {
            m_blocks.push_back({block, size});
        } catch (...) {
            // No memory for the queue's own bookkeeping: freed at once rather than leaked.
            release({block, size});
            return;
        }
        m_bytes += size;
        while (m_bytes > handle_memory::quarantine_bytes) {
            m_bytes -= m_blocks.front().size;
            release(m_blocks.front());
            m_blocks.pop_front();
        }
    }

private:
    struct held {
        void* block;
        std::size_t size;
    };

    static void release(const held& h) noexcept { ::operator delete(h.block); }

    std::mutex m_mutex;
    std::deque<held> m_blocks;
    std::size_t m_bytes = 0;
};

} // namespace

void* handle_memory::operator new(std::size_t size)
{
    return ::operator new(size);
}

void handle_memory::operator delete(void* block, std::size_t size) noexcept
{
    if (block)
        quarantine::get().hold(block, size);
}

} // namespace xq::api
