#pragma once

#include <cstdint>
#include <optional>

#include "common/include/limits.h"
#include "mta/formula/reference_shift.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

// One row or column edit as every feature of the table sees it, whichever the axis: count lines
// inserted at first, or the lines first to first + count - 1 deleted, across the lines
// cross_first to cross_last of the other axis. Built once from checked arguments, so the
// participants test and apply it without checking them again.
struct line_edit_t {
    bool rows;
    bool insert;
    int32_t cross_first;
    int32_t cross_last;
    int32_t first;
    int32_t count;

    // The last deleted line.
    int32_t last() const { return first + count - 1; }
    // Whether the edit reaches across the whole sheet: whole rows or whole columns.
    bool spans_sheet() const
    {
        const Limits& limits = Limits::get();
        return rows ? cross_first == limits.first_col && cross_last == limits.last_col
                    : cross_first == limits.first_row && cross_last == limits.last_row;
    }
    // How far the lines after the edited ones move.
    int32_t shift() const { return insert ? count : -count; }
    // The edit as the references to the table with that id see it.
    formula::line_shift_t shift_of(int32_t table_id) const
    {
        return {table_id, rows, insert, cross_first, cross_last, first, count};
    }
    // The cells that move or go: from the first edited line to the table's last line.
    range_box band(int32_t last_row, int32_t last_col) const
    {
        return rows ? range_box(first, cross_first, last_row, cross_last)
                    : range_box(cross_first, first, cross_last, last_col);
    }
};

// A participant's named edit: the edit its arguments gave, tested, then applied. False when the
// arguments gave none or the test refuses it.
template <typename Participant>
bool test_then_apply(Participant& participant, const std::optional<line_edit_t>& edit)
{
    if (!edit || !participant.test(*edit))
        return false;
    participant.apply(*edit);
    return true;
}

} // namespace xq::mta
