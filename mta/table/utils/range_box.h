/*
 * Turns a range into a closed rectangle with ordered corners and tests two such rectangles for
 * overlap or containment.
 */
#pragma once

#include <algorithm>

#include "common/include/range.h"

namespace xq::mta {

// The cells of a range as a closed rectangle, smaller row and column first.
struct range_box {
    int first_row;
    int first_col;
    int last_row;
    int last_col;

    // The corners may come in any order; min and max sort them.
    explicit range_box(const range_t& r)
        : first_row(std::min(r.first.row, r.last.row)), first_col(std::min(r.first.col, r.last.col)),
          last_row(std::max(r.first.row, r.last.row)), last_col(std::max(r.first.col, r.last.col))
    {
    }
    range_box(int r1, int c1, int r2, int c2)
        : first_row(std::min(r1, r2)), first_col(std::min(c1, c2)), last_row(std::max(r1, r2)),
          last_col(std::max(c1, c2))
    {
    }

    bool overlaps(const range_box& o) const
    {
        // Bounds are closed, so boxes sharing only an edge overlap: rows 1..3 and 3..5 do.
        return first_row <= o.last_row && o.first_row <= last_row && first_col <= o.last_col
            && o.first_col <= last_col;
    }
    bool inside(const range_box& o) const
    {
        // True when this box lies within o; every box is inside itself.
        return first_row >= o.first_row && last_row <= o.last_row && first_col >= o.first_col
            && last_col <= o.last_col;
    }
    range_t to_range() const { return range_t(first_row, first_col, last_row, last_col); }
};

} // namespace xq::mta
