#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mta/table/style/border.h"
#include "mta/table/style/cell_style_map.h"
#include "mta/table/style/color.h"
#include "mta/table/style/dxf.h"
#include "mta/table/style/fill.h"
#include "mta/table/style/font.h"
#include "mta/table/style/num_fmt.h"
#include "mta/table/style/xf.h"

namespace xq::mta {

// The element kinds of a custom table style; an element's type is a position in this list.
inline constexpr std::array<std::string_view, 28> table_style_element_names = {
    "blankRow",          "firstColumn",         "firstColumnStripe",      "firstColumnSubheading",
    "firstHeaderCell",   "firstRowStripe",      "firstRowSubheading",     "firstSubtotalColumn",
    "firstSubtotalRow",  "firstTotalCell",      "headerRow",              "lastColumn",
    "lastHeaderCell",    "lastTotalCell",       "pageFieldLabels",        "pageFieldValues",
    "secondColumnStripe", "secondColumnSubheading", "secondRowStripe",    "secondRowSubheading",
    "secondSubtotalColumn", "secondSubtotalRow", "thirdColumnSubheading", "thirdRowSubheading",
    "thirdSubtotalColumn", "thirdSubtotalRow",  "totalRow",               "wholeTable",
};

struct table_style_element {
    int32_t type = 0;
    int32_t dxfId = 0;
    int32_t size = 0;
};

struct table_style {
    bool pivot = true;
    bool table = true;
    std::string name;
    std::vector<table_style_element> elements;
};

// One workbook's styles part in memory. Ids are list indexes: a cell style id indexes cellXfs,
// an xfId indexes cellStyleXfs, and fontId, fillId, borderId index their lists.
struct style_sheet {
    // Cell style ids are 16 bits and 0xffff answers a refusal.
    static constexpr size_t max_cell_formats = 0xffff;

    std::vector<uint64_t> indexedColors;
    std::vector<color_t> mruColors;
    num_fmt_t numFmts;
    std::vector<font_t> fonts;
    std::vector<border_t> borders;
    std::vector<fill_t> fills;
    std::vector<xf_t> cellStyleXfs;
    std::vector<xf_t> cellXfs;
    cell_style_map cellStyles;
    std::vector<dxf_t> dxfs;
    std::string defaultTableStyle;
    std::string defaultPivotStyle;
    std::vector<table_style> tableStyles;

    // Every member back to empty, with a fresh number-format table.
    void init();

    // Empty for an id below 0 and for a custom id not held.
    std::string_view numfmt_code(int32_t id) const;

    // Throws mta_error unless fonts, cellStyleXfs and cellXfs have their entry 0, there are no
    // more cell formats than 16-bit ids can name, and every id in a format or named style names
    // an entry of its list (a number format: a built-in or held custom code).
    void check() const;
};

} // namespace xq::mta
