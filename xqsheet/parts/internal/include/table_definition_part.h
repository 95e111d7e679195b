#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// A table definition of a worktable.
class table_definition_part_t : public xml_part_t {
public:
    static constexpr int kind = 51;

    explicit table_definition_part_t(xml_part_t* parent);
    ~table_definition_part_t() override;

    void create_output_resolver(file_format_enum format) override;
};

} // namespace xq
