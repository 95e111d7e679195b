/*
 * Moves cell references so they follow a row or column insertion or deletion on one sheet, and
 * moves the relative parts of a copied formula. shift_range does the work for a rectangle: it
 * picks the edited axis through member pointers, leaves alone what the edit cannot reach, and
 * hands the range's two line numbers to shift_lines. follow_range and shift_cell reduce their
 * inputs to a range and call shift_range. copied_by returns a visitor that is applied to each
 * reference of a formula text.
 */
#include "mta/formula/reference_shift.h"

#include <algorithm>

#include "common/include/limits.h"

namespace xq::mta::formula {

namespace {

struct span {
    int32_t first;
    int32_t last;
};

// The lines a..b after the edit along its axis; empty when none of them is left.
std::optional<span> shift_lines(span lines, const line_shift_t& edit, int32_t sheet_last)
{
    if (edit.insert) {
        // Sums are taken in 64 bits so that a line near the sheet end plus count cannot overflow
        // before the check below.
        const auto moved = [&](int32_t line) { return line >= edit.first ? int64_t{line} + edit.count : line; };
        const int64_t first = moved(lines.first);
        if (first > sheet_last)
            return std::nullopt;
        return span{static_cast<int32_t>(first), static_cast<int32_t>(std::min<int64_t>(moved(lines.last), sheet_last))};
    }
    const int32_t last_deleted = edit.first + edit.count - 1;
    if (lines.first >= edit.first && lines.last <= last_deleted)
        return std::nullopt;
    // A corner before the deleted lines stays, one past them moves up by count, and one inside
    // snaps to the edge of what remains: the first corner to edit.first, the last to edit.first -
    // 1. Example: deleting 5..7 (count 3) turns 3..6 into 3..4, 6..10 into 5..7 and 8..9 into
    // 5..6.
    const auto moved = [&](int32_t line, int32_t inside) {
        if (line < edit.first)
            return line;
        return line <= last_deleted ? inside : line - edit.count;
    };
    return span{moved(lines.first, edit.first), moved(lines.last, edit.first - 1)};
}

} // namespace

std::optional<range_t> shift_range(const range_t& range, const line_shift_t& edit)
{
    if (range.first.table_id != edit.table_id)
        return range;
    const Limits& limits = Limits::get();
    // line is the coordinate the edit moves and cross the one it spans, so one body serves both
    // axes.
    int32_t ref_t::*line = edit.rows ? &ref_t::row : &ref_t::col;
    int32_t ref_t::*cross = edit.rows ? &ref_t::col : &ref_t::row;
    const int32_t sheet_last = edit.rows ? limits.last_row : limits.last_col;
    if (range.first.*cross < edit.cross_first || range.last.*cross > edit.cross_last)
        return range;
    if (range.first.*line <= 1 && range.last.*line >= sheet_last)
        return range;
    const std::optional<span> lines = shift_lines({range.first.*line, range.last.*line}, edit, sheet_last);
    if (!lines)
        return std::nullopt;
    range_t moved = range;
    moved.first.*line = lines->first;
    moved.last.*line = lines->last;
    return moved;
}

bool follow_range(range_t& range, const line_shift_t& shift)
{
    // The copy gets the edit's table id so shift_range does not pass it over as another sheet's
    // range; only rows and columns are written back, so the caller's other fields stay.
    range_t own = range;
    own.first.table_id = own.last.table_id = shift.table_id;
    const std::optional<range_t> moved = shift_range(own, shift);
    if (!moved)
        return false;
    range.first.row = moved->first.row;
    range.first.col = moved->first.col;
    range.last.row = moved->last.row;
    range.last.col = moved->last.col;
    return true;
}

std::optional<coord_t> shift_cell(const coord_t& cell, const line_shift_t& edit)
{
    const ref_t corner(cell.table_id, cell.row, cell.col);
    const std::optional<range_t> moved = shift_range(range_t(corner, corner), edit);
    if (!moved)
        return std::nullopt;
    return coord_t(cell.table_id, moved->first.row, moved->first.col);
}

reference_visitor copied_by(int32_t rows, int32_t cols)
{
    return [rows, cols](text_reference& ref) {
        const Limits& limits = Limits::get();
        for (ref_t* corner : {&ref.range.first, &ref.range.last}) {
            // A corner moves only when it is relative and its axis is not a whole span; the sums
            // are 64-bit so the limit check also sees results past int32. Example: a relative
            // corner at row 3 copied by -5 rows gives -2, and once valid_row or valid_col rejects
            // a corner, the reference is marked deleted and the visitor stops.
            const int64_t row = corner->row_abs || ref.whole_columns ? corner->row : int64_t{corner->row} + rows;
            const int64_t col = corner->col_abs || ref.whole_rows ? corner->col : int64_t{corner->col} + cols;
            if (!limits.valid_row(row) || !limits.valid_col(col)) {
                ref.deleted = true;
                return;
            }
            corner->row = static_cast<int32_t>(row);
            corner->col = static_cast<int32_t>(col);
        }
    };
}

} // namespace xq::mta::formula
