#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// A pivot table, kept as its parse tree to be written back.
class pivot_table_part_t : public xml_part_t {
public:
    static constexpr int kind = 47;

    explicit pivot_table_part_t(xml_part_t* parent);
    ~pivot_table_part_t() override;
};

} // namespace xq
