#pragma once

#include <cstdint>

#include "mta/table/style/alignment.h"

namespace xq::mta {

// Bits of the apply mask of a cell format and of style settings.
enum apply_bits : uint64_t {
    apply_numfmt = 0x1,
    apply_font = 0x2,
    apply_fill = 0x4,
    apply_border = 0x8,
    apply_alignment = 0x10,
    apply_protection = 0x20,
};

// One entry of the cellXfs or cellStyleXfs list of the styles part.
struct xf_t {
    int32_t xfId = 0;
    int32_t numFmtId = 0;
    int32_t fontId = 0;
    int32_t fillId = 0;
    int32_t borderId = 0;
    alignment_t alignment;
    Protection protection;
    bool pivotButton = false;
    bool quotePrefix = false;
    uint64_t apply = 0;

    // Everything but the parent xfId: formats that differ only in their parent are shared.
    bool operator==(const xf_t& other) const
    {
        return numFmtId == other.numFmtId && fontId == other.fontId && fillId == other.fillId &&
               borderId == other.borderId && alignment == other.alignment && protection == other.protection &&
               pivotButton == other.pivotButton && quotePrefix == other.quotePrefix && apply == other.apply;
    }
};

} // namespace xq::mta
