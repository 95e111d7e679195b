#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// A table definition of a worktable.
class table_definition_part_t : public xml_part_t {
public:
    static constexpr int kind = 51;

    explicit table_definition_part_t(xml_part_t* parent);
    ~table_definition_part_t() override;

    // Its table is gone: the part is neither saved nor referenced.
    bool empty() const override;
};

} // namespace xq
