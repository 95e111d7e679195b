#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// The DrawingML drawing of a worktable, holding its picture anchors.
class drawings_part_t : public xml_part_t {
public:
    static constexpr int kind = 19;

    explicit drawings_part_t(xml_part_t* parent);
    ~drawings_part_t() override;

    void create_output_resolver(file_format_enum format) override;
};

} // namespace xq
