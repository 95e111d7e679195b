/*
 * Plain value records for a cell's alignment and protection settings, each compared field by field
 * with defaulted equality, so two records match only when every member matches.
 */
#pragma once

#include <cstdint>

#include "mta/table/style/style_enums.h"

namespace xq::mta {

// Cell alignment; numbers are stored as read, without range checks.
struct alignment_t {
    int32_t relativeIndent = 0;
    int32_t indent = 0;
    int32_t readingOrder = 0;
    int32_t textRotation = 0;
    h_align_enum horizontal = h_align_enum::general;
    v_align_enum vertical = v_align_enum::bottom;
    bool wrapText = false;
    bool shrinkToFit = false;
    bool justifyLastLine = false;

    bool operator==(const alignment_t&) const = default;
};

struct Protection {
    bool hidden = false;
    // Cells start locked but not hidden.
    bool locked = true;

    bool operator==(const Protection&) const = default;
};

} // namespace xq::mta
