#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include <mdds/rtree.hpp>

#include "common/include/range.h"

namespace xq::mta {

// A spatial index over cell rectangles of one table: rows in the first dimension, columns in
// the second, closed on both ends. Keys are 64-bit because the index multiplies extents into
// areas, which overflow 32 bits for large ranges.
template<typename T>
using range_rtree = mdds::rtree<int64_t, T>;

// The rectangle a range covers, with its corners ordered so that reversed ranges index and
// compare like their ordered form.
template<typename T>
typename range_rtree<T>::extent_type extent_of(const range_t& range)
{
    using point = typename range_rtree<T>::point_type;
    const int64_t rows[] = {range.first.row, range.last.row};
    const int64_t cols[] = {range.first.col, range.last.col};
    return {point({std::min(rows[0], rows[1]), std::min(cols[0], cols[1])}),
            point({std::max(rows[0], rows[1]), std::max(cols[0], cols[1])})};
}

// A range_rtree whose entries are never erased from the tree: the block library's erase
// corrupts trees of a few thousand entries. A removed entry is emptied and skipped, and once
// the empty ones outnumber the others the tree is built afresh from the rest. Searches list the
// entries in the tree's order.
template<typename T>
class range_index {
public:
    using tree_type = range_rtree<std::optional<T>>;

    void insert(const range_t& range, T value)
    {
        m_tree.insert(extent_of<std::optional<T>>(range), std::optional<T>(std::move(value)));
        ++m_live;
    }

    // The first entry with exactly the range's extent, or null; valid until the next change.
    T* find(const range_t& range) { return find_(*this, range); }
    const T* find(const range_t& range) const { return find_(*this, range); }

    // Calls f(value), or f(range, value) with the entry's range ordered and table id 0, for
    // every entry overlapping the range.
    template<typename F>
    void for_each_overlap(const range_t& range, F&& f) const
    {
        for_each_overlap_(*this, range, f);
    }
    template<typename F>
    void for_each_overlap(const range_t& range, F&& f)
    {
        for_each_overlap_(*this, range, f);
    }

    // Removes the first entry with exactly the range's extent that the predicate accepts.
    template<typename P>
    bool erase(const range_t& range, P&& accept)
    {
        for (std::optional<T>& slot : m_tree.search(extent_of<std::optional<T>>(range), tree_type::search_type::match)) {
            if (slot && accept(*slot)) {
                slot.reset();
                --m_live;
                ++m_dead;
                compact();
                return true;
            }
        }
        return false;
    }

    bool empty() const { return m_live == 0; }
    std::size_t size() const { return m_live; }

private:
    template<typename Self>
    static std::conditional_t<std::is_const_v<Self>, const T*, T*> find_(Self& self, const range_t& range)
    {
        if (self.m_live == 0)
            return nullptr;
        for (auto& slot : self.m_tree.search(extent_of<std::optional<T>>(range), tree_type::search_type::match))
            if (slot)
                return &*slot;
        return nullptr;
    }

    template<typename Self, typename F>
    static void for_each_overlap_(Self& self, const range_t& range, F& f)
    {
        // Most tables have no merges or table definitions: their per-cell checks end here.
        if (self.m_live == 0)
            return;
        auto found = self.m_tree.search(extent_of<std::optional<T>>(range), tree_type::search_type::overlap);
        for (auto it = found.begin(); it != found.end(); ++it) {
            if (!*it)
                continue;
            if constexpr (std::is_invocable_v<F&, const range_t&, decltype(**it)>) {
                const auto& e = it.extent();
                f(range_t(static_cast<int32_t>(e.start.d[0]), static_cast<int32_t>(e.start.d[1]),
                          static_cast<int32_t>(e.end.d[0]), static_cast<int32_t>(e.end.d[1])),
                  **it);
            }
            else {
                f(**it);
            }
        }
    }

    void compact()
    {
        if (m_dead < 64 || m_dead < m_live)
            return;
        tree_type fresh;
        if (m_live != 0) {
            auto all = m_tree.search(m_tree.extent(), tree_type::search_type::overlap);
            for (auto it = all.begin(); it != all.end(); ++it)
                if (*it)
                    fresh.insert(it.extent(), std::move(*it));
        }
        m_tree = std::move(fresh);
        m_dead = 0;
    }

    tree_type m_tree;
    std::size_t m_live = 0;
    std::size_t m_dead = 0;
};

} // namespace xq::mta
