#pragma once

#include "xqsheet/parts/output_handler.h"

namespace xq {

class shared_string_table_part_t;

// Writer of the shared-strings part: the strings the cells of this save asked for, in the
// order they first asked.
class shared_string_table_part_xml : public output_handler {
public:
    explicit shared_string_table_part_xml(const shared_string_table_part_t& part) : m_part(part) {}

    const shared_string_table_part_t& part() const noexcept { return m_part; }

    void output() override;

private:
    const shared_string_table_part_t& m_part;
};

} // namespace xq
