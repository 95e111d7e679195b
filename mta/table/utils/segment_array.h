#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace xq {

// One value for every key of the closed range [min, max], kept as runs of equal
// values: each element names the first key of its run.
template <typename K, typename T>
class segment_array {
public:
    struct element_t {
        K start;
        T value;
    };
    using container_type = std::vector<element_t>;
    using const_iterator = typename container_type::const_iterator;

    segment_array(K min, K max, T default_value)
        : m_min(min), m_max(max), m_default(std::move(default_value)), m_elements{{min, m_default}}
    {
    }

    K min_key() const { return m_min; }
    K max_key() const { return m_max; }
    const T& default_value() const { return m_default; }
    const container_type& elements() const { return m_elements; }
    std::size_t size() const { return m_elements.size(); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }

    // Index of the element whose run holds the key, -1 outside [min, max].
    std::ptrdiff_t search(K key) const
    {
        if (key < m_min || key > m_max)
            return -1;
        auto it = std::upper_bound(m_elements.begin(), m_elements.end(), key,
                                   [](K k, const element_t& e) { return k < e.start; });
        return (it - m_elements.begin()) - 1;
    }

    // Gives the value to the keys first..last (clamped to [min, max]); returns the index of
    // the element that now holds the first written key, or size() when nothing was written.
    std::size_t set_value(K first, K last, const T& value)
    {
        if (last < first)
            std::swap(first, last);
        if (first > m_max || last < m_min)
            return m_elements.size();
        const K lo = std::max(first, m_min);
        const K hi = std::min(last, m_max);
        const std::size_t holder = write_left_edge(lo, value);
        write_right_edge(holder, lo, hi, value);
        return holder;
    }

    // Calls f(from, to, value) for each run crossing the keys first..last (clamped to [min, max]),
    // cut to them, left to right.
    template <typename F>
    void for_each_run(K first, K last, F f) const
    {
        const K lo = std::max(first, m_min);
        const K hi = std::min(last, m_max);
        if (lo > hi)
            return;
        for (auto at = static_cast<std::size_t>(search(lo)); at < m_elements.size() && m_elements[at].start <= hi; ++at)
            f(std::max(lo, m_elements[at].start), std::min(hi, end_of(at)), m_elements[at].value);
    }

    // The same for every run.
    template <typename F>
    void for_each_run(F f) const
    {
        for_each_run(m_min, m_max, f);
    }

    // Gives each stretch of equal values among the keys first..last (clamped to [min, max]) the
    // value f(from, to, value), called left to right, and merges the runs that end up equal: the
    // cost is the runs of the span, not its keys.
    template <typename F>
    void map_runs(K first, K last, F f)
    {
        if (last < first)
            std::swap(first, last);
        if (first > m_max || last < m_min)
            return;
        const K lo = std::max(first, m_min);
        const K hi = std::min(last, m_max);
        const auto a = static_cast<std::size_t>(search(lo));
        const auto b = static_cast<std::size_t>(search(hi));
        container_type mapped;
        mapped.reserve(b - a + 3);
        const auto add = [&](K start, const T& value) {
            if (mapped.empty() || !(mapped.back().value == value))
                mapped.push_back({start, value});
        };
        if (a > 0)
            mapped.push_back(m_elements[a - 1]);
        if (m_elements[a].start < lo)
            add(m_elements[a].start, m_elements[a].value);
        for (std::size_t at = a; at <= b; ++at)
            add(std::max(lo, m_elements[at].start), f(std::max(lo, m_elements[at].start), std::min(hi, end_of(at)),
                                                      m_elements[at].value));
        if (hi < end_of(b))
            add(static_cast<K>(hi + 1), m_elements[b].value);
        if (b + 1 < m_elements.size())
            add(m_elements[b + 1].start, m_elements[b + 1].value);
        // Both neighbours were taken in so that equal runs join them; they are put back as they were.
        const std::size_t from = a > 0 ? a - 1 : a;
        const std::size_t to = std::min(b + 2, m_elements.size());
        if (mapped.size() == to - from) {
            std::copy(mapped.begin(), mapped.end(), m_elements.begin() + static_cast<std::ptrdiff_t>(from));
            return;
        }
        m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(from),
                         m_elements.begin() + static_cast<std::ptrdiff_t>(to));
        m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(from), mapped.begin(), mapped.end());
    }

    // Removes the keys first..last; the keys above move down and the top keys take the
    // default value. Runs that become neighbours are not merged.
    void remove(K first, K last)
    {
        if (last < first || first < m_min || last > m_max)
            return;
        const K count = last - first + 1;
        std::size_t lowered = static_cast<std::size_t>(search(first));
        // Gather the removed keys into the run of the first one.
        if (lowered + 1 < m_elements.size() && m_elements[lowered + 1].start <= last) {
            set_value(first, last, m_elements[lowered].value);
            lowered = static_cast<std::size_t>(search(first));
        }
        if (m_elements[lowered].start == first && end_of(lowered) == last) {
            if (m_elements.size() == 1) {
                m_elements.front().value = m_default;
                return;
            }
            m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(lowered));
        } else {
            ++lowered;
        }
        for (std::size_t i = lowered; i < m_elements.size(); ++i)
            m_elements[i].start -= count;
        if (!(m_elements.back().value == m_default))
            m_elements.push_back({static_cast<K>(m_max - count + 1), m_default});
    }

protected:
    // For arrays built on this one that move whole runs themselves (row insertion).
    container_type& elements_() { return m_elements; }

private:
    // Last key of the run of element i.
    K end_of(std::size_t i) const { return i + 1 < m_elements.size() ? m_elements[i + 1].start - 1 : m_max; }

    void insert_at(std::size_t i, K start, const T& value)
    {
        m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(i), element_t{start, value});
    }

    void erase_range(std::size_t from, std::size_t to)
    {
        if (from < to)
            m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(from),
                             m_elements.begin() + static_cast<std::ptrdiff_t>(to));
    }

    // Makes key lo start (or join) a run of the value; returns that run's index.
    std::size_t write_left_edge(K lo, const T& value)
    {
        const auto r = static_cast<std::size_t>(search(lo));
        const K r_end = end_of(r);
        if (m_elements[r].start < lo) {
            if (m_elements[r].value == value)
                return r;
            if (lo < r_end) {
                const T old = m_elements[r].value;
                m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(r) + 1,
                                  {element_t{lo, value}, element_t{static_cast<K>(lo + 1), old}});
                return r + 1;
            }
            if (r + 1 < m_elements.size() && m_elements[r + 1].value == value) {
                m_elements[r + 1].start = lo;
                return r + 1;
            }
            insert_at(r + 1, lo, value);
            return r + 1;
        }
        if (r > 0 && m_elements[r - 1].value == value)
            return r - 1;
        if (m_elements[r].value == value)
            return r;
        if (r_end == lo) {
            m_elements[r].value = value;
            if (r + 1 < m_elements.size() && m_elements[r + 1].value == value)
                m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(r) + 1);
            return r;
        }
        m_elements[r].start = lo + 1;
        insert_at(r, lo, value);
        return r;
    }

    // Ends the run at holder on key hi, dropping the runs it covers and absorbing an equal run after hi.
    void write_right_edge(std::size_t holder, K lo, K hi, const T& value)
    {
        const auto s = static_cast<std::size_t>(search(hi));
        const K s_end = end_of(s);
        if (m_elements[s].value == value) {
            if (lo != hi)
                erase_range(holder + 1, s + 1);
        } else if (hi < s_end) {
            m_elements[s].start = hi + 1;
            erase_range(holder + 1, s);
        } else {
            std::size_t stop = s + 1;
            if (stop < m_elements.size() && m_elements[stop].value == value)
                ++stop;
            erase_range(holder + 1, stop);
        }
    }

    K m_min;
    K m_max;
    T m_default;
    container_type m_elements;
};

} // namespace xq
