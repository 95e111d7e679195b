#include "xqsheet/core/components/include/shared_string_table.h"

namespace xq {

shared_string_table_t::shared_string_table_t(xml_part_t& part) : component_base_t(part) {}

shared_string_table_t::~shared_string_table_t() = default;

xml::sxml::status_t shared_string_table_t::assign_node_(const xml::sxml::xml_node_t* node)
{
    return read_node_(m_reader, node, [this] { return make_shared_string_reader(*this); });
}

void shared_string_table_t::init_import_export_map()
{
    m_index_map.clear();
    m_export_order.clear();
}

std::int32_t shared_string_table_t::ask_exported_id(std::int32_t pool_id)
{
    auto [it, added] = m_index_map.try_emplace(pool_id, static_cast<std::int32_t>(m_export_order.size()));
    if (added)
        m_export_order.push_back(pool_id);
    return it->second;
}

} // namespace xq
