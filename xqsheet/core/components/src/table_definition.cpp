#include "xqsheet/core/components/include/table_definition.h"

namespace xq {

table_definition_t::table_definition_t(xml_part_t& part) : component_base_t(part) {}

table_definition_t::~table_definition_t() = default;

xml::sxml::status_t table_definition_t::assign_node_(const xml::sxml::xml_node_t* node)
{
    if (ends_part(node)) {
        m_reader.reset();
        return xml::sxml::erase;
    }
    if (!m_reader)
        m_reader = make_table_definition_reader(*this);
    return m_reader->assign_node(node);
}

} // namespace xq
