#pragma once

#include <cstdint>

namespace xq {

// The iconSet element of a conditional format, starting at the values a file means when it
// leaves the attributes out.
struct icon_set {
    bool percent = true;
    bool reverse = false;
    bool showValue = true;
    // Position in the list of icon sets, 3Arrows 0 to 5Rating 16; 6 is 3TrafficLights1.
    int32_t iconSet = 6;
};

} // namespace xq
