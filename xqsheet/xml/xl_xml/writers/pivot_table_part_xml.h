#pragma once

#include "xqsheet/parts/output_handler.h"

namespace xq {

class pivot_table_part_t;

// Writer of a pivot-table part: the parse tree the part kept, written back as read except for
// the location, which is written where the pivot table stands now.
class pivot_table_part_xml : public output_handler {
public:
    explicit pivot_table_part_xml(pivot_table_part_t& part) : m_part(part) {}

    void output() override;

private:
    pivot_table_part_t& m_part;
};

} // namespace xq
