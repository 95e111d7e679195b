#pragma once

#include <cstdint>
#include <optional>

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

    static line_edit_t rows_inserted(int32_t first_col, int32_t last_col, int32_t row, int32_t count)
    {
        return {true, true, first_col, last_col, row, count};
    }
    static line_edit_t rows_deleted(int32_t first_col, int32_t last_col, int32_t first_row, int32_t last_row)
    {
        return {true, false, first_col, last_col, first_row, last_row - first_row + 1};
    }
    static line_edit_t cols_inserted(int32_t first_row, int32_t last_row, int32_t col, int32_t count)
    {
        return {false, true, first_row, last_row, col, count};
    }
    static line_edit_t cols_deleted(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col)
    {
        return {false, false, first_row, last_row, first_col, last_col - first_col + 1};
    }

    // The last deleted line.
    int32_t last() const { return first + count - 1; }
    // How far the lines after the edited ones move.
    int32_t shift() const { return insert ? count : -count; }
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
