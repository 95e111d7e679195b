#pragma once

#include <cstdint>
#include <string>

#include "common/include/range.h"
#include "mta/table/cell/phonetic_guide.h"
#include "mta/table/style/color.h"

namespace xq {

// The sheetPr element with its pageSetUpPr and tabColor children; the outline settings are
// kept by the table.
struct sheet_prop {
    bool enableFormatConditionsCalculation = true;
    bool filterMode = false;
    bool published = true;
    bool syncHorizontal = false;
    bool syncVertical = false;
    bool transitionEntry = false;
    bool transitionEvaluation = false;
    std::string codeName;
    coord_t syncRef;
    bool autoPageBreaks = true;
    bool fitToPage = false;
    color_t tabColor;
};

// The drawingHF element: the relationship number of the header/footer drawing and the shape
// ids of its pictures.
struct drawing_HF {
    std::int32_t r_id = 0;
    std::int32_t cfe = 0;
    std::int32_t cff = 0;
    std::int32_t cfo = 0;
    std::int32_t che = 0;
    std::int32_t chf = 0;
    std::int32_t cho = 0;
    std::int32_t lfe = 0;
    std::int32_t lff = 0;
    std::int32_t lfo = 0;
    std::int32_t lhe = 0;
    std::int32_t lhf = 0;
    std::int32_t lho = 0;
    std::int32_t rfe = 0;
    std::int32_t rff = 0;
    std::int32_t rfo = 0;
    std::int32_t rhe = 0;
    std::int32_t rhf = 0;
    std::int32_t rho = 0;
};

} // namespace xq
