/*
 * Connects a file's shared string list with the program-wide pool mta::Table::m_shared_strings. On
 * import, each string joins the pool and its file index maps to the pool id. On export, each pool
 * id gets a file index in the order it is first asked for. Both directions use m_index_map, so
 * init_import_export_map must run between them.
 */
#include "xqsheet/core/components/include/shared_string_table.h"

#include "mta/table/cell/shared_strings.h"
#include "mta/table/table/table.h"

namespace xq {

shared_string_table_t::shared_string_table_t(xml_part_t& part)
    : component_base_t(part), m_pool(mta::Table::m_shared_strings)
{
}

shared_string_table_t::~shared_string_table_t() = default;

std::int32_t shared_string_table_t::add_imported_string__(mta::xml_space_enum space, std::string_view text,
                                                          std::int32_t index, mta::phonetic_guide* guide)
{
    return map_imported_(index, m_pool.add(space, text, guide));
}

std::int32_t shared_string_table_t::add_imported_rich_text__(mta::rich_text& text, std::int32_t index,
                                                             mta::phonetic_guide* guide)
{
    return map_imported_(index, m_pool.add_rich_text(text, guide));
}

std::int32_t shared_string_table_t::map_imported_(std::int32_t index, std::int32_t pool_id)
{
    // A repeated index keeps its first pool id, even though the new pool id is returned.
    m_index_map.try_emplace(index, pool_id);
    return pool_id;
}

std::int32_t shared_string_table_t::ask_imported_id(std::int32_t index) const
{
    const auto found = m_index_map.find(index);
    return found == m_index_map.end() ? unknown_id : found->second;
}

void shared_string_table_t::init_import_export_map()
{
    m_index_map.clear();
    m_export_order.clear();
}

std::int32_t shared_string_table_t::ask_exported_id(std::int32_t pool_id)
{
    // Asking for pool ids 42, 7 and 42 gives 0, 1 and 0, and leaves m_export_order as 42, 7.
    auto [it, added] = m_index_map.try_emplace(pool_id, static_cast<std::int32_t>(m_export_order.size()));
    if (added)
        m_export_order.push_back(pool_id);
    return it->second;
}

} // namespace xq
