/*
 * Keeps the table's merged ranges in a range index and answers lookups over it. Every change goes
 * through insert_extent_ and erase_extent_, which also drop the cached list that get__ by index
 * reads, so that list is rebuilt lazily under its mutex after any change, or when the table's
 * extent differs from the one it was listed over. A lookup by cell searches the one-cell range at
 * that cell; since stored ranges never share a cell, at most one range is found.
 */
#include "mta/table/merge_cells.h"

#include <algorithm>
#include <string>

#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

merge_cell_manager_t::merge_cell_manager_t(Table& table) : m_table(table) {}

merge_cell_manager_t::~merge_cell_manager_t() = default;

void merge_cell_manager_t::clear__()
{
    // The index and the cached list are emptied together, or an indexed read could still return
    // ranges that are gone.
    m_index = {};
    const std::lock_guard lock(m_listed_mutex);
    m_listed.reset();
}

std::vector<range_box> merge_cell_manager_t::search__(const range_t& range) const
{
    std::vector<range_box> found;
    m_index.for_each_overlap(range, [&found](const range_t& held, int32_t) { found.emplace_back(held); });
    return found;
}

void merge_cell_manager_t::insert_extent_(const range_box& box)
{
    m_index.insert(box.to_range(), 0);
    const std::lock_guard lock(m_listed_mutex);
    m_listed.reset();
}

void merge_cell_manager_t::erase_extent_(const range_box& box)
{
    // The predicate accepts every value, so any entry with this extent is removed; each entry
    // holds 0.
    m_index.erase(box.to_range(), [](int32_t) { return true; });
    const std::lock_guard lock(m_listed_mutex);
    m_listed.reset();
}

bool merge_cell_manager_t::add__(const range_t& range)
{
    if (!m_table.valid_range(range))
        return false;
    const range_box box(range);
    // A single cell is no merge: a reader meeting one skips it.
    if (box.first_row == box.last_row && box.first_col == box.last_col)
        return true;
    // Merges lying wholly inside are absorbed; one that the range only partly covers is refused,
    // before anything is erased.
    std::vector<range_box> absorbed;
    // Collecting the absorbed ranges first means a refusal leaves the index untouched. Example:
    // with merges (2,2)-(3,3) and (5,5)-(6,8), adding (1,1)-(6,8) absorbs both, while adding
    // (1,1)-(5,6) is refused because (5,5)-(6,8) crosses its border.
    for (const range_box& held : search__(range)) {
        if (!held.inside(box)) {
            std::string text = "The range" + range.to_string() + " intersects with another merged cells (";
            text += std::to_string(held.first_row) + ", " + std::to_string(held.first_col) + ")";
            text += " - (" + std::to_string(held.last_row) + ", " + std::to_string(held.last_col) + ")";
            text += ". merging cells failed.";
            return refuse(text);
        }
        absorbed.push_back(held);
    }
    // The absorbed ranges leave before the new one goes in, so no two stored ranges ever share a
    // cell.
    for (const range_box& held : absorbed)
        erase_extent_(held);
    insert_extent_(box);
    return true;
}

bool merge_cell_manager_t::unmerge(int32_t row, int32_t col)
{
    return erase__(coord_t(m_table.get_id(), row, col));
}

bool merge_cell_manager_t::erase__(const coord_t& cell)
{
    range_t held;
    // An invalid coordinate returns false before the index is searched.
    if (!m_table.valid_coord(cell.row, cell.col) || !get__(cell, held))
        return false;
    erase_extent_(range_box(held));
    return true;
}

bool merge_cell_manager_t::can_unmerge(const range_t& range) const
{
    const range_box box(range);
    return std::ranges::all_of(search__(range), [&box](const range_box& held) { return held.inside(box); });
}

bool merge_cell_manager_t::unmerge(const range_t& range)
{
    // Checking every overlapping range first means one crossing the border leaves all merges in
    // place.
    if (!can_unmerge(range))
        return false;
    for (const range_box& held : search__(range))
        erase_extent_(held);
    return true;
}

bool merge_cell_manager_t::get__(const coord_t& cell, range_t& out) const
{
    const std::vector<range_box> found = search__(range_t(cell.row, cell.col, cell.row, cell.col));
    if (found.empty())
        return false;
    out = found.front().to_range();
    return true;
}

bool merge_cell_manager_t::get_merge(int32_t row, int32_t col, range_t& out) const
{
    return get__(coord_t(m_table.get_id(), row, col), out);
}

std::vector<range_t> merge_cell_manager_t::get_merge_cells() const
{
    std::vector<range_t> out;
    for (const range_box& held : search__(m_table.extent()))
        out.push_back(held.to_range());
    return out;
}

bool merge_cell_manager_t::get__(int index, range_t& out) const
{
    // merge_count counts every stored range, so this bound can pass while the list over the
    // current extent is shorter; that case returns false below, without a message.
    if (index < 0 || static_cast<uint64_t>(index) >= merge_count())
        return refuse("Index out of range.");
    const std::lock_guard lock(m_listed_mutex);
    // The list is rebuilt when it is absent or the table's extent has changed since it was made,
    // because get_merge_cells keeps only the ranges overlapping the extent.
    if (!m_listed || m_listed_extent != m_table.extent()) {
        m_listed = get_merge_cells();
        m_listed_extent = m_table.extent();
    }
    if (static_cast<std::size_t>(index) >= m_listed->size())
        return false;
    out = (*m_listed)[static_cast<std::size_t>(index)];
    return true;
}

} // namespace xq::mta
