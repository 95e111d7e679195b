/*
 * Stores cell rectangles in a pending list plus a row of packed trees whose capacities double.
 * insert appends to the list and, at 32 entries, carry_pending merges the list with the occupied
 * trees of the first places into one new tree. remove only clears the slot's flag in m_used, which
 * search checks for every entry. rebuild repacks the survivors and then refills the free-slot
 * list. search gathers hits from the list and the trees, sorts them by position, and hands them to
 * the visitor one by one.
 */
#include "mta/types/range_index_core.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace xq::mta {

namespace {

// Entries waiting before they are packed into a tree; every search scans them.
constexpr std::size_t pending_capacity = 32;
// Children per node of a packed tree.
constexpr std::size_t fan = 16;

// Swaps ends where needed: {5, 2, 3, 7} becomes {3, 2, 5, 7}.
range_t ordered(const range_t& range)
{
    return {std::min(range.first.row, range.last.row), std::min(range.first.col, range.last.col),
            std::max(range.first.row, range.last.row), std::max(range.first.col, range.last.col)};
}

bool overlaps(const range_t& a, const range_t& b)
{
    // Closed on both ends, so touching rectangles overlap: rows 1–3 and 3–5 share row 3.
    return a.first.row <= b.last.row && b.first.row <= a.last.row && a.first.col <= b.last.col &&
           b.first.col <= a.last.col;
}

range_t joined(const range_t& a, const range_t& b)
{
    // The bounding box of both rectangles; it assumes both are already ordered.
    return {std::min(a.first.row, b.first.row), std::min(a.first.col, b.first.col),
            std::max(a.last.row, b.last.row), std::max(a.last.col, b.last.col)};
}

struct item {
    range_t range;
    std::size_t slot;
};

auto position(const item& i)
{
    // The slot comes last, so entries with equal ranges still get a strict order, since no two
    // entries share a slot.
    return std::tuple(i.range.first.row, i.range.first.col, i.range.last.row, i.range.last.col, i.slot);
}

bool before(const item& a, const item& b)
{
    return position(a) < position(b);
}

} // namespace

// A tree packed once from its entries: sorted into vertical slices by row and each slice by
// column, so that neighbouring leaves cover neighbouring cells whatever order the entries came in.
// layers[0] holds the entries, layers[k] the extents of groups of fan nodes of layers[k - 1].
struct range_index_core::tree {
    std::vector<std::size_t> slots;
    std::vector<std::vector<range_t>> layers;

    explicit tree(std::vector<item> items)
    {
        // Row centre, as first + last in 64 bits so that the sum cannot overflow.
        std::sort(items.begin(), items.end(), [](const item& a, const item& b) {
            const int64_t ka = int64_t{a.range.first.row} + a.range.last.row;
            const int64_t kb = int64_t{b.range.first.row} + b.range.last.row;
            return ka != kb ? ka < kb : before(a, b);
        });
        const std::size_t leaves = (items.size() + fan - 1) / fan;
        std::size_t slices = 1;
        // The smallest count whose square reaches the leaf count. For 1000 entries: 63 leaves, 8
        // slices, each holding 128 entries.
        while (slices * slices < leaves)
            ++slices;
        const std::size_t per_slice = slices * fan;
        for (std::size_t from = 0; from < items.size(); from += per_slice) {
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(from);
            const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), from + per_slice));
            std::sort(first, last, [](const item& a, const item& b) {
                const int64_t ka = int64_t{a.range.first.col} + a.range.last.col;
                const int64_t kb = int64_t{b.range.first.col} + b.range.last.col;
                return ka != kb ? ka < kb : before(a, b);
            });
        }
        layers.emplace_back();
        for (const item& i : items) {
            layers.back().push_back(i.range);
            slots.push_back(i.slot);
        }
        // Upper layers are added until at most fan nodes remain on top. 1000 entries give layers
        // of 1000, 63 and 4.
        while (layers.back().size() > fan) {
            const std::vector<range_t>& below = layers.back();
            std::vector<range_t> above;
            for (std::size_t at = 0; at < below.size(); at += fan) {
                range_t extent = below[at];
                for (std::size_t child = at + 1; child < std::min(below.size(), at + fan); ++child)
                    extent = joined(extent, below[child]);
                above.push_back(extent);
            }
            layers.push_back(std::move(above));
        }
    }

    std::size_t size() const { return slots.size(); }

    template <typename F>
    void visit(const range_t& range, std::size_t layer, std::size_t node, F& f) const
    {
        // A node whose extent misses the range prunes its whole subtree; nodes of layer 0 are the
        // entries themselves.
        if (!overlaps(layers[layer][node], range))
            return;
        if (layer == 0) {
            f(layers[0][node], slots[node]);
            return;
        }
        // The last group of children may be shorter than fan.
        const std::size_t end = std::min(layers[layer - 1].size(), (node + 1) * fan);
        for (std::size_t child = node * fan; child < end; ++child)
            visit(range, layer - 1, child, f);
    }

    template <typename F>
    void for_each_overlap(const range_t& range, F&& f) const
    {
        for (std::size_t node = 0; node < layers.back().size(); ++node)
            visit(range, layers.size() - 1, node, f);
    }

    void append_to(std::vector<item>& items, const std::vector<bool>& used) const
    {
        // Removed entries are dropped here, so merged or rebuilt trees no longer carry them.
        for (std::size_t at = 0; at < slots.size(); ++at)
            if (used[slots[at]])
                items.push_back({layers[0][at], slots[at]});
    }
};

range_index_core::range_index_core() = default;

// The source is left empty and usable.
range_index_core::range_index_core(range_index_core&& other) noexcept
    : m_pending_ranges(std::exchange(other.m_pending_ranges, {})),
      m_pending_slots(std::exchange(other.m_pending_slots, {})),
      m_trees(std::exchange(other.m_trees, {})),
      m_used(std::exchange(other.m_used, {})),
      m_free(std::exchange(other.m_free, {})),
      m_live(std::exchange(other.m_live, 0)),
      m_dead(std::exchange(other.m_dead, 0))
{
}

range_index_core& range_index_core::operator=(range_index_core&& other) noexcept
{
    // On a self-move, each member gets its own contents back, because std::exchange returns the
    // old value before the reset takes effect.
    m_pending_ranges = std::exchange(other.m_pending_ranges, {});
    m_pending_slots = std::exchange(other.m_pending_slots, {});
    m_trees = std::exchange(other.m_trees, {});
    m_used = std::exchange(other.m_used, {});
    m_free = std::exchange(other.m_free, {});
    m_live = std::exchange(other.m_live, 0);
    m_dead = std::exchange(other.m_dead, 0);
    return *this;
}

range_index_core::~range_index_core() = default;

std::size_t range_index_core::insert(const range_t& range)
{
    const std::size_t slot = next_slot();
    // Slot numbers come from the free list only after a rebuild; otherwise the next slot is the
    // one just past the end of m_used.
    if (slot == m_used.size())
        m_used.push_back(false);
    m_pending_ranges.push_back(ordered(range));
    m_pending_slots.push_back(slot);
    m_used[slot] = true;
    if (!m_free.empty())
        m_free.pop_back();
    ++m_live;
    if (m_pending_slots.size() >= pending_capacity)
        carry_pending();
    return slot;
}

// Packs the waiting entries with every tree of the first sizes into the first tree place free.
void range_index_core::carry_pending()
{
    std::vector<item> carried;
    for (std::size_t at = 0; at < m_pending_slots.size(); ++at)
        carried.push_back({m_pending_ranges[at], m_pending_slots[at]});
    m_pending_ranges.clear();
    m_pending_slots.clear();
    std::size_t place = 0;
    // This works like a binary counter carry. With places 0 and 1 holding 32 and 64 entries, 32
    // pending entries absorb both, reach 128, and land in place 2, since 128 ≤ 32 << 2.
    for (; place < m_trees.size() && (m_trees[place] || carried.size() > pending_capacity << place); ++place) {
        if (m_trees[place]) {
            m_trees[place]->append_to(carried, m_used);
            m_trees[place].reset();
        }
    }
    // No empty tree is ever stored.
    if (carried.empty())
        return;
    while (carried.size() > pending_capacity << place)
        ++place;
    if (place >= m_trees.size())
        m_trees.resize(place + 1);
    m_trees[place] = std::make_unique<tree>(std::move(carried));
}

void range_index_core::remove(std::size_t slot)
{
    m_used[slot] = false;
    --m_live;
    ++m_dead;
    // Rebuilding only once removals reach 64 and also match the live count keeps the cost of
    // repacking spread over many removals. Live 100 with dead 64 waits; dead 100 rebuilds.
    if (m_dead >= 64 && m_dead >= m_live)
        rebuild();
}

void range_index_core::assign(const std::vector<range_t>& ranges)
{
    m_pending_ranges.clear();
    m_pending_slots.clear();
    m_trees.clear();
    // Slots 0 to n−1 are all in use and none are free. Fewer than 32 ranges stay pending; 100
    // ranges are packed at once into place 2.
    m_used.assign(ranges.size(), true);
    m_free.clear();
    m_live = ranges.size();
    m_dead = 0;
    for (std::size_t slot = 0; slot < ranges.size(); ++slot) {
        m_pending_ranges.push_back(ordered(ranges[slot]));
        m_pending_slots.push_back(slot);
    }
    if (m_pending_slots.size() >= pending_capacity)
        carry_pending();
}

void range_index_core::search(const range_t& range, bool overlap, visitor visit_entry, void* f) const
{
    if (m_live == 0)
        return;
    const range_t wanted = ordered(range);
    std::vector<item> found;
    const auto take = [&](const range_t& entry, std::size_t slot) {
        // Removed entries are skipped here; for exact matches, the ordered extent must equal the
        // ordered query.
        if (m_used[slot] && (overlap || entry == wanted))
            found.push_back({entry, slot});
    };
    for (std::size_t at = 0; at < m_pending_slots.size(); ++at)
        if (overlaps(m_pending_ranges[at], wanted))
            take(m_pending_ranges[at], m_pending_slots[at]);
    for (const auto& t : m_trees)
        if (t)
            t->for_each_overlap(wanted, take);
    // Hits are sorted, so the visiting order does not depend on whether an entry was pending or
    // packed.
    std::sort(found.begin(), found.end(), before);
    for (const item& hit : found)
        if (!visit_entry(f, hit.range, hit.slot))
            return;
}

void range_index_core::rebuild()
{
    std::vector<item> live;
    for (std::size_t at = 0; at < m_pending_slots.size(); ++at)
        if (m_used[m_pending_slots[at]])
            live.push_back({m_pending_ranges[at], m_pending_slots[at]});
    for (const auto& t : m_trees)
        if (t)
            t->append_to(live, m_used);
    m_pending_ranges.clear();
    m_pending_slots.clear();
    m_trees.clear();
    for (const item& i : live) {
        m_pending_ranges.push_back(i.range);
        m_pending_slots.push_back(i.slot);
    }
    // Even fewer than 32 survivors are packed, leaving at most one tree and an empty pending list.
    if (!live.empty())
        carry_pending();
    std::vector<std::size_t> free;
    // Free slots are stored in descending order, so back() is the lowest. With free slots 2, 5 and
    // 7, m_free is {7, 5, 2} and the next insert gets 2.
    for (std::size_t slot = m_used.size(); slot-- > 0;)
        if (!m_used[slot])
            free.push_back(slot);
    m_free = std::move(free);
    m_dead = 0;
}

} // namespace xq::mta
