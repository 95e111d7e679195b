/*
 * Keeps, per table, a spatial index from each referenced extent to the counted formula ranges that
 * depend on it, plus a counted set of volatile ranges, all behind one mutex in impl. add and
 * remove update one entry in every table the referenced range spans, while assign sorts a whole
 * list into per-table groups and rebuilds each index in bulk. Both queries start from the changed
 * and volatile ranges and walk breadth first through get_affected_cell_ranges, which gathers the
 * dependents of every entry overlapping a range. The sorting query also records each dependency it
 * meets as a graph edge and returns the graph's topological order.
 */
#include "mta/formula/cell_tracker.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "mta/formula/range_graph.h"
#include "mta/types/range_index.h"

namespace xq::mta {

namespace {

// How often each range was added; a range leaves when its count drops to 0.
using counted_ranges = std::unordered_map<range_t, uint32_t, range_t::hash>;

void count_in(counted_ranges& ranges, const range_t& range)
{
    // operator[] inserts a missing range with 0, so its first add leaves a count of 1.
    ++ranges[range];
}

// True when the range was there.
bool count_out(counted_ranges& ranges, const range_t& range)
{
    const auto it = ranges.find(range);
    if (it == ranges.end())
        return false;
    // Two adds need two removes: after the first the count is 1 and the range stays.
    if (--it->second == 0)
        ranges.erase(it);
    return true;
}

// The ranges depending on one referenced extent, each with how often it was added. Most
// extents have a single dependent, kept in place; only further ones take a hash map.
class dependents {
public:
    // A range is kept in one place only. When the slot is free (count 0) but the range already
    // sits in m_more, it goes on being counted there. For example, add A, add B (B goes to
    // m_more), remove A, then add B again: B now counts 2 in m_more, and for_each still reports it
    // once.
    void add(const range_t& range)
    {
        if (m_count > 0 && m_first == range) {
            ++m_count;
        } else if (m_count == 0 && !(m_more && m_more->contains(range))) {
            m_first = range;
            m_count = 1;
        } else {
            if (!m_more)
                m_more = std::make_unique<counted_ranges>();
            count_in(*m_more, range);
        }
    }

    // True when the range was there.
    bool remove(const range_t& range)
    {
        // m_first is not cleared when its count reaches 0. m_count == 0 alone marks the slot free
        // for add, for_each and empty.
        if (m_count > 0 && m_first == range) {
            --m_count;
            return true;
        }
        if (!m_more || !count_out(*m_more, range))
            return false;
        // Dropping the map once it is empty lets empty() test m_more for null.
        if (m_more->empty())
            m_more.reset();
        return true;
    }

    bool empty() const { return m_count == 0 && !m_more; }

    template <typename F>
    void for_each(F&& f) const
    {
        if (m_count > 0)
            f(m_first);
        if (m_more)
            for (const auto& entry : *m_more)
                f(entry.first);
    }

private:
    // Meaningful only while m_count > 0.
    range_t m_first;
    uint32_t m_count = 0;
    // Null until a second distinct range arrives; reset again once it empties.
    std::unique_ptr<counted_ranges> m_more;
};

} // namespace

class cell_tracker::impl {
public:
    using rtree = range_index<dependents>;

    // Guards index and volatiles. Every public operation takes it, the queries included, and the
    // helpers below assume it is held.
    mutable std::mutex mutex;
    // Per table: one entry per referenced extent, holding the ranges that depend on it.
    std::unordered_map<int32_t, rtree> index;
    // Counted like dependents, so one remove_volatile undoes one add_volatile; empty() ignores
    // them.
    counted_ranges volatiles;

    // The direct dependents of a range: those of every entry overlapping it.
    range_set_t get_affected_cell_ranges(const range_t& range) const
    {
        range_set_t result;
        // Only the tree of the range's first table is searched. A table without entries yields an
        // empty set.
        const auto tree = index.find(range.first.table_id);
        if (tree == index.end())
            return result;
        // A dependent shared by several overlapping entries is listed once, since result is a set.
        tree->second.for_each_overlap(range, [&](const dependents& entry) {
            entry.for_each([&](const range_t& dependent) { result.insert(dependent); });
        });
        return result;
    }

    range_set_t volatile_ranges() const
    {
        range_set_t result;
        for (const auto& entry : volatiles)
            result.insert(entry.first);
        return result;
    }
};

namespace {

// what is a literal prefix, and the message ends with the offending range's text.
void check_dependent(const range_t& dependent, const char* what)
{
    if (dependent.first.table_id != dependent.last.table_id)
        throw std::invalid_argument(what + dependent.to_string());
}

} // namespace

cell_tracker::cell_tracker() : m_impl(std::make_unique<impl>()) {}

cell_tracker::~cell_tracker() = default;

void cell_tracker::add(const range_t& dependent, const range_t& referenced)
{
    check_dependent(dependent, "cell_tracker_t::add: invalid formula range: ");
    std::lock_guard lock(m_impl->mutex);
    // 64-bit so that a range ending at the largest table id still ends the loop.
    for (int64_t table = referenced.first.table_id; table <= referenced.last.table_id; ++table) {
        // operator[] creates the table's tree on first use. remove never deletes a tree, so a
        // table once referenced keeps one, possibly empty.
        impl::rtree& tree = m_impl->index[static_cast<int32_t>(table)];
        // The full referenced range is stored in each table it spans. A range over tables 2 to 4
        // therefore makes or updates three entries, one per tree.
        if (dependents* found = tree.find(referenced)) {
            found->add(dependent);
        } else {
            dependents fresh;
            fresh.add(dependent);
            tree.insert(referenced, std::move(fresh));
        }
    }
}

// A pair never added, or a table without the entry, is passed over silently; entry->remove's
// answer is not needed.
void cell_tracker::remove(const range_t& referenced, const range_t& dependent)
{
    check_dependent(dependent, "cell_tracker_t::remove: invalid source range: src=");
    std::lock_guard lock(m_impl->mutex);
    for (int64_t table = referenced.first.table_id; table <= referenced.last.table_id; ++table) {
        const auto tree = m_impl->index.find(static_cast<int32_t>(table));
        if (tree == m_impl->index.end())
            continue;
        dependents* entry = tree->second.find(referenced);
        if (!entry)
            continue;
        entry->remove(dependent);
        if (entry->empty())
            tree->second.erase(referenced, [](const dependents& left) { return left.empty(); });
    }
}

void cell_tracker::assign(const std::vector<std::pair<range_t, range_t>>& dependencies,
                          const std::vector<range_t>& volatiles)
{
    // Sorted by table and referenced extent (its rows and columns, as the trees match them),
    // then by place in the list given, the pairs of one extent lie together in that order.
    struct entry {
        int32_t table;
        const range_t* referenced;
        const range_t* dependent;
        // Index in sorted at push time, so it follows the list as given; it breaks ties in the
        // sort.
        std::size_t at;
    };
    std::vector<entry> sorted;
    sorted.reserve(dependencies.size());
    for (const auto& [dependent, referenced] : dependencies)
        for (int64_t table = referenced.first.table_id; table <= referenced.last.table_id; ++table)
            sorted.push_back({static_cast<int32_t>(table), &referenced, &dependent, sorted.size()});
    // Corners are normalised, so rows 5..2 key the same as rows 2..5 and both share one entry,
    // stored under the corners given first.
    const auto key = [](const entry& e) {
        const range_t& r = *e.referenced;
        return std::tuple(e.table, std::min(r.first.row, r.last.row), std::min(r.first.col, r.last.col),
                          std::max(r.first.row, r.last.row), std::max(r.first.col, r.last.col));
    };
    // Ties sort by at, which keeps equal extents in list order. Each group's first dependent is
    // therefore the first given, and it lands in the single slot.
    std::ranges::sort(sorted, {}, [&key](const entry& e) { return std::tuple(key(e), e.at); });
    std::map<int32_t, std::vector<std::pair<range_t, dependents>>> tables;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        std::vector<std::pair<range_t, dependents>>& into = tables[sorted[i].table];
        // The key starts with the table, so a change of table always opens a new entry;
        // into.back() is then this table's current group.
        if (i == 0 || key(sorted[i - 1]) != key(sorted[i]))
            into.emplace_back(*sorted[i].referenced, dependents{});
        into.back().second.add(*sorted[i].dependent);
    }
    // Everything above runs without the lock. It is held only while the new index and volatiles
    // replace the old ones.
    std::lock_guard lock(m_impl->mutex);
    // Clearing first drops tables that are absent from the new list.
    m_impl->index.clear();
    for (auto& [table, entries] : tables)
        m_impl->index[table].assign(std::move(entries));
    m_impl->volatiles.clear();
    for (const range_t& range : volatiles)
        count_in(m_impl->volatiles, range);
}

void cell_tracker::add_volatile(const range_t& range)
{
    std::lock_guard lock(m_impl->mutex);
    count_in(m_impl->volatiles, range);
}

void cell_tracker::remove_volatile(const range_t& range)
{
    std::lock_guard lock(m_impl->mutex);
    count_out(m_impl->volatiles, range);
}

bool cell_tracker::empty() const
{
    std::lock_guard lock(m_impl->mutex);
    // A tree emptied through remove stays in index, so each tree must be checked.
    for (const auto& [table, tree] : m_impl->index)
        if (!tree.empty())
            return false;
    return true;
}

range_set_t cell_tracker::query_dirty_cells(const range_set_t& changed) const
{
    std::lock_guard lock(m_impl->mutex);
    // Volatile ranges start in the answer and are walked too, so their dependents become dirty. A
    // changed range joins the answer only when it is volatile or a dependent.
    range_set_t dirty = m_impl->volatile_ranges();
    range_set_t current = changed;
    current.insert(dirty.begin(), dirty.end());
    // Each range enters the answer once, so the walk ends also on cyclic dependencies.
    while (!current.empty()) {
        range_set_t next;
        for (const range_t& range : current)
            for (const range_t& dependent : m_impl->get_affected_cell_ranges(range))
                if (dirty.insert(dependent).second)
                    next.insert(dependent);
        current = std::move(next);
    }
    return dirty;
}

range_set_t cell_tracker::query_dirty_cells(const range_t& changed) const
{
    return query_dirty_cells(range_set_t{changed});
}

std::vector<range_t> cell_tracker::query_and_sort_dirty_cells(const range_set_t& changed,
                                                              const range_set_t* further) const
{
    std::lock_guard lock(m_impl->mutex);
    range_set_t dirty;
    range_set_t current;
    // The changed ranges themselves are neither dirty nor graph vertices; only their direct
    // dependents seed the walk.
    for (const range_t& range : changed)
        for (const range_t& dependent : m_impl->get_affected_cell_ranges(range))
            if (dirty.insert(dependent).second)
                current.insert(dependent);
    range_set_t extra = m_impl->volatile_ranges();
    // further may be null, as the single-range overload passes it.
    if (further)
        extra.insert(further->begin(), further->end());
    current.insert(extra.begin(), extra.end());
    dirty.insert(extra.begin(), extra.end());

    // Every dirty range is current in exactly one pass, so every dependency between two
    // dirty ranges becomes an edge.
    graph::graph_t<range_t, range_t::hash> order;
    while (!current.empty()) {
        range_set_t next;
        for (const range_t& range : current) {
            order.add_vertex(range);
            for (const range_t& dependent : m_impl->get_affected_cell_ranges(range)) {
                order.add_vertex(dependent);
                // The edge joins the dependent to the range it depends on. It is added even when
                // the dependent is already dirty, so a range reached from two ranges gets both
                // edges.
                order.add_edge(dependent, range);
                if (dirty.insert(dependent).second)
                    next.insert(dependent);
            }
        }
        current = std::move(next);
    }
    std::vector<range_t> result;
    // Covers every vertex added: the seeds, the volatile and further ranges, and every dependent
    // reached.
    order.topological_sort(result);
    return result;
}

std::vector<range_t> cell_tracker::query_and_sort_dirty_cells(const range_t& changed) const
{
    return query_and_sort_dirty_cells(range_set_t{changed}, nullptr);
}

} // namespace xq::mta
