#include <algorithm>

#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_validation.h"
#include "mta/table/utils/range_box.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

namespace xq::mta {

namespace {

bool refuse(const char* message)
{
    runtime_message::get().add_msg(message);
    return false;
}

constexpr const char* move_message = "The operation would move cells in a table.";

int last_row_of(const Table& table)
{
    return Limits::get().first_row + table.row_count() - 1;
}

int last_col_of(const Table& table)
{
    return Limits::get().first_col + table.col_count() - 1;
}

// Moves the whole range by the given rows and columns.
void move(range_t& range, int rows, int cols)
{
    range.first.row += rows;
    range.last.row += rows;
    range.first.col += cols;
    range.last.col += cols;
}

} // namespace

std::vector<tabledef_t*> tabledef_manager_t::tables_in_(const range_box& area) const
{
    std::vector<tabledef_t*> out;
    for (const entry_t& e : m_tables)
        if (range_box(e.second->get_range()).overlaps(area))
            out.push_back(e.second.get());
    return out;
}

bool tabledef_manager_t::area_keeps_tables_(const range_box& area, bool rows_edited, int pushed) const
{
    const int sheet_end = rows_edited ? last_row_of(m_table) : last_col_of(m_table);
    for (const tabledef_t* def : tables_in_(area)) {
        const range_box t(def->get_range());
        const bool within = rows_edited ? t.first_col >= area.first_col && t.last_col <= area.last_col
                                        : t.first_row >= area.first_row && t.last_row <= area.last_row;
        // A table pushed past the sheet's end would lose its last rows or columns.
        const long long end = static_cast<long long>(rows_edited ? t.last_row : t.last_col) + pushed;
        if (!within || end > sheet_end)
            return refuse(move_message);
    }
    return true;
}

bool tabledef_manager_t::checked_insert_row_(int& first_col, int& last_col, int row, int& count) const
{
    const table_validation check(m_table);
    return check.chk_insert_row_param(row, count) && check.chk_col_param(first_col, last_col)
        && area_keeps_tables_(range_box(row, first_col, last_row_of(m_table), last_col), true, count);
}

bool tabledef_manager_t::checked_insert_col_(int& first_row, int& last_row, int col, int& count) const
{
    const table_validation check(m_table);
    return check.chk_insert_col_param(col, count) && check.chk_row_param(first_row, last_row)
        && area_keeps_tables_(range_box(first_row, col, last_row, last_col_of(m_table)), false, count);
}

bool tabledef_manager_t::checked_delete_col_(int& first_row, int& last_row, int& first_col, int& last_col) const
{
    const table_validation check(m_table);
    return check.chk_delete_col_param(first_col, last_col) && check.chk_row_param(first_row, last_row)
        && area_keeps_tables_(range_box(first_row, first_col, last_row, last_col_of(m_table)), false, 0);
}

bool tabledef_manager_t::checked_delete_row_(int& first_col, int& last_col, int& first_row, int& last_row) const
{
    const table_validation check(m_table);
    if (!check.chk_delete_row_param(first_row, last_row) || !check.chk_col_param(first_col, last_col))
        return false;
    const range_box area(first_row, first_col, last_row_of(m_table), last_col);
    if (!area_keeps_tables_(area, true, 0))
        return false;
    for (const tabledef_t* def : tables_in_(area)) {
        const range_box t(def->get_range());
        if (first_row == t.first_row + 1 && last_row >= t.last_row)
            return refuse("The operation would delete all cells in a table.");
        if (last_row >= t.first_row && first_row <= t.first_row && last_row < t.last_row)
            return refuse("The operation would delete table header.");
    }
    return true;
}

bool tabledef_manager_t::test_insert_row(int first_col, int last_col, int row, int count) const
{
    return checked_insert_row_(first_col, last_col, row, count);
}

bool tabledef_manager_t::test_delete_row(int first_col, int last_col, int first_row, int last_row) const
{
    return checked_delete_row_(first_col, last_col, first_row, last_row);
}

bool tabledef_manager_t::test_insert_col(int first_row, int last_row, int col, int count) const
{
    return checked_insert_col_(first_row, last_row, col, count);
}

bool tabledef_manager_t::test_delete_col(int first_row, int last_row, int first_col, int last_col) const
{
    return checked_delete_col_(first_row, last_row, first_col, last_col);
}

bool tabledef_manager_t::insert_row(int first_col, int last_col, int row, int count)
{
    if (!checked_insert_row_(first_col, last_col, row, count))
        return false;
    for (tabledef_t* def : tables_in_(range_box(row, first_col, last_row_of(m_table), last_col))) {
        if (row <= def->m_range.first.row)
            move(def->m_range, count, 0);
        else
            def->insert_rows__(0, count);
    }
    reindex_headers_();
    return true;
}

bool tabledef_manager_t::delete_row(int first_col, int last_col, int first_row, int last_row)
{
    if (!checked_delete_row_(first_col, last_col, first_row, last_row))
        return false;
    std::vector<tabledef_t*> deleted;
    for (tabledef_t* def : tables_in_(range_box(first_row, first_col, last_row_of(m_table), last_col))) {
        const int header = def->m_range.first.row;
        const int bottom = def->m_range.last.row;
        if (first_row > header)
            def->delete_rows__(first_row - header - 1, std::min(last_row, bottom) - header - 1);
        else if (last_row >= bottom)
            deleted.push_back(def);
        else
            move(def->m_range, first_row - last_row - 1, 0);
    }
    erase_(deleted);
    return true;
}

bool tabledef_manager_t::insert_col(int first_row, int last_row, int col, int count)
{
    if (!checked_insert_col_(first_row, last_row, col, count))
        return false;
    for (tabledef_t* def : tables_in_(range_box(first_row, col, last_row, last_col_of(m_table)))) {
        if (col <= def->m_range.first.col)
            move(def->m_range, 0, count);
        else
            def->insert_columns__(col - def->m_range.first.col, count);
    }
    reindex_headers_();
    return true;
}

bool tabledef_manager_t::delete_col(int first_row, int last_row, int first_col, int last_col)
{
    if (!checked_delete_col_(first_row, last_row, first_col, last_col))
        return false;
    const int count = last_col - first_col + 1;
    std::vector<tabledef_t*> deleted;
    for (tabledef_t* def : tables_in_(range_box(first_row, first_col, last_row, last_col_of(m_table)))) {
        range_t& r = def->m_range;
        const int left = r.first.col;
        const int right = r.last.col;
        if (last_col < left) {
            move(r, 0, -count);
        }
        else if (first_col <= left && last_col >= right) {
            deleted.push_back(def);
        }
        else if (first_col <= left) {
            def->delete_columns__(0, last_col - left);
            r.first.col = first_col;
            r.last.col = right - count;
        }
        else {
            def->delete_columns__(first_col - left, std::min(last_col, right) - left);
        }
    }
    erase_(deleted);
    return true;
}

void tabledef_manager_t::erase_(const std::vector<tabledef_t*>& tables)
{
    std::erase_if(m_tables, [&](const entry_t& e) { return std::ranges::find(tables, e.second.get()) != tables.end(); });
    reindex_headers_();
}

} // namespace xq::mta
