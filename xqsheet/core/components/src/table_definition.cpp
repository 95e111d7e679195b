#include "xqsheet/core/components/include/table_definition.h"

namespace xq {

table_definition_t::table_definition_t(xml_part_t& part) : component_base_t(part) {}

table_definition_t::~table_definition_t() = default;

xml::sxml::status_t table_definition_t::assign_node_(const xml::sxml::xml_node_t* node)
{
    return read_node_(m_reader, node, [this] { return make_table_definition_reader(*this); });
}

} // namespace xq
