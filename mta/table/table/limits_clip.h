#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/include/limits.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta::detail {

// The part of a range inside the sheet, smaller corner first; none when both corners lie
// outside the sheet or nothing of the range is left.
inline std::optional<range_box> clip_to_limits(const range_t& range)
{
    const Limits& limits = Limits::get();
    const auto inside = [&](const ref_t& c) { return limits.valid_row(c.row) && limits.valid_col(c.col); };
    if (!inside(range.first) && !inside(range.last))
        return std::nullopt;
    range_box box(range);
    box.first_row = std::max(box.first_row, limits.first_row);
    box.first_col = std::max(box.first_col, limits.first_col);
    box.last_row = std::min(box.last_row, limits.last_row);
    box.last_col = std::min(box.last_col, limits.last_col);
    if (box.first_row > box.last_row || box.first_col > box.last_col)
        return std::nullopt;
    return box;
}

// Calls f(column, number) for each column ever written from the box's first column to its
// last: f clears, and a column never written has nothing to clear.
template <typename Container, typename F>
void for_each_held_column(Container& columns, const range_box& box, F f)
{
    const int64_t last = std::min<int64_t>(box.last_col, static_cast<int64_t>(columns.size()));
    for (int64_t col = std::max(box.first_col, 1); col <= last; ++col)
        if (auto* column = columns.written_column(col))
            f(*column, static_cast<int32_t>(col));
}

} // namespace xq::mta::detail
