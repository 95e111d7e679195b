#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// A worktable part; in a standard package its content stands in the worksheet's XML.
class worktable_part_t : public xml_part_t {
public:
    static constexpr int kind = 45;

    explicit worktable_part_t(xml_part_t* parent);
    ~worktable_part_t() override;

    void create_output_resolver(file_format_enum format) override;
};

} // namespace xq
