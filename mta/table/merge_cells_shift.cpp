/*
 * Keeps the merged ranges in step when lines are inserted into or deleted from one axis of the
 * table. A line_edit_t names the axis, the first line and the count. band_ turns it into the box
 * of cells the edit shifts. test checks that the edit cuts no merge apart and pushes none past the
 * table's last line, and apply then moves or shrinks the merges over the band. The row and column
 * entry points build the edit through table_validation and either only test it or hand it to
 * test_then_apply.
 */
#include <algorithm>
#include <vector>

#include "common/include/runtime_message.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/line_edit.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_validation.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

namespace {

constexpr const char* unmerge_message = "This operation will cause some merged cells to unmerge.";

// The first and last line of a box along the edited axis.
int& lo(const line_edit_t& edit, range_box& box)
{
    // Returned by reference, so apply can shift the edited axis of a copy in place and leave the
    // other axis alone.
    return edit.rows ? box.first_row : box.first_col;
}

int& hi(const line_edit_t& edit, range_box& box)
{
    return edit.rows ? box.last_row : box.last_col;
}

} // namespace

range_box merge_cell_manager_t::band_(const line_edit_t& edit) const
{
    return edit.band(m_table.last_row(), m_table.last_col());
}

bool merge_cell_manager_t::band_keeps_merges_(const range_box& band) const
{
    // A merge that overlaps the band without lying inside it would have part of it shifted while
    // the rest stayed.
    for (const range_box& held : search__(band.to_range())) {
        if (!held.inside(band))
            return refuse(unmerge_message);
    }
    return true;
}

bool merge_cell_manager_t::test(const line_edit_t& edit) const
{
    const range_box band = band_(edit);
    // Whole rows or columns through a merge grow or shrink it; a partial shift would cut it.
    if (!edit.spans_sheet() && !band_keeps_merges_(band))
        return false;
    if (!edit.insert)
        return true;
    const int last = edit.rows ? m_table.last_row() : m_table.last_col();
    for (range_box held : search__(band.to_range())) {
        if (static_cast<long long>(hi(edit, held)) + edit.count > last)
            return refuse(unmerge_message);
    }
    return true;
}

void merge_cell_manager_t::apply(const line_edit_t& edit)
{
    // Every moved range is erased before any is reinserted, so a shifted range never meets one
    // that has not moved yet.
    const std::vector<range_box> moved = search__(band_(edit).to_range());
    for (const range_box& held : moved)
        erase_extent_(held);
    for (range_box held : moved) {
        int& first = lo(edit, held);
        int& last = hi(edit, held);
        // Example for rows: a merge over 3-5 with 2 rows inserted at 4 becomes 3-7; with the rows
        // inserted at 3 it becomes 5-7.
        if (edit.insert) {
            // Lines inserted inside the range widen it.
            if (first >= edit.first)
                first += edit.count;
            last += edit.count;
        } else {
            // The range loses its deleted lines; its surviving part closes up over them.
            first = first < edit.first ? first : std::max(first - edit.count, edit.first);
            // Example with rows 5-6 deleted (first 5, count 2): a merge over 3-8 becomes 3-6, one
            // over 5-9 becomes 5-7, and one over 5-6 ends with first 5 past last 4.
            last = last > edit.last() ? last - edit.count : std::min(last, edit.first - 1);
        }
        // A range wholly deleted has first past last, and a range left as a single cell is no
        // merge, so neither is reinserted.
        if (first <= last && (held.first_row != held.last_row || held.first_col != held.last_col))
            insert_extent_(held);
    }
}

bool merge_cell_manager_t::test_insert_row(int first_col, int last_col, int row, int count) const
{
    // A null edit means table_validation refused the arguments, and the test fails without calling
    // test.
    const auto edit = table_validation(m_table).row_insertion(first_col, last_col, row, count);
    return edit && test(*edit);
}

bool merge_cell_manager_t::insert_row(int first_col, int last_col, int row, int count)
{
    return test_then_apply(*this, table_validation(m_table).rows_inserted(first_col, last_col, row, count));
}

bool merge_cell_manager_t::test_delete_row(int first_col, int last_col, int first_row, int last_row) const
{
    const auto edit = table_validation(m_table).rows_deleted(first_col, last_col, first_row, last_row);
    return edit && test(*edit);
}

bool merge_cell_manager_t::delete_row(int first_col, int last_col, int first_row, int last_row)
{
    return test_then_apply(*this, table_validation(m_table).rows_deleted(first_col, last_col, first_row, last_row));
}

bool merge_cell_manager_t::test_insert_col(int first_row, int last_row, int col, int count) const
{
    const auto edit = table_validation(m_table).cols_inserted(first_row, last_row, col, count);
    return edit && test(*edit);
}

bool merge_cell_manager_t::insert_col(int first_row, int last_row, int col, int count)
{
    return test_then_apply(*this, table_validation(m_table).cols_inserted(first_row, last_row, col, count));
}

bool merge_cell_manager_t::test_delete_col(int first_row, int last_row, int first_col, int last_col) const
{
    const auto edit = table_validation(m_table).cols_deleted(first_row, last_row, first_col, last_col);
    return edit && test(*edit);
}

bool merge_cell_manager_t::delete_col(int first_row, int last_row, int first_col, int last_col)
{
    return test_then_apply(*this, table_validation(m_table).cols_deleted(first_row, last_row, first_col, last_col));
}

} // namespace xq::mta
