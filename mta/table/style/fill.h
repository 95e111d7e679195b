#pragma once

#include <vector>

#include "mta/table/style/color.h"
#include "mta/table/style/style_enums.h"

namespace xq::mta {

struct gradien_fill {
    struct Stop {
        color_t color;
        double position = 0.0;

        bool operator==(const Stop&) const = default;
    };

    gradient_type_enum type = gradient_type_enum::linear;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    double degree = 0.0;
    std::vector<Stop> stop;
};

// A pattern fill and a gradient fill side by side; nothing says which of them is meant.
struct fill_t {
    pattern_type_enum patternType = pattern_type_enum::none;
    color_t fgColor;
    color_t bgColor;
    gradien_fill gradient;

    // The gradient geometry within 0.000001, so that values that went through a
    // six-decimal text form still match; everything else exactly.
    bool operator==(const fill_t& other) const;
};

} // namespace xq::mta
