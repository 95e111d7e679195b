#include "mta/table/table/table_validation.h"

#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/edit_checks.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

using detail::order;

// Whether count more lines still hold the last line with data inside the table; the sum is
// taken in 64 bits so that no count wraps into an accepted one.
bool data_stays_inside(int64_t last_data, int32_t count, int32_t last_line)
{
    return last_data + count <= last_line;
}

std::optional<line_edit_t> refused(const char* message)
{
    refuse(message);
    return std::nullopt;
}

} // namespace

bool table_validation::chk_row_param(int32_t& first, int32_t& last) const
{
    if (!m_table.valid_row(first) || !m_table.valid_row(last))
        return refuse("Start row or end row out of range.");
    order(first, last);
    return true;
}

bool table_validation::chk_col_param(int32_t& first, int32_t& last) const
{
    if (!m_table.valid_col(first) || !m_table.valid_col(last))
        return refuse("Start column or end column out of range.");
    order(first, last);
    return true;
}

bool table_validation::chk_insert_row_param(int32_t row, int32_t& count) const
{
    if (!m_table.valid_row(row))
        return refuse("Insert row out of range.");
    if (count < 1)
        return refuse("Insert at least one row.");
    const int64_t last_data = m_table.columns().last_data_row(0, 0).value_or(0);
    if (!data_stays_inside(last_data, count, m_table.last_row()))
        return refuse("Cannot insert row because it would push non-empty cells off the end of the table.");
    return true;
}

bool table_validation::chk_insert_col_param(int32_t col, int32_t& count) const
{
    if (!m_table.valid_col(col))
        return refuse("Insert column out of range.");
    if (count < 1)
        return refuse("Insert at least one column.");
    const int32_t first_row = Limits::get().first_row;
    const int64_t last_data =
        m_table.columns().last_data_col(first_row, m_table.last_row()).value_or(0);
    if (!data_stays_inside(last_data, count, m_table.last_col()))
        return refuse("Cannot insert column because it would push non-empty cells off the end of the table.");
    return true;
}

bool table_validation::chk_delete_row_param(int32_t& first, int32_t& last) const
{
    order(first, last);
    if (!m_table.valid_row(first) || !m_table.valid_row(last))
        return refuse("Delete row out of range.");
    return true;
}

bool table_validation::chk_delete_col_param(int32_t& first, int32_t& last) const
{
    order(first, last);
    if (!m_table.valid_col(first) || !m_table.valid_col(last))
        return refuse("Delete column out of range.");
    return true;
}

std::optional<line_edit_t> table_validation::rows_inserted(int32_t first_col, int32_t last_col, int32_t row,
                                                          int32_t count) const
{
    return checked_(true, true, first_col, last_col, row, count);
}

std::optional<line_edit_t> table_validation::rows_deleted(int32_t first_col, int32_t last_col, int32_t first_row,
                                                         int32_t last_row) const
{
    return checked_(true, false, first_col, last_col, first_row, last_row);
}

std::optional<line_edit_t> table_validation::cols_inserted(int32_t first_row, int32_t last_row, int32_t col,
                                                          int32_t count) const
{
    return checked_(false, true, first_row, last_row, col, count);
}

std::optional<line_edit_t> table_validation::cols_deleted(int32_t first_row, int32_t last_row, int32_t first_col,
                                                         int32_t last_col) const
{
    return checked_(false, false, first_row, last_row, first_col, last_col);
}

std::optional<line_edit_t> table_validation::checked_(bool rows, bool insert, int32_t cross_first, int32_t cross_last,
                                                     int32_t first, int32_t last_or_count) const
{
    bool lines_ok = false;
    if (insert)
        lines_ok = rows ? chk_insert_row_param(first, last_or_count) : chk_insert_col_param(first, last_or_count);
    else
        lines_ok = rows ? chk_delete_row_param(first, last_or_count) : chk_delete_col_param(first, last_or_count);
    if (!lines_ok || !(rows ? chk_col_param(cross_first, cross_last) : chk_row_param(cross_first, cross_last)))
        return std::nullopt;
    return line_edit_t{rows, insert, cross_first, cross_last, first, insert ? last_or_count : last_or_count - first + 1};
}

bool table_validation::valid_lines_(bool rows, int32_t first, int32_t last) const
{
    return rows ? m_table.valid_row(first) && m_table.valid_row(last)
                : m_table.valid_col(first) && m_table.valid_col(last);
}

std::optional<line_edit_t> table_validation::insertion_(bool rows, int32_t cross_first, int32_t cross_last,
                                                       int32_t at, int32_t count) const
{
    if (!valid_lines_(rows, at, at))
        return refused(rows ? "Starting row out of range." : "Starting column out of range.");
    if (!valid_lines_(!rows, cross_first, cross_last))
        return refused(rows ? "Column out of range." : "Row out of range.");
    order(cross_first, cross_last);
    if (!(rows ? chk_insert_row_param(at, count) : chk_insert_col_param(at, count)))
        return std::nullopt;
    return line_edit_t{rows, true, cross_first, cross_last, at, count};
}

std::optional<line_edit_t> table_validation::deletion_(bool rows, int32_t cross_first, int32_t cross_last,
                                                      int32_t first, int32_t last) const
{
    if (!valid_lines_(rows, first, last))
        return refused(rows ? "Row out of range." : "Column out of range.");
    if (!valid_lines_(!rows, cross_first, cross_last))
        return refused(rows ? "Column out of range." : "Row out of range.");
    order(cross_first, cross_last);
    order(first, last);
    return line_edit_t{rows, false, cross_first, cross_last, first, last - first + 1};
}

std::optional<line_edit_t> table_validation::row_insertion(int32_t first_col, int32_t last_col, int32_t row,
                                                          int32_t count) const
{
    return insertion_(true, first_col, last_col, row, count);
}

std::optional<line_edit_t> table_validation::row_deletion(int32_t first_col, int32_t last_col, int32_t first_row,
                                                         int32_t last_row) const
{
    return deletion_(true, first_col, last_col, first_row, last_row);
}

std::optional<line_edit_t> table_validation::col_insertion(int32_t first_row, int32_t last_row, int32_t col,
                                                          int32_t count) const
{
    return insertion_(false, first_row, last_row, col, count);
}

std::optional<line_edit_t> table_validation::col_deletion(int32_t first_row, int32_t last_row, int32_t first_col,
                                                         int32_t last_col) const
{
    return deletion_(false, first_row, last_row, first_col, last_col);
}

} // namespace xq::mta
