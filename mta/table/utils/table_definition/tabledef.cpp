#include "mta/table/utils/table_definition/tabledef.h"

namespace xq::mta {

tabledef_t::tabledef_t(tabledef_type_enum type, std::string_view display_name, const range_t& range, int32_t id)
    : m_type(type), m_display_name(display_name), m_range(range), m_id(id)
{
    for (int32_t k = 1; k <= range.last.col - range.first.col + 1; ++k)
        m_columns.push_back("Column" + std::to_string(k));
}

range_t tabledef_t::get_header_range() const
{
    range_t header = m_range;
    header.last.row = m_range.first.row;
    return header;
}

void tabledef_t::set_display_name(std::string_view name)
{
    if (!name.empty())
        m_display_name = name;
}

std::string_view tabledef_t::get_column_name(std::size_t position) const
{
    return position < m_columns.size() ? std::string_view(m_columns[position]) : std::string_view();
}

} // namespace xq::mta
