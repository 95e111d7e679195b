/*
 * Writes a zip whose entries sit on and around entry_prefetch's block size, then reads each entry
 * back with a two-worker pool, an empty pool and no pool at all. Each entry's bytes must match,
 * and a reader dropped after 100 bytes must not spoil the next open of the same entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/include/worker_pool.h"
#include "common/include/ziputil/entry_prefetch.h"
#include "common/include/ziputil/zip_archive.h"
#include "tests/common/zip_test_support.h"

namespace {

using namespace zip_test;
using xq::entry_prefetch;

constexpr std::size_t block = entry_prefetch::block_size;

// Entries around the block boundaries read whole, in odd-sized requests, with a worker
// inflating ahead and without one; an entry given up half-way leaves the archive usable.
TEST(EntryPrefetchThreads, ReadsEntriesAcrossBlocks)
{
    scratch_dir dir;
    const auto file = dir.path / "blocks.zip";
    entry_list entries;
    // Seeding each entry by its own size gives every entry different bytes, so data served from
    // the wrong entry would not compare equal.
    for (const std::size_t size : {std::size_t(0), std::size_t(1), block - 1, block, block + 1, 3 * block + 17})
        entries.emplace_back("e" + std::to_string(size), random_bytes(size, static_cast<unsigned>(size)));
    write_zip(file, entries);

    xq::worker_pool two(2);
    xq::worker_pool none(0);
    for (xq::worker_pool* pool : {&two, &none, static_cast<xq::worker_pool*>(nullptr)}) {
        xq::zip_archive zip;
        zip.open_zip_file(file.string());
        for (const auto& [name, bytes] : entries) {
            SCOPED_TRACE(name);
            zip.open_file_in_zip(name);
            {
                entry_prefetch half(zip, pool);
                char some[100];
                half.read(some, sizeof some);
            }
            // The entry is opened again because the abandoned reader above had already consumed
            // part of it.
            zip.open_file_in_zip(name);
            entry_prefetch prefetch(zip, pool);
            std::string got;
            char buffer[7001];
            while (const std::size_t n = prefetch.read(buffer, sizeof buffer))
                got.append(buffer, n);
            EXPECT_EQ(got, bytes);
            // A read after the end keeps returning 0 rather than further bytes.
            EXPECT_EQ(prefetch.read(buffer, sizeof buffer), 0u);
        }
    }
}

} // namespace
