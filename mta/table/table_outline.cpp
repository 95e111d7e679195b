/*
 * Stores an outline level for each line of a fixed key range as runs of values, with the collapsed
 * flag folded into each value as the bit collapsed_mark. Grouping, ungrouping and collapsing
 * rewrite the values over a span through rewrite_runs, while inserting or deleting lines rebuilds
 * the runs through moved_lines. Those edits first check that the span lies within the keys and
 * otherwise do nothing; reversed spans are swapped into order first.
 */
#include "mta/table/table_outline.h"

#include <algorithm>
#include <string>

#include "common/include/runtime_message.h"
#include "mta/table/utils/line_shift.h"
#include "mta/table/utils/segment_rewrite.h"

namespace xq::mta {

table_outline::table_outline(int first_line, int last_line, bool)
    : m_levels(first_line, last_line, 0)
{
}

bool table_outline::covers(int first, int last) const
{
    // An empty run list covers nothing, so every edit that checks covers is then ignored.
    return !m_levels.elements().empty() && first >= m_levels.min_key() && last <= m_levels.max_key();
}

int table_outline::get_level(int line, bool& collapsed) const
{
    const auto i = m_levels.search(line);
    // A line outside the keys answers level -1 and not collapsed.
    if (i < 0) {
        collapsed = false;
        return -1;
    }
    const int value = m_levels.elements()[static_cast<std::size_t>(i)].value;
    collapsed = (value & collapsed_mark) != 0;
    return value & ~collapsed_mark;
}

bool table_outline::collapsed(int line) const
{
    bool flag = false;
    get_level(line, flag);
    return flag;
}

int table_outline::max_level() const
{
    int level = 0;
    // The collapsed bit is masked off so that it does not count as a level.
    for (const auto& run : m_levels)
        level = std::max(level, run.value & ~collapsed_mark);
    return level;
}

std::optional<int> table_outline::first_data_line() const
{
    for (const auto& run : m_levels)
        if (run.value != m_levels.default_value())
            return run.start;
    return std::nullopt;
}

std::optional<int> table_outline::last_data_line() const
{
    const auto& runs = m_levels.elements();
    if (runs.empty())
        return std::nullopt;
    // A non-default last run reaches the last key; otherwise data ends just before that run
    // starts, as runs 1..4 at level 1 and 5..100 at level 0 give 4.
    if (runs.back().value != m_levels.default_value())
        return m_levels.max_key();
    if (runs.size() == 1)
        return std::nullopt;
    return runs.back().start - 1;
}

void table_outline::set_level__(int first, int last, int level, bool collapsed)
{
    if (!m_levels.elements().empty())
        m_levels.set_value(first, last, collapsed ? level | collapsed_mark : level);
}

bool table_outline::group(int first, int last)
{
    if (last < first)
        std::swap(first, last);
    if (!covers(first, last))
        return false;
    const auto& runs = m_levels.elements();
    for (auto i = static_cast<std::size_t>(m_levels.search(first)); i < runs.size() && runs[i].start <= last; ++i) {
        // The whole span is refused if any run touching it is already at the highest level, so no
        // line goes past max_outline_level.
        if ((runs[i].value & ~collapsed_mark) >= max_outline_level)
            return refuse("The highest level of the outline is " + std::to_string(max_outline_level) + ".");
    }
    rewrite_runs(m_levels, first, last, [](int value) { return value + 1; });
    return true;
}

void table_outline::ungroup(int first, int last)
{
    if (last < first)
        std::swap(first, last);
    // Lines at level 0 keep their value, collapsed flag included.
    if (covers(first, last))
        rewrite_runs(m_levels, first, last, [](int value) { return (value & ~collapsed_mark) > 0 ? value - 1 : value; });
}

void table_outline::set_collapsed(int line, bool flag)
{
    set_collapsed(line, line, flag);
}

void table_outline::set_collapsed(int first, int last, bool flag)
{
    if (last < first)
        std::swap(first, last);
    if (covers(first, last))
        rewrite_runs(m_levels, first, last, [flag](int value) { return flag ? value | collapsed_mark : value & ~collapsed_mark; });
}

void table_outline::insert_lines(int position, std::uint32_t count)
{
    if (count == 0 || !covers(position, position))
        return;
    // Lines pushed past the last line are lost, so a larger count moves nothing further.
    const auto room = static_cast<std::uint32_t>(m_levels.max_key() - position + 1);
    // Example: last key 100 and position 98 give room 3, so inserting 10 lines moves the levels by
    // 3.
    move_lines(position, position, static_cast<int>(std::min(count, room)));
}

void table_outline::delete_lines(int position, std::uint32_t count)
{
    if (count == 0 || !covers(position, position))
        return;
    // A deletion reaching past the last key is refused whole: position 99, count 3 and last key
    // 100 remove nothing.
    if (static_cast<std::int64_t>(position) + count - 1 > m_levels.max_key())
        return;
    const int removed = static_cast<int>(count);
    move_lines(position, position + removed, -removed);
}

void table_outline::move_lines(int keep_below, int moved_from, int delta)
{
    m_levels = moved_lines(m_levels, keep_below, moved_from, delta);
}

void table_outline::remove_all()
{
    // Keeps the key range and default level but drops every group and collapsed flag.
    m_levels = levels_t(m_levels.min_key(), m_levels.max_key(), m_levels.default_value());
}

} // namespace xq::mta
