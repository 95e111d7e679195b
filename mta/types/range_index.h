#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/include/range.h"
#include "mta/types/range_index_core.h"

namespace xq::mta {

// A spatial index of values by cell rectangle of one table; see range_index_core for how entries
// are stored and removed. The values live here, one per slot of the core.
template<typename T>
class range_index {
public:
    void insert(const range_t& range, T value)
    {
        // The value goes first: should the core fail, its slot is given out again next time.
        const std::size_t slot = m_core.next_slot();
        if (slot >= m_values.size())
            m_values.resize(slot + 1);
        m_values[slot].emplace(std::move(value));
        m_core.insert(range);
    }

    // Replaces every entry by the ones given, in one pass.
    void assign(std::vector<std::pair<range_t, T>> entries)
    {
        std::vector<range_t> ranges;
        ranges.reserve(entries.size());
        m_values.clear();
        m_values.reserve(entries.size());
        for (auto& [range, value] : entries) {
            ranges.push_back(range);
            m_values.emplace_back(std::move(value));
        }
        m_core.assign(ranges);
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
        std::optional<std::size_t> hit;
        m_core.for_each_match(range, [this, &accept, &hit](std::size_t slot) {
            if (!accept(*m_values[slot]))
                return true;
            hit = slot;
            return false;
        });
        if (!hit)
            return false;
        m_values[*hit].reset();
        m_core.remove(*hit);
        return true;
    }

    bool empty() const { return m_core.size() == 0; }
    std::size_t size() const { return m_core.size(); }

private:
    template<typename Self>
    static std::conditional_t<std::is_const_v<Self>, const T*, T*> find_(Self& self, const range_t& range)
    {
        std::conditional_t<std::is_const_v<Self>, const T*, T*> found = nullptr;
        if (self.m_core.size() == 0)
            return found;
        self.m_core.for_each_match(range, [&self, &found](std::size_t slot) {
            found = &*self.m_values[slot];
            return false;
        });
        return found;
    }

    template<typename Self, typename F>
    static void for_each_overlap_(Self& self, const range_t& range, F& f)
    {
        // Most tables have no merges or table definitions: their per-cell checks end here.
        if (self.m_core.size() == 0)
            return;
        self.m_core.for_each_overlap(range, [&self, &f](const range_t& entry, std::size_t slot) {
            auto& value = *self.m_values[slot];
            if constexpr (std::is_invocable_v<F&, const range_t&, decltype(value)>)
                f(entry, value);
            else
                f(value);
        });
    }

    range_index_core m_core;
    std::vector<std::optional<T>> m_values;
};

} // namespace xq::mta
