#pragma once

#include "xqsheet/xml/xl_xml/writers/output_handler.h"

namespace xq {

class table_definition_part_t;

// Writer of the table-definition part; it writes nothing yet.
class table_definition_part_xml : public output_handler {
public:
    explicit table_definition_part_xml(const table_definition_part_t& part) : m_part(part) {}

    const table_definition_part_t& part() const noexcept { return m_part; }

private:
    const table_definition_part_t& m_part;
};

} // namespace xq
