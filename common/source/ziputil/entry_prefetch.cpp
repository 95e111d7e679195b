/*
 * Reads a zip entry one block ahead. While read copies out of the current block, the next one is
 * filled by a pool task through archive.get_stream. The constructor starts the first fill; each
 * read that empties the current block waits for the next, swaps it in and starts another fill with
 * the spent buffer. An empty block marks the end: finish_entry is called once and later reads
 * return 0. A fill's exception is kept in the block and rethrown by read on the caller's thread.
 */
#include "common/include/ziputil/entry_prefetch.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "common/include/worker_pool.h"
#include "common/include/ziputil/zip_archive.h"

namespace xq {

struct entry_prefetch::block : pool_task {
    explicit block(zip_archive& archive) : archive(archive) {}

    void work() noexcept override
    {
        try {
            if (!bytes)
                bytes = std::make_unique_for_overwrite<char[]>(block_size);
            count = 0;
            // get_stream may stop short of a full block; the block is filled as far as it goes.
            while (count < block_size) {
                const auto got = static_cast<std::size_t>(
                    archive.get_stream(bytes.get() + count, static_cast<std::uint32_t>(block_size - count)));
                if (got == 0)
                    break;
                count += got;
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }

    zip_archive& archive;
    std::unique_ptr<char[]> bytes;
    std::size_t count = 0;
    std::exception_ptr failure;
};

entry_prefetch::entry_prefetch(zip_archive& archive, worker_pool* pool)
    : m_archive(archive), m_pool(pool && pool->threads() ? pool : nullptr)
{
    start_next__(nullptr);
}

entry_prefetch::~entry_prefetch()
{
    // Waits for a fill already under way, since the block holds a reference to the archive and
    // keeps reading from it.
    if (m_next && !m_next->claim())
        m_next->wait();
}

void entry_prefetch::start_next__(const std::shared_ptr<block>& spent)
{
    auto next = std::make_shared<block>(m_archive);
    // The block just read out is refilled rather than a new one allocated.
    if (spent)
        next->bytes = std::move(spent->bytes);
    m_next = std::move(next);
    pool_task::offer(m_next, m_pool);
}

std::size_t entry_prefetch::read(char* buffer, std::size_t room)
{
    if (m_ended)
        return 0;
    if (!m_current || m_at == m_current->count) {
        m_next->wait();
        if (m_next->failure) {
            // Set before rethrowing, so later reads return 0 instead of waiting on a block that
            // will never be filled again.
            m_ended = true;
            std::rethrow_exception(m_next->failure);
        }
        // The old current block becomes spent; its buffer goes to the next fill.
        const std::shared_ptr<block> spent = std::exchange(m_current, std::move(m_next));
        m_at = 0;
        // A fill reads until its block is full or get_stream returns 0, so only the fill after the
        // last data comes back empty.
        if (m_current->count == 0) {
            m_ended = true;
            m_archive.finish_entry();
            return 0;
        }
        // The next fill starts only once the previous one has been taken, so at most one is under
        // way at a time.
        start_next__(spent);
    }
    const std::size_t count = std::min(room, m_current->count - m_at);
    std::memcpy(buffer, m_current->bytes.get() + m_at, count);
    m_at += count;
    return count;
}

} // namespace xq
