#pragma once

#include <cstddef>
#include <memory>

namespace xq {

class worker_pool;
class zip_archive;

// Reads the entry open in an archive, inflating the next block on a worker while the caller
// works on the current one. Nothing else may use the archive until this is gone.
class entry_prefetch {
public:
    static constexpr std::size_t block_size = std::size_t(1) << 18;

    entry_prefetch(zip_archive& archive, worker_pool* pool);
    // Waits for a block under way; the entry stays open.
    ~entry_prefetch();

    entry_prefetch(const entry_prefetch&) = delete;
    entry_prefetch& operator=(const entry_prefetch&) = delete;

    // At most room bytes; 0 at the end of the entry, once it is closed and its checksum checked.
    // A damaged entry fails with xq::archive_error.
    std::size_t read(char* buffer, std::size_t room);

private:
    struct block;

    // Starts inflating the block after the current one, into the spent block's memory if any.
    void start_next__(const std::shared_ptr<block>& spent);

    zip_archive& m_archive;
    worker_pool* m_pool;
    std::shared_ptr<block> m_current;
    std::shared_ptr<block> m_next;
    std::size_t m_at = 0;
    bool m_ended = false;
};

} // namespace xq
