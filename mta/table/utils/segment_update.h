#pragma once

#include <algorithm>
#include <vector>

#include "mta/table/utils/segment_array.h"

namespace xq::mta {

// Replaces, run by run, the value of the keys first..last by change(value): a span of a
// million lines costs as many steps as it has runs.
template <typename K, typename T, typename F>
void update_runs(segment_array<K, T>& lines, K first, K last, F change)
{
    struct piece_t {
        K first;
        K last;
        T value;
    };
    first = std::max(first, lines.min_key());
    last = std::min(last, lines.max_key());
    if (last < first)
        return;
    std::vector<piece_t> pieces;
    const auto& runs = lines.elements();
    for (auto at = static_cast<std::size_t>(lines.search(first)); at < runs.size() && runs[at].start <= last; ++at) {
        const K end = at + 1 < runs.size() ? runs[at + 1].start - 1 : lines.max_key();
        pieces.push_back({std::max(first, runs[at].start), std::min(last, end), change(runs[at].value)});
    }
    for (const piece_t& piece : pieces)
        lines.set_value(piece.first, piece.last, piece.value);
}

} // namespace xq::mta
