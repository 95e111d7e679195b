#pragma once

#include "xqsheet/core/components/include/component_reader.h"

namespace xq {

class pivot_table_t;

// Reads a pivot table's location, leaving every node to the parser: the part keeps its whole
// parse tree to be written back. A location without ref answers a failure.
class pivot_table_reader_t final : public component_reader_t {
public:
    explicit pivot_table_reader_t(pivot_table_t& table) : m_table(table) {}

    xml::sxml::status_t assign_node(const xml::sxml::xml_node_t* node) override;

private:
    pivot_table_t& m_table;
};

} // namespace xq
