/*
 * Keeps named cell styles in entry order in a vector, with a hash map from name to vector position
 * for lookups. Insert appends to both and clear empties both, which keeps them in step.
 */
#include "mta/table/style/cell_style_map.h"

namespace xq::mta {

const cell_style* cell_style_map::find(std::string_view name) const
{
    const auto it = m_positions.find(name);
    // The transparent hash lets the view be looked up without building a string.
    return it == m_positions.end() ? nullptr : &m_entries[it->second].second;
}

cell_style* cell_style_map::find(std::string_view name)
{
    const auto it = m_positions.find(name);
    return it == m_positions.end() ? nullptr : &m_entries[it->second].second;
}

std::pair<cell_style*, bool> cell_style_map::insert(std::string_view name, const cell_style& style)
{
    if (cell_style* held = find(name))
        return {held, false};
    // The position is recorded before the append, so it equals the new entry's index; a later
    // insert that grows the vector can move the entries that earlier returned pointers refer to.
    m_positions.emplace(std::string(name), m_entries.size());
    m_entries.emplace_back(std::string(name), style);
    return {&m_entries.back().second, true};
}

void cell_style_map::clear()
{
    m_entries.clear();
    m_positions.clear();
}

} // namespace xq::mta
