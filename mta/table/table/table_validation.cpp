#include "mta/table/table/table_validation.h"

#include "common/include/limits.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/edit_checks.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

using detail::order;
using detail::refuse;

// Whether count more lines still hold the last line with data inside the table; the sum is
// taken in 64 bits so that no count wraps into an accepted one.
bool data_stays_inside(int64_t last_data, int32_t count, int64_t first_line, int64_t line_count)
{
    return last_data + count <= first_line + line_count - 1;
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
    if (!data_stays_inside(last_data, count, Limits::get().first_row, m_table.row_count()))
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
        m_table.columns().last_data_col(first_row, first_row + m_table.row_count() - 1).value_or(0);
    if (!data_stays_inside(last_data, count, Limits::get().first_col, m_table.col_count()))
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

} // namespace xq::mta
