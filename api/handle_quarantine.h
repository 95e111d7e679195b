#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace xq::api {

// Released handles' blocks, held back for a window counted in the caller's release calls
// rather than in blocks: a call that frees a document with all its sheets counts once, as
// the caller counts it. A block freed by call n goes back once call n + `window` + 1 has begun,
// or earlier, oldest first, when more than `capacity` blocks wait: the memory stays bounded
// whatever a call frees. Blocks freed outside any release call join the latest call.
class handle_quarantine {
public:
    using give_back_fn = void (*)(void* block) noexcept;

    handle_quarantine(std::uint64_t window, std::size_t capacity, give_back_fn give_back) noexcept;
    ~handle_quarantine();
    handle_quarantine(const handle_quarantine&) = delete;
    handle_quarantine& operator=(const handle_quarantine&) = delete;

    // Starts a release call and answers its number (from 1).
    std::uint64_t begin_call() noexcept;
    // Holds the block back as freed by call `call`; 0 for none.
    void hold(void* block, std::uint64_t call) noexcept;

private:
    struct held_block {
        void* block;
        std::uint64_t call;
    };

    const std::uint64_t m_window;
    const std::size_t m_capacity;
    const give_back_fn m_give_back;
    std::mutex m_mutex;
    std::uint64_t m_calls = 0;
    std::deque<held_block> m_blocks;
};

} // namespace xq::api
