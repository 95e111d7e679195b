#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

class shared_string_table_t;

// The shared-strings part of a workbook.
class shared_string_table_part_t : public xml_part_t {
public:
    static constexpr int kind = 8;

    explicit shared_string_table_part_t(xml_part_t* parent);
    ~shared_string_table_part_t() override;

    // The component the part owns from its construction on.
    shared_string_table_t& strings() const;
};

} // namespace xq
