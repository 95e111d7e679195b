#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// A worksheet part: one per sheet.
class worksheet_part_t : public xml_part_t {
public:
    static constexpr int kind = 44;

    explicit worksheet_part_t(xml_part_t* parent);
    ~worksheet_part_t() override;

    void create_output_resolver(file_format_enum format) override;
};

} // namespace xq
