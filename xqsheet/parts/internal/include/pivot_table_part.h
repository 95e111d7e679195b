#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

class pivot_table_t;

// A pivot table, kept as its parse tree to be written back.
class pivot_table_part_t : public xml_part_t {
public:
    static constexpr int kind = 47;

    explicit pivot_table_part_t(xml_part_t* parent);
    ~pivot_table_part_t() override;

    // The component the part owns from its construction on.
    pivot_table_t& pivot_table() const;
};

} // namespace xq
