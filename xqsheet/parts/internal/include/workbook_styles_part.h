#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

class workbook_style_t;

// The styles part of a workbook.
class workbook_styles_part_t : public xml_part_t {
public:
    static constexpr int kind = 12;

    explicit workbook_styles_part_t(xml_part_t* parent);
    ~workbook_styles_part_t() override;

    // The component the part owns from its construction on.
    workbook_style_t& styles() const;
};

} // namespace xq
