#include "mta/table/merge_cells.h"

#include <string>

#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

namespace {

using index_t = merge_cell_manager_t::index_t;

index_t::extent_type extent_of(const range_box& box)
{
    return {{box.first_row, box.first_col}, {box.last_row, box.last_col}};
}

range_box box_of(const index_t::extent_type& e)
{
    return range_box(e.start.d[0], e.start.d[1], e.end.d[0], e.end.d[1]);
}

} // namespace

merge_cell_manager_t::merge_cell_manager_t(Table& table) : m_table(table) {}

merge_cell_manager_t::~merge_cell_manager_t() = default;

void merge_cell_manager_t::clear__()
{
    m_index = index_t();
}

range_box merge_cell_manager_t::table_extent_() const
{
    const Limits& limits = Limits::get();
    return range_box(limits.first_row, limits.first_col, limits.first_row + m_table.row_count() - 1,
                     limits.first_col + m_table.col_count() - 1);
}

index_t::const_search_results merge_cell_manager_t::search__(const range_t& range) const
{
    return m_index.search(extent_of(range_box(range)), index_t::search_type::overlap);
}

void merge_cell_manager_t::erase_extent_(const range_box& box)
{
    auto found = m_index.search(extent_of(box), index_t::search_type::match);
    if (found.begin() != found.end())
        m_index.erase(found.begin());
}

bool merge_cell_manager_t::add__(const range_t& range)
{
    if (!m_table.valid_range(range))
        return false;
    const range_box box(range);
    std::vector<range_box> replaced;
    const auto found = search__(range);
    for (auto it = found.begin(); it != found.end(); ++it) {
        const range_box held = box_of(it.extent());
        if (held.inside(box)) {
            std::string text = "(" + std::to_string(held.first_row) + ", " + std::to_string(held.first_col) + ")";
            if (held.first_row != held.last_row || held.first_col != held.last_col)
                text += " - (" + std::to_string(held.last_row) + ", " + std::to_string(held.last_col) + ")";
            runtime_message::get().add_msg("The range" + range.to_string() + " intersects with another merged cells "
                                           + text + ". merging cells failed.");
            return false;
        }
        replaced.push_back(held);
    }
    for (const range_box& held : replaced)
        erase_extent_(held);
    m_index.insert(extent_of(box), 0);
    return true;
}

bool merge_cell_manager_t::unmerge(int32_t row, int32_t col)
{
    return erase__(coord_t(m_table.get_id(), row, col));
}

bool merge_cell_manager_t::erase__(const coord_t& cell)
{
    if (!m_table.valid_coord(cell.row, cell.col))
        return false;
    auto found = m_index.search(index_t::point_type{cell.row, cell.col}, index_t::search_type::overlap);
    if (found.begin() == found.end())
        return false;
    m_index.erase(found.begin());
    return true;
}

bool merge_cell_manager_t::can_unmerge(const range_t& range) const
{
    const range_box box(range);
    const auto found = search__(range);
    for (auto it = found.begin(); it != found.end(); ++it)
        if (!box_of(it.extent()).inside(box))
            return false;
    return true;
}

bool merge_cell_manager_t::unmerge(const range_t& range)
{
    if (!can_unmerge(range))
        return false;
    std::vector<range_box> inside;
    const auto found = search__(range);
    for (auto it = found.begin(); it != found.end(); ++it)
        inside.push_back(box_of(it.extent()));
    for (const range_box& held : inside)
        erase_extent_(held);
    return true;
}

bool merge_cell_manager_t::get__(const coord_t& cell, range_t& out) const
{
    const auto found = m_index.search(index_t::point_type{cell.row, cell.col}, index_t::search_type::overlap);
    if (found.begin() == found.end())
        return false;
    out = box_of(found.begin().extent()).to_range();
    return true;
}

bool merge_cell_manager_t::get_merge(int32_t row, int32_t col, range_t& out) const
{
    return get__(coord_t(m_table.get_id(), row, col), out);
}

std::vector<range_t> merge_cell_manager_t::get_merge_cells() const
{
    std::vector<range_t> out;
    const auto found = m_index.search(extent_of(table_extent_()), index_t::search_type::overlap);
    for (auto it = found.begin(); it != found.end(); ++it)
        out.push_back(box_of(it.extent()).to_range());
    return out;
}

bool merge_cell_manager_t::get__(int index, range_t& out) const
{
    if (index < 0 || static_cast<uint64_t>(index) >= merge_count()) {
        runtime_message::get().add_msg("Index out of range.");
        return false;
    }
    const std::vector<range_t> ranges = get_merge_cells();
    if (static_cast<std::size_t>(index) >= ranges.size())
        return false;
    out = ranges[static_cast<std::size_t>(index)];
    return true;
}

} // namespace xq::mta
