#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

// A loaded table keeps its filter and sort ranges; they must stay inside the table as it moves,
// grows and shrinks, or other applications repair the file.
namespace xq::mta {

namespace {

// A table's place: its range and the last row above its totals row.
struct frame_t {
    range_t range;
    int64_t data_bottom;
};

int32_t clamped(int64_t value, int32_t low, int32_t high)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, std::max(low, high)));
}

// The inner range keeps its distance from each edge of the table, its bottom from the last row
// above the totals row, clamped into the table; nothing when no cell is left.
std::optional<range_t> follow_edges(const range_t& inner, const frame_t& from, const frame_t& to)
{
    const range_t& t = to.range;
    range_t out = inner;
    out.first.row = clamped(int64_t(t.first.row) + inner.first.row - from.range.first.row, t.first.row, t.last.row);
    out.first.col = clamped(int64_t(t.first.col) + inner.first.col - from.range.first.col, t.first.col, t.last.col);
    out.last.row = clamped(to.data_bottom - (from.data_bottom - inner.last.row), t.first.row, t.last.row);
    out.last.col = clamped(int64_t(t.last.col) - (from.range.last.col - inner.last.col), t.first.col, t.last.col);
    if (out.first.row > out.last.row || out.first.col > out.last.col)
        return std::nullopt;
    return out;
}

std::optional<int64_t> map_column(const tabledef_t::column_map& columns, int64_t index)
{
    return columns ? columns(index) : std::optional<int64_t>(index);
}

// A condition's rows follow the edges and its columns go with the table's columns; false when
// its column is gone.
bool follow_condition(range_t& condition, const frame_t& from, const frame_t& to, const tabledef_t::column_map& columns)
{
    range_t across = condition;
    across.first.col = from.range.first.col;
    across.last.col = from.range.last.col;
    const auto rows = follow_edges(across, from, to);
    const auto first = map_column(columns, int64_t(condition.first.col) - from.range.first.col);
    const auto last = map_column(columns, int64_t(condition.last.col) - from.range.first.col);
    if (!rows || !first || !last)
        return false;
    condition.first.row = rows->first.row;
    condition.last.row = rows->last.row;
    condition.first.col = clamped(to.range.first.col + *first, to.range.first.col, to.range.last.col);
    condition.last.col = clamped(to.range.first.col + *last, to.range.first.col, to.range.last.col);
    return true;
}

// The sort range follows the table's edges and each condition the column it sorts; a condition
// goes with its column. False when no cell is left or every condition has gone.
bool follow_sort(sort_state_t& state, const frame_t& from, const frame_t& to, const tabledef_t::column_map& columns)
{
    const auto ref = follow_edges(state.ref, from, to);
    if (!ref)
        return false;
    // A sort state read without a condition has none to move.
    const bool sorted = !state.conditions.empty();
    std::erase_if(state.conditions,
                  [&](sort_condition_t& condition) { return !follow_condition(condition.ref, from, to, columns); });
    if (sorted && state.conditions.empty())
        return false;
    state.ref = *ref;
    return true;
}

// Each filter column goes with its table column, its criteria along.
void follow_filter(auto_filter_t& filter, const frame_t& from, const frame_t& to, const tabledef_t::column_map& columns)
{
    const int64_t offset = int64_t(filter.ref.first.col) - from.range.first.col;
    range_t data = to.range;
    data.last.row = clamped(to.data_bottom, to.range.first.row, to.range.last.row);
    filter.ref = follow_edges(filter.ref, from, to).value_or(data);
    std::erase_if(filter.columns, [&](filter_column_t& column) {
        const auto mapped = map_column(columns, offset + column.colId);
        const int64_t id = mapped ? to.range.first.col + *mapped - filter.ref.first.col : -1;
        if (id < 0 || id > filter.ref.last.col - filter.ref.first.col)
            return true;
        column.colId = static_cast<int32_t>(id);
        return false;
    });
    if (filter.sortState && !follow_sort(*filter.sortState, from, to, columns))
        filter.sortState.reset();
}

} // namespace

void tabledef_t::reshape_(const range_t& range, int32_t totals_count, const column_map& columns)
{
    const frame_t from{m_range, int64_t(m_range.last.row) - m_attr.totalsRowCount};
    const frame_t to{range, int64_t(range.last.row) - totals_count};
    const range_t before = std::exchange(m_range, range);
    m_attr.totalsRowCount = totals_count;
    m_table.get_tabledef_manager().range_changed_(*this, before);
    if (m_auto_filter)
        follow_filter(*m_auto_filter, from, to, columns);
    if (m_sort_state && !follow_sort(*m_sort_state, from, to, columns))
        m_sort_state.reset();
}

void tabledef_t::move__(int rows, int cols)
{
    range_t moved = m_range;
    moved.first.row += rows;
    moved.last.row += rows;
    moved.first.col += cols;
    moved.last.col += cols;
    reshape_(moved, m_attr.totalsRowCount);
}

} // namespace xq::mta
