/*
 * Enforces one load's inflate budget. The constructor sets the bytes left from the archive size.
 * claim stores each entry's compressed range in a map keyed by start and refuses any overlap.
 * spend subtracts inflated bytes and throws before the budget would go below zero.
 */
#include "xqsheet/document/concrete_resolver/inflate_budget.h"

#include <algorithm>
#include <limits>

#include "common/include/general_error.h"

namespace xq {

inflate_budget::inflate_budget(const load_limits& limits, std::uint64_t archive_size)
{
    const std::uint64_t ratio = std::max<std::uint64_t>(limits.total_ratio, 1);
    // The product saturates at the maximum instead of wrapping; ratio 100 and archive 1000 give
    // 100000.
    const std::uint64_t scaled = archive_size <= std::numeric_limits<std::uint64_t>::max() / ratio
                                     ? archive_size * ratio
                                     : std::numeric_limits<std::uint64_t>::max();
    // bomb_floor is a minimum, so an unknown size (0) still allows bomb_floor bytes.
    m_left = std::max(limits.bomb_floor, scaled);
}

void inflate_budget::claim(std::string_view name, std::uint64_t start, std::uint64_t length)
{
    // An empty entry still owns its start, so that two entries never begin at one place.
    const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - start;
    // Clamping length to at least 1 and to room keeps end from wrapping.
    const std::uint64_t end = start + std::clamp<std::uint64_t>(length, 1, room);
    auto next = m_ranges.lower_bound(start);
    // The same entry claimed again at its own start is accepted unchanged.
    if (next != m_ranges.end() && next->first == start && next->second.name == name)
        return;
    const range_t* met = nullptr;
    // Stored ranges never overlap, so only the two neighbours can meet the new one.
    if (next != m_ranges.end() && next->first < end)
        met = &next->second;
    else if (next != m_ranges.begin() && std::prev(next)->second.end > start)
        met = &std::prev(next)->second;
    if (met)
        throw loading_error("The entries " + met->name + " and " + std::string(name) +
                            " share compressed data (possible zip bomb).");
    m_ranges.emplace_hint(next, start, range_t{end, std::string(name)});
}

void inflate_budget::spend(std::uint64_t count)
{
    // Checking before subtracting keeps m_left from underflowing.
    if (count > m_left)
        throw loading_error("The package expands too much (possible zip bomb).");
    m_left -= count;
}

} // namespace xq
