#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "mta/table/utils/segment_array.h"

namespace xq {

// Gives every key of first..last (clamped to the array's keys) the value change(its value), run
// by run, so a long block costs its runs only.
template <typename K, typename T, class Change>
void rewrite_runs(segment_array<K, T>& array, K first, K last, Change change)
{
    if (last < first)
        std::swap(first, last);
    if (array.elements().empty() || first > array.max_key() || last < array.min_key())
        return;
    first = std::max(first, array.min_key());
    last = std::min(last, array.max_key());
    // Each piece runs to the start of the next, the last one to `last`.
    std::vector<typename segment_array<K, T>::element_t> pieces;
    const auto& runs = array.elements();
    for (auto i = static_cast<std::size_t>(array.search(first)); i < runs.size() && runs[i].start <= last; ++i)
        pieces.push_back({std::max(runs[i].start, first), change(runs[i].value)});
    for (std::size_t i = 0; i < pieces.size(); ++i)
        array.set_value(pieces[i].start, i + 1 < pieces.size() ? pieces[i + 1].start - 1 : last, pieces[i].value);
}

} // namespace xq
