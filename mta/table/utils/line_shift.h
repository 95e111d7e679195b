#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "mta/table/utils/rc_hw.h"
#include "mta/table/utils/segment_array.h"

namespace xq::mta {

// Moving values that follow lines (rows or columns) when lines are inserted or deleted: the
// lines before keep_below stay, the lines from moved_from on move by delta, and every other
// line falls back to the default. Insertion is (pos, pos, count), deletion of first..last is
// (first, last + 1, -(last - first + 1)); lines pushed past the end are lost.

// Calls write(first, last) for the parts of the run first..last that exist after the move.
template <typename K, typename F>
void for_each_moved_part(K first, K last, K keep_below, K moved_from, K delta, F write)
{
    if (first < keep_below)
        write(first, std::min<K>(last, keep_below - 1));
    if (last >= moved_from)
        write(std::max(first, moved_from) + delta, last + delta);
}

template <typename K, typename T>
segment_array<K, T> moved_lines(const segment_array<K, T>& lines, K keep_below, K moved_from, K delta)
{
    segment_array<K, T> moved(lines.min_key(), lines.max_key(), lines.default_value());
    const auto& runs = lines.elements();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].value == lines.default_value())
            continue;
        const K last = i + 1 < runs.size() ? runs[i + 1].start - 1 : lines.max_key();
        for_each_moved_part(runs[i].start, last, keep_below, moved_from, delta, [&](K lo, K hi) {
            if (lo <= lines.max_key())
                moved.set_value(lo, std::min(hi, lines.max_key()), runs[i].value);
        });
    }
    return moved;
}

// The same for custom sizes; lines without a size of their own stay without one.
template <typename K, typename V>
void move_sizes(rc_hw<K, V>& sizes, K keep_below, K moved_from, K delta)
{
    struct run_t {
        K first;
        K last;
        V size;
    };
    const auto& tree = sizes.tree();
    const K last_key = tree.max_key() - 1;
    std::vector<run_t> runs;
    for (auto it = tree.begin(); it != tree.end() && it->first <= last_key; ++it) {
        if (it->second == rc_hw<K, V>::no_size)
            continue;
        const K end = std::next(it)->first - 1;
        for_each_moved_part(it->first, end, keep_below, moved_from, delta, [&](K lo, K hi) {
            if (lo <= last_key)
                runs.push_back({lo, std::min(hi, last_key), it->second});
        });
    }
    sizes.set_value(tree.min_key(), last_key, rc_hw<K, V>::no_size);
    for (const run_t& run : runs)
        sizes.set_value(run.first, run.last, run.size);
}

} // namespace xq::mta
