#include "mta/types/range_index_core.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <mdds/rtree.hpp>

namespace xq::mta {

namespace {

// Nodes far smaller than the library's default of 100: an insertion compares every pair of
// children of a leaf's parent for overlap, which made 100,000 merged rows take a second.
struct small_node_trait {
    static constexpr std::size_t dimensions = 2;
    static constexpr std::size_t min_node_size = 6;
    static constexpr std::size_t max_node_size = 16;
    static constexpr std::size_t max_tree_depth = 100;
    static constexpr bool enable_forced_reinsertion = true;
    static constexpr std::size_t reinsertion_size = 5;
};

// Keys are 64-bit because the tree multiplies extents into areas, which overflow 32 bits for
// large ranges.
using rtree = mdds::rtree<int64_t, std::size_t, small_node_trait>;

} // namespace

struct range_index_core::tree : rtree {};

namespace {

rtree::extent_type extent_of(const range_t& range)
{
    using point = rtree::point_type;
    const int64_t rows[] = {range.first.row, range.last.row};
    const int64_t cols[] = {range.first.col, range.last.col};
    return {point({std::min(rows[0], rows[1]), std::min(cols[0], cols[1])}),
            point({std::max(rows[0], rows[1]), std::max(cols[0], cols[1])})};
}

} // namespace

range_index_core::range_index_core() = default;

// The source is left empty and usable.
range_index_core::range_index_core(range_index_core&& other) noexcept
    : m_tree(std::move(other.m_tree)),
      m_used(std::exchange(other.m_used, {})),
      m_free(std::exchange(other.m_free, {})),
      m_live(std::exchange(other.m_live, 0)),
      m_dead(std::exchange(other.m_dead, 0))
{
}

range_index_core& range_index_core::operator=(range_index_core&& other) noexcept
{
    m_tree = std::move(other.m_tree);
    m_used = std::exchange(other.m_used, {});
    m_free = std::exchange(other.m_free, {});
    m_live = std::exchange(other.m_live, 0);
    m_dead = std::exchange(other.m_dead, 0);
    return *this;
}

range_index_core::~range_index_core() = default;

std::size_t range_index_core::insert(const range_t& range)
{
    // Built on first use: most tables have no merges, comments or table definitions.
    if (!m_tree)
        m_tree = std::make_unique<tree>();
    const std::size_t slot = next_slot();
    if (slot == m_used.size())
        m_used.push_back(false);
    m_tree->insert(extent_of(range), slot);
    m_used[slot] = true;
    if (!m_free.empty())
        m_free.pop_back();
    ++m_live;
    return slot;
}

void range_index_core::remove(std::size_t slot)
{
    m_used[slot] = false;
    --m_live;
    ++m_dead;
    if (m_dead >= 64 && m_dead >= m_live)
        rebuild();
}

void range_index_core::assign(const std::vector<range_t>& ranges)
{
    // Inserted one by one: a tree of the library's bulk loader loses entries inserted later.
    m_tree = ranges.empty() ? nullptr : std::make_unique<tree>();
    for (std::size_t slot = 0; slot < ranges.size(); ++slot)
        m_tree->insert(extent_of(ranges[slot]), slot);
    m_used.assign(ranges.size(), true);
    m_free.clear();
    m_live = ranges.size();
    m_dead = 0;
}

void range_index_core::search(const range_t& range, bool overlap, visitor visit_entry, void* f) const
{
    if (m_live == 0)
        return;
    auto found = m_tree->search(extent_of(range), overlap ? rtree::search_type::overlap : rtree::search_type::match);
    for (auto it = found.begin(); it != found.end(); ++it) {
        if (!m_used[*it])
            continue;
        const auto& e = it.extent();
        const range_t entry(static_cast<int32_t>(e.start.d[0]), static_cast<int32_t>(e.start.d[1]),
                            static_cast<int32_t>(e.end.d[0]), static_cast<int32_t>(e.end.d[1]));
        if (!visit_entry(f, entry, *it))
            return;
    }
}

void range_index_core::rebuild()
{
    std::unique_ptr<tree> fresh;
    if (m_live != 0) {
        fresh = std::make_unique<tree>();
        auto all = m_tree->search(m_tree->extent(), rtree::search_type::overlap);
        for (auto it = all.begin(); it != all.end(); ++it)
            if (m_used[*it])
                fresh->insert(it.extent(), *it);
    }
    std::vector<std::size_t> free;
    for (std::size_t slot = m_used.size(); slot-- > 0;)
        if (!m_used[slot])
            free.push_back(slot);
    m_tree = std::move(fresh);
    m_free = std::move(free);
    m_dead = 0;
}

} // namespace xq::mta
