#pragma once

#include <algorithm>

#include "common/include/range.h"

namespace xq::api {

// The range between two corners given in any order, each axis on its own.
inline range_t ordered_range(int first_row, int first_col, int last_row, int last_col)
{
    return range_t(std::min(first_row, last_row), std::min(first_col, last_col), std::max(first_row, last_row),
                   std::max(first_col, last_col));
}

// Writes the corners of a range where the caller gave a pointer.
inline void put_corners(const range_t& range, int* first_row, int* first_col, int* last_row, int* last_col)
{
    if (first_row)
        *first_row = range.first.row;
    if (first_col)
        *first_col = range.first.col;
    if (last_row)
        *last_row = range.last.row;
    if (last_col)
        *last_col = range.last.col;
}

} // namespace xq::api
