#pragma once

#include <cstdint>

namespace xq::img {

// Kinds of picture.
enum class image_type_enum : int32_t {
    none = 0,
    bmp = 1,
    jpeg = 2,
    png = 3,
    gif = 4,
    tiff = 5,
    wmf = 6,
    emf = 7,
    icon = 8,
};

} // namespace xq::img
