#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mta/table/style/alignment.h"
#include "mta/table/style/border.h"
#include "mta/table/style/fill.h"
#include "mta/table/style/font.h"

namespace xq::mta {

struct dxf_num_fmt {
    int32_t numFmtId = 0;
    std::string formatCode;

    bool operator==(const dxf_num_fmt&) const = default;
};

// A differential format: each part either absent or present with a value. A present part
// holding default values is not the same as an absent one.
struct dxf_t {
    std::optional<dxf_num_fmt> numFmt;
    std::optional<font_t> font;
    std::optional<fill_t> fill;
    std::optional<border_t> border;
    std::optional<alignment_t> alignment;
    std::optional<Protection> protection;
    // A differential fill that gives only colours leaves patternType out (it then means solid):
    // it is written back without one.
    bool fill_pattern_given = true;

    bool operator==(const dxf_t&) const = default;
};

} // namespace xq::mta
