#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/include/range.h"

namespace xq::mta {

// The spatial half of range_index, compiled once. It indexes cell rectangles of one table (rows,
// then columns, closed on both ends; a reversed range as its ordered form) and gives each entry a
// slot number under which the caller keeps the entry's value.
//
// New entries wait in a short list; when it fills, it joins the packed trees of doubling sizes
// the way a binary counter carries, each tree packed afresh from its entries sorted by position.
// So an insertion costs the same whatever order the entries come in, and a search visits one
// small list and a logarithmic number of trees. A removed entry is marked empty and skipped, and
// once the empty ones outnumber the others everything is packed afresh from the rest; only then
// are the empty slots given out again. Searches list the entries by first row, first column,
// last row, last column, then slot.
class range_index_core {
public:
    range_index_core();
    range_index_core(range_index_core&&) noexcept;
    range_index_core& operator=(range_index_core&&) noexcept;
    ~range_index_core();

    // The slot the next insert will give.
    std::size_t next_slot() const { return m_free.empty() ? m_used.size() : m_free.back(); }
    // Adds an entry under next_slot() and returns that slot.
    std::size_t insert(const range_t& range);
    // Marks the slot's entry empty.
    void remove(std::size_t slot);
    // Replaces every entry by the ranges given, the i-th under slot i.
    void assign(const std::vector<range_t>& ranges);

    std::size_t size() const { return m_live; }

    // Calls f(slot) for the entries with exactly the range's extent until f returns false.
    template<typename F>
    void for_each_match(const range_t& range, F&& f) const
    {
        search(range, false, &visit<F, false>, const_cast<void*>(static_cast<const void*>(&f)));
    }

    // Calls f(range, slot), with the entry's range ordered and table id 0, for every entry
    // overlapping the range.
    template<typename F>
    void for_each_overlap(const range_t& range, F&& f) const
    {
        search(range, true, &visit<F, true>, const_cast<void*>(static_cast<const void*>(&f)));
    }

private:
    // Gets each entry found; returns false to end the search.
    using visitor = bool (*)(void* f, const range_t& entry, std::size_t slot);

    template<typename F, bool overlap>
    static bool visit(void* f, const range_t& entry, std::size_t slot)
    {
        auto& call = *static_cast<std::remove_reference_t<F>*>(f);
        if constexpr (overlap) {
            call(entry, slot);
            return true;
        }
        else {
            return call(slot);
        }
    }

    void search(const range_t& range, bool overlap, visitor visit_entry, void* f) const;
    void rebuild();
    void carry_pending();

    struct tree;
    std::vector<range_t> m_pending_ranges;
    std::vector<std::size_t> m_pending_slots;
    // m_trees[i] is empty or packs about pending capacity * 2^i entries.
    std::vector<std::unique_ptr<tree>> m_trees;
    std::vector<bool> m_used;
    std::vector<std::size_t> m_free;
    std::size_t m_live = 0;
    std::size_t m_dead = 0;
};

} // namespace xq::mta
