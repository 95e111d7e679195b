/*
 * Implements the simpler members of a table definition. Name changes keep the former name so the
 * owning table's manager can be told of it, and a rename also rewrites the references to the
 * table. Per-column getters and setters check the position against the column list, and getters
 * give a default beyond the last column. The column list is replaced only by a full list of one
 * record per range column. Table style names are checked against the preset styles before they are
 * stored.
 */
#include "mta/table/utils/table_definition/tabledef.h"

#include <algorithm>
#include <utility>

#include "common/include/general_error.h"
#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

namespace xq::mta {

tabledef_t::tabledef_t(Table& table) : m_table(table) {}

tabledef_t::~tabledef_t() = default;

range_t tabledef_t::get_header_range() const
{
    range_t header = m_range;
    // The header is the table's range cut to its first row: rows 3..10 of columns B..E give row 3,
    // B..E.
    header.last.row = m_range.first.row;
    return header;
}

void tabledef_t::set_display_name(std::string_view name)
{
    if (name.empty())
        return;
    // std::exchange stores the new name and hands back the former one, which the manager is given.
    const std::string before = std::exchange(m_display_name, std::string(name));
    m_table.get_tabledef_manager().display_name_changed_(*this, before);
}

void tabledef_t::rename(std::string_view name)
{
    // Unlike set_display_name, an unchanged name returns here, so references are not rewritten to
    // the same name.
    if (name.empty() || name == m_display_name)
        return;
    const std::string before = std::exchange(m_display_name, std::string(name));
    m_table.get_tabledef_manager().display_name_changed_(*this, before);
    m_table.rename_table_in_references_(*this, before);
}

bool tabledef_t::called(std::string_view name) const
{
    return equal_ignoring_case(m_display_name, name);
}

void tabledef_t::set_comments(std::string_view comments)
{
    if (!comments.empty())
        m_comments = comments;
}

void tabledef_t::set_header_count(int32_t count)
{
    // Only counts above 1 are refused; any other value is stored as given.
    if (count <= 1)
        m_attr.headerRowCount = count;
}

void tabledef_t::set_total_count(int32_t count)
{
    if (count <= 1)
        m_attr.totalsRowCount = count;
}

tabledef_column_t tabledef_t::get_column(std::size_t position) const
{
    return position < m_columns.size() ? m_columns[position] : tabledef_column_t();
}

std::string_view tabledef_t::get_column_name(std::size_t position) const
{
    return position < m_columns.size() ? std::string_view(m_columns[position].name) : std::string_view();
}

totals_row_func_enum tabledef_t::get_totals_row_func(std::size_t position) const
{
    return position < m_columns.size() ? m_columns[position].totalsRowFunction : totals_row_func_enum::none;
}

void tabledef_t::set_totals_row_func(std::size_t position, totals_row_func_enum func)
{
    if (position < m_columns.size())
        m_columns[position].totalsRowFunction = func;
}

std::string_view tabledef_t::get_totals_row_label() const
{
    // The totals label lives only on the first column's record.
    return m_columns.empty() ? std::string_view() : std::string_view(m_columns.front().totalsRowLabel);
}

void tabledef_t::set_totals_row_label(std::string_view label)
{
    if (label.empty() || m_columns.empty())
        return;
    // While the totals row is hidden, the label is only stored; the cell is left untouched.
    m_columns.front().totalsRowLabel = label;
    // A shown totals row shows the label as it does when it is first shown.
    if (display_totals_row())
        write_cell_(m_range.last.row, m_range.first.col, label);
}

void tabledef_t::set_columns(std::deque<tabledef_column_t>& columns)
{
    // Widths are compared as 64-bit values so the subtraction cannot overflow: columns 2..5 need
    // exactly 4 records.
    if (static_cast<int64_t>(columns.size()) != static_cast<int64_t>(m_range.last.col) - m_range.first.col + 1)
        throw mta_error("The number of columns added does not match the number of columns in table.");
    // Swapping hands the caller the former columns.
    m_columns.swap(columns);
    // Names and positions have all changed, so the name lookup is rebuilt from scratch.
    rebuild_column_map__();
    const auto formula = [](const tabledef_column_t& column) {
        return !column.calculated_formula.empty() || !column.totals_formula.empty();
    };
    // The manager is told only when at least one column carries a calculated or totals formula.
    if (std::ranges::any_of(m_columns, formula))
        m_table.get_tabledef_manager().column_formulas_set_(*this);
}

void tabledef_t::set_preset_name_(std::string& target, std::string_view name)
{
    if (style_manager_t::has_table_style(name))
        target = name;
}

void tabledef_t::set_style_name(std::string_view name)
{
    set_preset_name_(m_style_info.name, name);
}

void tabledef_t::set_style_info(const tabledef_style_info_t& info)
{
    // An empty name is a table without a style, as a loaded part without tableStyleInfo.
    if (!info.name.empty() && !style_manager_t::has_table_style(info.name)) {
        // An unknown name is reported and the former style info kept, whereas set_style_name
        // ignores it silently.
        runtime_message::get().add_msg("No such table style: " + info.name);
        return;
    }
    m_style_info = info;
}

// These name cell styles, not table styles: kept as given.
void tabledef_t::set_data_cell_style(std::string_view name)
{
    m_data_cell_style = name;
}

void tabledef_t::set_header_row_cell_style(std::string_view name)
{
    m_header_row_cell_style = name;
}

void tabledef_t::set_total_row_cell_style(std::string_view name)
{
    m_totals_row_cell_style = name;
}

} // namespace xq::mta
