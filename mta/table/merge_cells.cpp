#include "mta/table/merge_cells.h"

#include <algorithm>
#include <string>

#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

namespace {

// "(r, c)", or "(r, c) - (r, c)" for a range of more than one cell.
std::string extent_text(const range_t& r)
{
    std::string text = "(" + std::to_string(r.first.row) + ", " + std::to_string(r.first.col) + ")";
    if (r.first.row != r.last.row || r.first.col != r.last.col)
        text += " - (" + std::to_string(r.last.row) + ", " + std::to_string(r.last.col) + ")";
    return text;
}

} // namespace

merge_cell_manager_t::merge_cell_manager_t(Table& table) : m_table(table) {}

bool merge_cell_manager_t::add__(const range_t& range)
{
    if (!m_table.valid_range(range))
        return false;
    const range_box box(range);
    for (const range_t& held : m_ranges) {
        if (range_box(held).inside(box)) {
            runtime_message::get().add_msg("The range" + range.to_string() + " intersects with another merged cells "
                                           + extent_text(held) + ". merging cells failed.");
            return false;
        }
    }
    std::erase_if(m_ranges, [&](const range_t& held) { return range_box(held).overlaps(box); });
    m_ranges.push_back(range_t(ref_t(range.first.row, range.first.col), ref_t(range.last.row, range.last.col)));
    return true;
}

bool merge_cell_manager_t::can_unmerge(const range_t& range) const
{
    const range_box box(range);
    return std::ranges::all_of(m_ranges, [&](const range_t& held) {
        const range_box h(held);
        return !h.overlaps(box) || h.inside(box);
    });
}

bool merge_cell_manager_t::unmerge(const range_t& range)
{
    if (!can_unmerge(range))
        return false;
    const range_box box(range);
    std::erase_if(m_ranges, [&](const range_t& held) { return range_box(held).overlaps(box); });
    return true;
}

std::vector<range_t> merge_cell_manager_t::get_merge_cells() const
{
    const Limits& limits = Limits::get();
    const range_box extent(limits.first_row, limits.first_col, limits.first_row + m_table.row_count() - 1,
                           limits.first_col + m_table.col_count() - 1);
    std::vector<range_t> out;
    for (const range_t& held : m_ranges) {
        const range_box box(held);
        if (box.overlaps(extent))
            out.push_back(box.to_range());
    }
    return out;
}

bool merge_cell_manager_t::band_keeps_merges_(const range_box& band) const
{
    for (const range_t& held : m_ranges) {
        const range_box box(held);
        if (box.overlaps(band) && !box.inside(band)) {
            runtime_message::get().add_msg("This operation will cause some merged cells to unmerge.");
            return false;
        }
    }
    return true;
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
    const int last_row = Limits::get().first_row + m_table.row_count() - 1;
    return band_keeps_merges_(range_box(std::min(row, row + count - 1), first_col, last_row, last_col));
}

bool merge_cell_manager_t::test_delete_row(int first_col, int last_col, int first_row, int last_row) const
{
    const int table_last = Limits::get().first_row + m_table.row_count() - 1;
    return band_keeps_merges_(range_box(std::min(first_row, last_row), first_col, table_last, last_col));
}

bool merge_cell_manager_t::test_insert_col(int first_row, int last_row, int col, int count) const
{
    const int table_last = Limits::get().first_col + m_table.col_count() - 1;
    return band_keeps_merges_(range_box(first_row, std::min(col, col + count - 1), last_row, table_last));
}

bool merge_cell_manager_t::test_delete_col(int first_row, int last_row, int first_col, int last_col) const
{
    const int table_last = Limits::get().first_col + m_table.col_count() - 1;
    return band_keeps_merges_(range_box(first_row, std::min(first_col, last_col), last_row, table_last));
}

} // namespace xq::mta
