#include "mta/table/table_hyperlink.h"

#include <stdexcept>

#include "common/include/a1.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

bool reads_as_cell_or_range(std::string_view location)
{
    range_t range;
    try {
        string_to_range(std::string(location).c_str(), range);
    } catch (const std::exception&) {
        return false;
    }
    return range.first.row > 0 && range.first.col > 0 && range.last.row > 0 && range.last.col > 0;
}

} // namespace

table_hyperlink_manager::table_hyperlink_manager(Table& table) : m_table(table) {}

table_hyperlink_manager::table_hyperlink_manager(Table& table, const table_hyperlink_manager& other)
    : m_table(table), m_links(other.m_links)
{
}

table_hyperlink_manager::table_hyperlink_manager(Table& table, table_hyperlink_manager&& other)
    : m_table(table), m_links(std::move(other.m_links))
{
    other.m_links.clear();
}

bool table_hyperlink_manager::add_link__(const range_t& range, std::string_view location, bool detect, bool external)
{
    if (!m_table.valid_range(range))
        return false;
    if (detect)
        external = !reads_as_cell_or_range(location);
    m_links.push_back({range, external ? "yes" : "", {}, std::string(location), {}});
    return true;
}

range_t table_hyperlink_manager::get_range(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? link->range : range_t();
}

std::string_view table_hyperlink_manager::location(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? std::string_view(link->location) : std::string_view();
}

std::string_view table_hyperlink_manager::display(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? std::string_view(link->display) : std::string_view();
}

std::string_view table_hyperlink_manager::tooltip(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? std::string_view(link->tooltip) : std::string_view();
}

bool table_hyperlink_manager::is_external(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link && !link->external.empty();
}

void table_hyperlink_manager::set_display(uint64_t index, std::string_view text)
{
    if (index < m_links.size())
        m_links[index].display = text;
}

void table_hyperlink_manager::set_tooltip(uint64_t index, std::string_view text)
{
    if (index < m_links.size())
        m_links[index].tooltip = text;
}

} // namespace xq::mta
