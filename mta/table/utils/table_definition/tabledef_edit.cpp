/*
 * Edits the rows and columns of one table through the sheet. Each method checks the position
 * against the table's columns or data rows and against the sheet's limits. It then asks the sheet
 * to insert or delete lines across only the table's own rows or columns, and that sheet edit is
 * what resizes the table. Column positions count from the table's first column, and row positions
 * from the row below its first row.
 */
#include <algorithm>

#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef.h"

namespace xq::mta {

bool tabledef_t::insert_column(std::size_t position, std::string_view name)
{
    // Inserting at N puts the new column before the one now at N, so a position equal to the
    // column count is refused.
    if (position >= m_columns.size())
        return refuse("The column index is out of range.");
    if (m_range.last.col >= m_table.last_col())
        return refuse("The rightmost column of the table is already the largest column number.");
    if (column_name_refused_(name, m_columns.size()))
        return false;
    // Example: a table starting at sheet column 4 with position 2 inserts at sheet column 6.
    const int32_t col = m_range.first.col + static_cast<int32_t>(position);
    if (!m_table.insert_col(m_range.first.row, m_range.last.row, col, 1))
        return false;
    // At the first column the shift moved the whole table; elsewhere it added a named column.
    if (position == 0)
        insert_column__(name);
    else
        name_column_(position, name);
    return true;
}

// Inserting at the table's first column shifted the whole table right, so the range grows back one
// column to the left to take in the new cells. The column map moves every old filter and sort
// column index up by one. Only the new column's header name is written, and the change is reported
// as an addition at index 0.
void tabledef_t::insert_column__(std::string_view name)
{
    tabledef_column_t column;
    column.id = next_column_id_();
    column.name = name;
    m_columns.push_front(std::move(column));
    rebuild_column_map__();
    range_t grown = m_range;
    --grown.first.col;
    reshape_(grown, m_attr.totalsRowCount, [](int64_t index) { return std::optional(index + 1); });
    write_column_names(0, 0);
    column_change_t change;
    change.added.push_back(0);
    report_column_change_(change);
}

bool tabledef_t::delete_column(std::size_t position)
{
    if (position >= m_columns.size())
        return refuse("Index out of range.");
    const int32_t col = m_range.first.col + static_cast<int32_t>(position);
    return m_table.delete_col(m_range.first.row, m_range.last.row, col, col);
}

bool tabledef_t::delete_column(std::string_view name)
{
    // An empty name returns false without setting a refusal message.
    if (name.empty())
        return false;
    if (const auto it = m_column_map.find(name); it != m_column_map.end())
        return delete_column(it->second);
    // Another case of the name, as formulas call columns.
    const auto other = std::ranges::find_if(m_columns, [name](const tabledef_column_t& c) { return equal_ignoring_case(c.name, name); });
    return other != m_columns.end() && delete_column(static_cast<std::size_t>(other - m_columns.begin()));
}

// Gives the index of the last data row, counting from 0 at the row below the first row. Example:
// rows 5..15 with one totals row give 15-1-5-1 = 8. The value is negative when there is no such
// row.
int64_t tabledef_t::last_data_position_() const
{
    return int64_t(m_range.last.row) - m_attr.totalsRowCount - m_range.first.row - 1;
}

bool tabledef_t::insert_row(std::size_t position)
{
    const int64_t last = last_data_position_();
    if (last < 0 || position > static_cast<uint64_t>(last))
        return refuse("The row to be inserted is out of range.");
    if (m_range.last.row >= m_table.last_row())
        return refuse("The row at the bottom of the table is already the largest row number.");
    // The new row goes before the row at this position, so the row already there moves down.
    const int32_t row = m_range.first.row + static_cast<int32_t>(position) + 1;
    return m_table.insert_row(m_range.first.col, m_range.last.col, row, 1);
}

bool tabledef_t::delete_row(std::size_t position)
{
    const int64_t last = last_data_position_();
    if (last < 0 || position > static_cast<uint64_t>(last))
        return refuse("The row to be deleted is out of range.");
    // With zero as the last position the table has a single data row, which is kept.
    if (last == 0)
        return refuse("A table with only one row does not allow deletion of rows.");
    const int32_t row = m_range.first.row + static_cast<int32_t>(position) + 1;
    return m_table.delete_row(m_range.first.col, m_range.last.col, row, row);
}

} // namespace xq::mta
