#pragma once

#include <cstdint>

#include "common/include/rect.h"

namespace xq {
// A placed picture's id: 3, 5, 7 ... per workbook, never reused; -1 for none.
using image_id_t = int32_t;
} // namespace xq

namespace xq::mta::image {

// 914400 EMU an inch at 96 pixels an inch.
inline constexpr int64_t emu_per_pixel = 9525;

enum class table_image_purpose_enum : int32_t { picture = 0, background = 1 };
enum class image_anchor_type_enum : int32_t { absolute = 0, one_cell = 1, two_cell = 2 };
// The anchor's "editAs" behaviour: "absolute", "oneCell", "twoCell".
enum class edit_as_enum : int32_t { absolute = 0, one_cell = 1, two_cell = 2 };

// Cells are numbered from 1; offsets are kept as given and never read back.
struct two_cell_region_t {
    int32_t from_row = 0;
    int32_t from_col = 0;
    int32_t to_row = 0;
    int32_t to_col = 0;
    int64_t from_row_off = 0;
    int64_t from_col_off = 0;
    int64_t to_row_off = 0;
    int64_t to_col_off = 0;

    // Puts the corners in order, each offset travelling with its cell.
    void order();
    // Every cell inside the sheet limits.
    bool valid() const;
};

// cx and cy 0 together mean "the image's own size times scale".
struct one_cell_region_t {
    int32_t row = 0;
    int32_t col = 0;
    int64_t col_off = 0;
    int64_t row_off = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    double scale = 1.0;

    // The cell inside the limits and the size acceptable for a picture of that pixel size.
    bool valid(const rect_size<int>& picture) const;
};

struct absolute_region_t {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    double scale = 1.0;

    bool valid(const rect_size<int>& picture) const;
};

} // namespace xq::mta::image
