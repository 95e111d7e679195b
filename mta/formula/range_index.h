#pragma once

#include <algorithm>
#include <cstdint>

#include <mdds/rtree.hpp>

#include "mta/types/range.h"

namespace xq::mta::formula {

// A spatial index over cell rectangles of one table: rows in the first dimension, columns in
// the second, closed on both ends. Keys are 64-bit because the index multiplies extents into
// areas, which overflow 32 bits for large ranges.
template<typename T>
using range_rtree = mdds::rtree<int64_t, T>;

// The rectangle a range covers, with its corners ordered so that reversed ranges index and
// compare like their ordered form.
template<typename T>
typename range_rtree<T>::extent_type extent_of(const range_t& range)
{
    using point = typename range_rtree<T>::point_type;
    const int64_t rows[] = {range.first.row, range.last.row};
    const int64_t cols[] = {range.first.col, range.last.col};
    return {point({std::min(rows[0], rows[1]), std::min(cols[0], cols[1])}),
            point({std::max(rows[0], rows[1]), std::max(cols[0], cols[1])})};
}

} // namespace xq::mta::formula
