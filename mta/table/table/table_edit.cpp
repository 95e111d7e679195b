#include <cstdint>

#include "common/include/limits.h"
#include "mta/table/defined_names.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/edit_checks.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_validation.h"
#include "mta/table/utils/line_shift.h"
#include "mta/table/utils/table_definition/tabledef.h"

namespace xq::mta {

// Every test runs before anything moves. The sheet features then move before the cells: their
// own checks read the table's data, and must find it as the tests saw it.

namespace {

using detail::order;
using detail::refuse;

// Attributes and custom sizes follow lines that span the sheet: a row's height belongs with its
// custom-height flag.
template <typename Attr>
void move_line_data(segment_array<int, Attr>& attrs, Table::size_tree& sizes, bool spans_sheet, int keep_below,
                    int moved_from, int delta)
{
    if (!spans_sheet)
        return;
    attrs = moved_lines(attrs, keep_below, moved_from, delta);
    move_sizes(sizes, keep_below, moved_from, delta);
}

bool spans_sheet_cols(int32_t first, int32_t last)
{
    return first == Limits::get().first_col && last == Limits::get().last_col;
}

bool spans_sheet_rows(int32_t first, int32_t last)
{
    return first == Limits::get().first_row && last == Limits::get().last_row;
}

} // namespace

bool Table::test_insert_row(int32_t first_col, int32_t last_col, int32_t row, int32_t count) const
{
    if (!valid_row(row))
        return refuse("Starting row out of range.");
    if (!valid_col(first_col) || !valid_col(last_col))
        return refuse("Column out of range.");
    order(first_col, last_col);
    const int64_t last_data = last_data_row(first_col, last_col);
    if (last_data + count >= int64_t(m_rows) + Limits::get().first_row)
        return refuse("Cannot insert row because it would push non-empty cells off the end of the table.");
    const table_validation names_check(*this);
    int32_t checked_count = count;
    return names_check.chk_insert_row_param(row, checked_count) && m_merges.test_insert_row(first_col, last_col, row, count)
        && m_tabledefs.test_insert_row(first_col, last_col, row, count);
}

bool Table::test_insert_col(int32_t first_row, int32_t last_row, int32_t col, int32_t count) const
{
    if (!valid_col(col))
        return refuse("Starting column out of range.");
    if (!valid_row(first_row) || !valid_row(last_row))
        return refuse("Row out of range.");
    order(first_row, last_row);
    if (!m_merges.test_insert_col(first_row, last_row, col, count)
        || !m_tabledefs.test_insert_col(first_row, last_row, col, count))
        return false;
    const int64_t last_data = last_data_col(first_row, last_row);
    if (last_data + count >= int64_t(m_cols) + Limits::get().first_col)
        return refuse("Cannot insert column because it would push non-empty cells off the end of the table.");
    const table_validation names_check(*this);
    int32_t checked_count = count;
    return names_check.chk_insert_col_param(col, checked_count);
}

bool Table::test_delete_row(int32_t first_col, int32_t last_col, int32_t first_row, int32_t last_row) const
{
    if (!valid_row(first_row) || !valid_row(last_row))
        return refuse("Row out of range.");
    if (!valid_col(first_col) || !valid_col(last_col))
        return refuse("Column out of range.");
    order(first_col, last_col);
    order(first_row, last_row);
    return m_merges.test_delete_row(first_col, last_col, first_row, last_row)
        && m_tabledefs.test_delete_row(first_col, last_col, first_row, last_row);
}

bool Table::test_delete_col(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col) const
{
    if (!valid_col(first_col) || !valid_col(last_col))
        return refuse("Column out of range.");
    if (!valid_row(first_row) || !valid_row(last_row))
        return refuse("Row out of range.");
    return m_merges.test_delete_col(first_row, last_row, first_col, last_col)
        && m_tabledefs.test_delete_col(first_row, last_row, first_col, last_col);
}

bool Table::insert_row(int32_t first_col, int32_t last_col, int32_t row, int32_t count)
{
    order(first_col, last_col);
    if (!test_insert_row(first_col, last_col, row, count))
        return false;
    m_merges.insert_row(first_col, last_col, row, count);
    if (defined_name_manager* names = get_defined_name_manager())
        names->insert_row(*this, first_col, last_col, row, count);
    m_tabledefs.insert_row(first_col, last_col, row, count);
    move_line_data(m_row_attrs, m_row_heights, spans_sheet_cols(first_col, last_col), row, row, count);
    m_columns->shift_row_down(first_col, last_col, row, static_cast<unsigned long>(count));
    if (first_col == Limits::get().first_col && last_col == Limits::get().first_col + m_cols - 1)
        m_row_outline.insert_lines(row, static_cast<uint32_t>(count));
    return true;
}

bool Table::delete_row(int32_t first_col, int32_t last_col, int32_t first_row, int32_t last_row)
{
    order(first_col, last_col);
    order(first_row, last_row);
    if (!test_delete_row(first_col, last_col, first_row, last_row))
        return false;
    m_merges.delete_row(first_col, last_col, first_row, last_row);
    if (defined_name_manager* names = get_defined_name_manager())
        names->delete_row(*this, first_col, last_col, first_row, last_row);
    m_tabledefs.delete_row(first_col, last_col, first_row, last_row);
    const int32_t count = last_row - first_row + 1;
    move_line_data(m_row_attrs, m_row_heights, spans_sheet_cols(first_col, last_col), first_row, last_row + 1, -count);
    m_columns->shift_row_up(first_col, last_col, first_row, static_cast<unsigned long>(count));
    if (first_col == Limits::get().first_col && last_col == Limits::get().first_col + m_cols - 1)
        m_row_outline.delete_lines(first_row, static_cast<uint32_t>(count));
    return true;
}

bool Table::insert_col(int32_t first_row, int32_t last_row, int32_t col, int32_t count)
{
    order(first_row, last_row);
    if (!test_insert_col(first_row, last_row, col, count))
        return false;
    m_merges.insert_col(first_row, last_row, col, count);
    if (defined_name_manager* names = get_defined_name_manager())
        names->insert_col(*this, first_row, last_row, col, count);
    m_tabledefs.insert_col(first_row, last_row, col, count);
    move_line_data(m_col_attrs, m_col_widths, spans_sheet_rows(first_row, last_row), col, col, count);
    m_columns->shift_col_right(first_row, last_row, col, static_cast<unsigned long>(count));
    rewrite_grown_headers_(first_row, last_row, col);
    if (first_row == Limits::get().first_row && last_row == Limits::get().first_row + m_rows - 1)
        m_col_outline.insert_lines(col, static_cast<uint32_t>(count));
    return true;
}

void Table::rewrite_grown_headers_(int32_t first_row, int32_t last_row, int32_t col)
{
    // A table grown inside named its new columns before the cells moved: the shift carried
    // those names off to the right over the header cells they had replaced.
    for (const auto& entry : m_tabledefs.tabledef()) {
        const tabledef_t& def = *entry.second;
        const range_t header = def.get_header_range();
        if (header.first.row < first_row || header.first.row > last_row || col <= header.first.col
            || col > header.last.col)
            continue;
        for (int32_t c = col; c <= header.last.col; ++c)
            set_string(header.first.row, c, def.get_column_name(static_cast<std::size_t>(c - header.first.col)), true);
    }
}

bool Table::delete_col(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col)
{
    order(first_row, last_row);
    order(first_col, last_col);
    if (!test_delete_col(first_row, last_row, first_col, last_col))
        return false;
    m_merges.delete_col(first_row, last_row, first_col, last_col);
    if (defined_name_manager* names = get_defined_name_manager())
        names->delete_col(*this, first_row, last_row, first_col, last_col);
    m_tabledefs.delete_col(first_row, last_row, first_col, last_col);
    const int32_t count = last_col - first_col + 1;
    move_line_data(m_col_attrs, m_col_widths, spans_sheet_rows(first_row, last_row), first_col, last_col + 1, -count);
    m_columns->shift_col_left(first_row, last_row, first_col, static_cast<unsigned long>(count));
    if (first_row == Limits::get().first_row && last_row == Limits::get().first_row + m_rows - 1)
        m_col_outline.delete_lines(first_col, static_cast<uint32_t>(count));
    return true;
}

} // namespace xq::mta
