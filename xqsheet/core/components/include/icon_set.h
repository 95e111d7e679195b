#pragma once

#include <cstdint>

namespace xq {

// The icon sets in value order, as a comma-separated list; "___" stands for the names' leading
// digit, which a name in the list may not begin with.
inline constexpr const char* icon_set_names =
    "___3Arrows, ___3ArrowsGray, ___3Flags, ___3Signs, ___3Symbols, ___3Symbols2, ___3TrafficLights1, "
    "___3TrafficLights2, ___4Arrows, ___4ArrowsGray, ___4Rating, ___4RedToBlack, ___4TrafficLights, ___5Arrows, "
    "___5ArrowsGray, ___5Quarters, ___5Rating";

// The iconSet element of a conditional format, starting at the values a file means when it
// leaves the attributes out.
struct icon_set {
    bool percent = true;
    bool reverse = false;
    bool showValue = true;
    // Position in icon_set_names; 6 is 3TrafficLights1.
    int32_t iconSet = 6;
};

} // namespace xq
