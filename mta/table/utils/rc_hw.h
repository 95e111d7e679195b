#pragma once

#include <algorithm>
#include <limits>
#include <optional>

#include "common/include/general_error.h"
#include "mta/table/utils/flat_segment_tree.h"

namespace xq::mta {

// Row heights or column widths: a size per key, kept as segments of equal size.
// The largest value as a size means "no size of its own": the caller's default applies.
template <typename K, typename V>
class rc_hw {
public:
    using tree_type = dsst::flat_segment_tree<K, V>;
    static constexpr V no_size = std::numeric_limits<V>::max();

    // Where an offset along the keys lands: the key whose extent holds it, the sum of the
    // sizes before that key, the offset minus that sum, and the key's own size.
    struct traversal_t {
        K index;
        V accumulated;
        V remainder;
        V size;
    };

    rc_hw(K first_key, K last_key) : m_tree(first_key, last_key + 1, no_size) {}

    // A copy starts with no search position and no traversal cursor of its own.
    rc_hw(const rc_hw& other) : m_tree(other.m_tree) {}
    rc_hw(rc_hw&& other) noexcept : m_tree(std::move(other.m_tree)) {}
    rc_hw& operator=(const rc_hw&) = delete;
    rc_hw& operator=(rc_hw&&) = delete;
    virtual ~rc_hw() = default;

    const tree_type& tree() const { return m_tree; }

    // Gives the size to the keys first..last, clipped to the range.
    void set_value(K first, K last, V size)
    {
        if (last < first)
            return;
        m_cursor_default.reset();
        const K end = last >= m_tree.max_key() - 1 ? m_tree.max_key() : last + 1;
        m_pos = m_tree.insert(m_pos, first, end, size).first;
    }

    // Sum of the sizes of the keys first..last; saturates at the largest value.
    V get_sum_value(const V& default_size, K first, K last)
    {
        if (first < m_tree.min_key() || first >= m_tree.max_key() || last >= m_tree.max_key()
            || last < m_tree.min_key())
            throw general_error("Key out of range.");
        if (first > last)
            return 0;
        if (!m_tree.is_tree_valid())
            m_tree.build_tree();
        V ignored;
        auto it = m_tree.search_tree(first, ignored).first;
        V sum = 0;
        while (it->first <= last) {
            auto next = std::next(it);
            const V count = static_cast<V>(std::min<K>(next->first - 1, last)) - std::max(it->first, first) + 1;
            sum = add(sum, multiply(count, size_of(it->second, default_size)));
            it = next;
        }
        return sum;
    }

    // Locates the absolute value of the offset along the keys. The cursor of the last call is
    // kept, so that nearby offsets walk only the segments in between.
    traversal_t traversed(const V& default_size, V offset)
    {
        const V x = offset >= 0 ? offset : (offset == std::numeric_limits<V>::min() ? no_size : -offset);
        const K first = m_tree.min_key();
        const K last = m_tree.max_key() - 1;
        if (m_cursor_default != default_size) {
            m_cursor_default = default_size;
            m_cursor_index = first;
            m_cursor_accumulated = 0;
            m_pos = m_tree.begin();
        }
        auto leaf = m_pos;
        K index = m_cursor_index;
        V acc = m_cursor_accumulated;
        while (acc > x && index > first) {
            if (index == leaf->first)
                --leaf;
            const V size = size_of(leaf->second, default_size);
            V back = index - leaf->first;
            if (size > 0)
                back = std::min(back, (acc - x - 1) / size + 1);
            index -= static_cast<K>(back);
            acc = subtract(acc, multiply(back, size));
        }
        while (index < last) {
            const K segment_end = std::next(leaf)->first;
            const V size = size_of(leaf->second, default_size);
            V pass = std::min(segment_end, last) - index;
            if (size > 0)
                pass = std::min(pass, subtract(x, acc) / size);
            if (pass == 0)
                break;
            index += static_cast<K>(pass);
            acc = add(acc, multiply(pass, size));
            if (index == segment_end)
                ++leaf;
        }
        m_cursor_index = index;
        m_cursor_accumulated = acc;
        m_pos = leaf;
        return {index, acc, subtract(x, acc), size_of(leaf->second, default_size)};
    }

private:
    static V size_of(V stored, V default_size) { return stored == no_size ? default_size : stored; }

    static V saturated(bool negative)
    {
        return negative ? std::numeric_limits<V>::min() : std::numeric_limits<V>::max();
    }

    static V add(V a, V b)
    {
        V r;
        return __builtin_add_overflow(a, b, &r) ? saturated(b < 0) : r;
    }

    static V subtract(V a, V b)
    {
        V r;
        return __builtin_sub_overflow(a, b, &r) ? saturated(b > 0) : r;
    }

    static V multiply(V a, V b)
    {
        V r;
        return __builtin_mul_overflow(a, b, &r) ? saturated((a < 0) != (b < 0)) : r;
    }

    tree_type m_tree;
    typename tree_type::const_iterator m_pos;
    K m_cursor_index = 0;
    V m_cursor_accumulated = 0;
    // The default size the cursor was walked with; none while the cursor is unset.
    std::optional<V> m_cursor_default;
};

extern template class rc_hw<int, long>;

} // namespace xq::mta
