#pragma once

#include <cstdint>
#include <optional>

#include "common/include/range.h"
#include "mta/formula/parser/reference_rewriter.h"

namespace xq::mta::formula {

// A row or column edit of one sheet as the references to that sheet see it: count lines
// inserted at first, or the lines first to first + count - 1 deleted, across the lines
// cross_first to cross_last of the other axis.
struct line_shift_t {
    int32_t table_id = 0;
    bool rows = true;
    bool insert = true;
    int32_t cross_first = 0;
    int32_t cross_last = 0;
    int32_t first = 0;
    int32_t count = 0;
};

// Where the cells of a range (its corners absolute rows and columns) are after the edit: lines
// at or past an insertion move on, a range spanning it grows; deleted lines go, a range loses
// them and shrinks, and nothing is left when every cell of it is deleted or pushed off the
// sheet. A range of another sheet, one reaching beyond the edit's span across, and whole
// columns (rows) under a row (column) edit stay as they are.
std::optional<range_t> shift_range(const range_t& range, const line_shift_t& edit);

// The same for a range of the edited sheet that carries no table id (a feature's own range):
// moved in place; false, the range untouched, when every cell of it is deleted.
bool follow_range(range_t& range, const line_shift_t& shift);

// The same for one cell.
std::optional<coord_t> shift_cell(const coord_t& cell, const line_shift_t& edit);

// A copy of a formula rows and columns away moves its relative parts; parts pushed off the
// sheet make #REF!.
reference_visitor copied_by(int32_t rows, int32_t cols);

} // namespace xq::mta::formula
