#pragma once

#include <cstdint>
#include <string>

#include "mta/table/style/color.h"
#include "mta/table/style/style_enums.h"

namespace xq::mta {

// A font of the styles part, and the run properties of rich text. A default font has
// nothing set: a rich-text run with it has no properties of its own.
struct font_t {
    std::string name;
    double sz = 0.0;
    color_t color;
    font_family_enum family = font_family_enum::unknown;
    font_scheme_enum scheme = font_scheme_enum::none;
    int32_t charset = 0;
    underline_enum u = underline_enum::none;
    v_align_run_enum vertAlign = v_align_run_enum::baseline;
    bool b = false;
    bool i = false;
    bool strike = false;
    bool outline = false;
    bool shadow = false;
    bool condense = false;
    bool extend = false;

    // Field by field in declaration order, the size exactly; a font is always equal to itself,
    // even with a NaN size.
    bool operator==(const font_t& other) const;
};

} // namespace xq::mta
