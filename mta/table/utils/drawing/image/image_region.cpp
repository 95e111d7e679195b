#include "mta/table/utils/drawing/image/image_region.h"

#include <cmath>
#include <limits>
#include <utility>

#include "common/include/limits.h"

namespace xq::mta::image {

namespace {

// A size is given whole or not at all; a size taken from the picture needs a finite scale
// that keeps it a number of pixels from 0 to the int32 maximum.
bool valid_size(int32_t cx, int32_t cy, double scale, const rect_size<int>& picture)
{
    if (cx < 0 || cy < 0 || !std::isfinite(scale) || scale < 0.0)
        return false;
    if ((cx == 0) != (cy == 0))
        return false;
    if (cx != 0)
        return true;
    constexpr double int32_max = std::numeric_limits<int32_t>::max();
    const double cx_scaled = picture.width * scale;
    const double cy_scaled = picture.height * scale;
    return scale != 0.0 && cx_scaled >= 0.0 && cx_scaled <= int32_max && cy_scaled >= 0.0 && cy_scaled <= int32_max;
}

} // namespace

void two_cell_region_t::order()
{
    if (from_row > to_row) {
        std::swap(from_row, to_row);
        std::swap(from_row_off, to_row_off);
    }
    if (from_col > to_col) {
        std::swap(from_col, to_col);
        std::swap(from_col_off, to_col_off);
    }
}

bool two_cell_region_t::valid() const
{
    const Limits& limits = Limits::get();
    return limits.valid_row(from_row) && limits.valid_row(to_row) && limits.valid_col(from_col)
           && limits.valid_col(to_col);
}

bool one_cell_region_t::valid(const rect_size<int>& picture) const
{
    const Limits& limits = Limits::get();
    return limits.valid_row(row) && limits.valid_col(col) && valid_size(cx, cy, scale, picture);
}

bool absolute_region_t::valid(const rect_size<int>& picture) const
{
    return x >= 0 && y >= 0 && valid_size(cx, cy, scale, picture);
}

} // namespace xq::mta::image
