#pragma once

#include <cstdint>

namespace xq {

// The bounds of a sheet and a few caps, the same for every document.
struct Limits {
    int32_t first_row = 1;
    int32_t last_row = 1048576;
    int32_t first_col = 1;
    int32_t last_col = 16384;
    int32_t default_style_id = 0;
    int32_t stored_col_width_cap = 409;
    int32_t col_width_cap = 255;

    static const Limits& get();

    bool valid_row(int64_t row) const { return row >= first_row && row <= last_row; }
    bool valid_col(int64_t col) const { return col >= first_col && col <= last_col; }

    // The last row and column of a table holding the given number of lines.
    int32_t last_row_of(int32_t row_count) const { return first_row + row_count - 1; }
    int32_t last_col_of(int32_t col_count) const { return first_col + col_count - 1; }
};

} // namespace xq
