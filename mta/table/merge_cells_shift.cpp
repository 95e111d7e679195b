#include <algorithm>
#include <vector>

#include "common/include/runtime_message.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_validation.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

// A row or column edit as the merged ranges see it: the band of cells that move or go, the
// lines removed along the edited axis (none when first > last) and how far the rest moves.
struct merge_cell_manager_t::edit_t {
    bool rows;
    range_box band;
    int removed_first;
    int removed_last;
    int shift;

    int& lo(range_box& box) const { return rows ? box.first_row : box.first_col; }
    int& hi(range_box& box) const { return rows ? box.last_row : box.last_col; }
};

namespace {

constexpr const char* unmerge_message = "This operation will cause some merged cells to unmerge.";

} // namespace

bool merge_cell_manager_t::band_keeps_merges_(const range_box& band) const
{
    for (const range_box& held : search__(band.to_range())) {
        if (!held.inside(band)) {
            runtime_message::get().add_msg(unmerge_message);
            return false;
        }
    }
    return true;
}

bool merge_cell_manager_t::test_edit_(const edit_t& edit) const
{
    if (!band_keeps_merges_(edit.band))
        return false;
    if (edit.shift <= 0)
        return true;
    range_box extent = table_extent_();
    const int last = edit.hi(extent);
    for (range_box held : search__(edit.band.to_range())) {
        if (static_cast<long long>(edit.hi(held)) + edit.shift > last) {
            runtime_message::get().add_msg(unmerge_message);
            return false;
        }
    }
    return true;
}

bool merge_cell_manager_t::apply_edit_(const edit_t& edit)
{
    if (!test_edit_(edit))
        return false;
    const std::vector<range_box> moved = search__(edit.band.to_range());
    for (const range_box& held : moved)
        erase_extent_(held);
    for (range_box held : moved) {
        int& lo = edit.lo(held);
        int& hi = edit.hi(held);
        if (lo >= edit.removed_first && hi <= edit.removed_last)
            continue;
        // A range starting in the removed lines keeps its surviving part, which moves up to them.
        if (lo >= edit.removed_first && lo <= edit.removed_last)
            lo = edit.removed_first;
        else
            lo += edit.shift;
        hi += edit.shift;
        if (held.first_row != held.last_row || held.first_col != held.last_col)
            m_index.insert(held.to_range(), 0);
    }
    return true;
}

merge_cell_manager_t::edit_t merge_cell_manager_t::rows_inserted_(int first_col, int last_col, int row, int count) const
{
    return {true, range_box(std::min(row, row + count - 1), first_col, table_extent_().last_row, last_col), 1, 0, count};
}

merge_cell_manager_t::edit_t merge_cell_manager_t::rows_deleted_(int first_col, int last_col, int first_row,
                                                                 int last_row) const
{
    return {true, range_box(first_row, first_col, table_extent_().last_row, last_col), first_row, last_row,
            first_row - last_row - 1};
}

merge_cell_manager_t::edit_t merge_cell_manager_t::cols_inserted_(int first_row, int last_row, int col, int count) const
{
    return {false, range_box(first_row, std::min(col, col + count - 1), last_row, table_extent_().last_col), 1, 0,
            count};
}

merge_cell_manager_t::edit_t merge_cell_manager_t::cols_deleted_(int first_row, int last_row, int first_col,
                                                                 int last_col) const
{
    return {false, range_box(first_row, first_col, last_row, table_extent_().last_col), first_col, last_col,
            first_col - last_col - 1};
}

bool merge_cell_manager_t::test_insert_row(int first_col, int last_col, int row, int count) const
{
    if (!m_table.valid_row(row)) {
        runtime_message::get().add_msg("Starting row out of range.");
        return false;
    }
    if (!m_table.valid_col(first_col) || !m_table.valid_col(last_col)) {
        runtime_message::get().add_msg("Column out of range.");
        return false;
    }
    return test_edit_(rows_inserted_(first_col, last_col, row, count));
}

bool merge_cell_manager_t::insert_row(int first_col, int last_col, int row, int count)
{
    const table_validation check(m_table);
    return check.chk_insert_row_param(row, count) && check.chk_col_param(first_col, last_col)
        && apply_edit_(rows_inserted_(first_col, last_col, row, count));
}

bool merge_cell_manager_t::test_delete_row(int first_col, int last_col, int first_row, int last_row) const
{
    const table_validation check(m_table);
    return check.chk_delete_row_param(first_row, last_row) && check.chk_col_param(first_col, last_col)
        && test_edit_(rows_deleted_(first_col, last_col, first_row, last_row));
}

bool merge_cell_manager_t::delete_row(int first_col, int last_col, int first_row, int last_row)
{
    const table_validation check(m_table);
    return check.chk_delete_row_param(first_row, last_row) && check.chk_col_param(first_col, last_col)
        && apply_edit_(rows_deleted_(first_col, last_col, first_row, last_row));
}

bool merge_cell_manager_t::test_insert_col(int first_row, int last_row, int col, int count) const
{
    const table_validation check(m_table);
    return check.chk_insert_col_param(col, count) && check.chk_row_param(first_row, last_row)
        && test_edit_(cols_inserted_(first_row, last_row, col, count));
}

bool merge_cell_manager_t::insert_col(int first_row, int last_row, int col, int count)
{
    const table_validation check(m_table);
    return check.chk_insert_col_param(col, count) && check.chk_row_param(first_row, last_row)
        && apply_edit_(cols_inserted_(first_row, last_row, col, count));
}

bool merge_cell_manager_t::test_delete_col(int first_row, int last_row, int first_col, int last_col) const
{
    const table_validation check(m_table);
    return check.chk_delete_col_param(first_col, last_col) && check.chk_row_param(first_row, last_row)
        && test_edit_(cols_deleted_(first_row, last_row, first_col, last_col));
}

bool merge_cell_manager_t::delete_col(int first_row, int last_row, int first_col, int last_col)
{
    const table_validation check(m_table);
    return check.chk_delete_col_param(first_col, last_col) && check.chk_row_param(first_row, last_row)
        && apply_edit_(cols_deleted_(first_row, last_row, first_col, last_col));
}

} // namespace xq::mta
