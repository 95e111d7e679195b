/*
 * Reads one zip entry through a prefetching inflater while watching how far it expands. The
 * constructor opens the entry, refuses an oversized declared size and claims the entry's
 * compressed span from the load's shared inflate_budget. Each read then adds its bytes to the
 * running count, checks that count against the ratio limit and spends it from the budget, and
 * read_all repeats read until a buffer holds exactly the declared size.
 */
#include "xqsheet/document/concrete_resolver/entry_reader.h"

#include <algorithm>
#include <limits>

#include <minizip/unzip.h>

#include "common/include/general_error.h"
#include "common/include/worker_pool.h"
#include "common/include/ziputil/entry_prefetch.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqsheet/document/concrete_resolver/inflate_budget.h"

namespace xq {

entry_reader::entry_reader(zip_archive& archive, std::string_view name, const load_limits& limits,
                           inflate_budget& budget)
    : m_archive(archive), m_name(name), m_limits(limits), m_budget(budget)
{
    // The entry is opened first because the file info and stream position below are read from the
    // archive's current file.
    m_archive.open_file_in_zip(m_name);
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_archive.get_unz_file_handle(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        throw archive_error("can not open file in zip: " + m_name);
    m_compressed = info.compressed_size;
    m_declared = info.uncompressed_size;
    // An entry that declares a bomb's size is refused before anything is inflated; one that
    // hides it is caught by the count of what really comes out.
    if (too_large(m_declared))
        refuse();
    // The claim covers the compressed bytes from the entry's stream position, which is what lets
    // the budget refuse an entry whose data another entry already read.
    m_budget.claim(m_name, unzGetCurrentFileZStreamPos64(m_archive.get_unz_file_handle()), m_compressed);
    // Inflating runs a block ahead, so the caller parses one while the next is inflated.
    m_prefetch = std::make_unique<entry_prefetch>(m_archive, &worker_pool::shared());
}

entry_reader::~entry_reader() = default;

void entry_reader::refuse() const
{
    throw loading_error("The entry " + m_name + " expands too much (possible zip bomb).");
}

bool entry_reader::too_large(std::uint64_t inflated) const noexcept
{
    // Example with a floor of 10000 and a ratio of 100: 1000 compressed bytes may inflate to
    // 100000, and the entry is refused beyond that; up to the floor nothing is refused.
    if (inflated <= m_limits.bomb_floor)
        return false;
    // A ratio of 0 counts as 1; when compressed size times ratio would overflow, the entry is
    // never too large by ratio.
    const std::uint64_t ratio = std::max<std::uint64_t>(m_limits.bomb_ratio, 1);
    return m_compressed <= std::numeric_limits<std::uint64_t>::max() / ratio && inflated > m_compressed * ratio;
}

void entry_reader::check_raw_size() const
{
    // Unlike the ratio check, this bounds the declared size alone, however well it compresses.
    if (m_declared > m_limits.max_raw_size)
        refuse();
}

std::size_t entry_reader::read(char* buffer, std::size_t room)
{
    const std::size_t count = m_prefetch->read(buffer, room);
    m_inflated += count;
    // The check comes before spend, so a refused block is not charged to the budget.
    if (too_large(m_inflated))
        refuse();
    m_budget.spend(count);
    return count;
}

void entry_reader::read_all(char* buffer, std::uint64_t size)
{
    std::uint64_t have = 0;
    while (have < size) {
        const std::size_t count = read(buffer + have, static_cast<std::size_t>(size - have));
        // An early end means the entry is shorter than the declared size.
        if (count == 0)
            throw archive_error("error ocured while reading file in zip.");
        have += count;
    }
    // One more read must return 0: it proves the entry held no more than size bytes and reaches
    // the end, where the checksum is checked.
    char probe;
    if (read(&probe, 1) != 0)
        throw archive_error("error ocured while reading file in zip.");
}

} // namespace xq
