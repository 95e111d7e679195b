/*
 * Lists table definitions by name in the order they were added; find returns the first one still
 * listed.
 */
#include "xqsheet/core/components/include/table_part_index.h"

#include <algorithm>

namespace xq {

void table_part_index::add(std::string_view name, table_definition_t& part)
{
    auto found = m_parts.find(name);
    if (found == m_parts.end())
        found = m_parts.emplace(std::string(name), std::vector<table_definition_t*>{}).first;
    found->second.push_back(&part);
}

void table_part_index::remove(std::string_view name, const table_definition_t& part)
{
    const auto found = m_parts.find(name);
    if (found == m_parts.end())
        return;
    std::erase(found->second, &part);
    // A name whose list empties is removed, so find can take front() of any name it finds.
    if (found->second.empty())
        m_parts.erase(found);
}

table_definition_t* table_part_index::find(std::string_view name) const
{
    const auto found = m_parts.find(name);
    return found == m_parts.end() ? nullptr : found->second.front();
}

} // namespace xq
