/*
 * Collects the cells of one worksheet row as they are read. Neighbouring cells with the same style
 * are merged into segments, and cells with content are indexed; clear readies the object for the
 * next row.
 */
#include "mta/table/cell/imported_row_cells.h"

#include <string>

#include "common/include/general_error.h"

namespace xq::mta {

void imported_row_cells::append(cell_raw_t& cell)
{
    if (cells.empty())
        row = cell.row;
    else if (cell.row != row)
        throw loading_error("xml file error: row is " + std::to_string(cell.row));
    // A cell with neither a style nor a value adds no segment, so a gap splits a run: style 5 on
    // cols 1–2 and col 4 gives two segments.
    if (cell.style_id != 0 || cell.value) {
        if (!style_segments.empty() && style_segments.back().style_id == cell.style_id
            && style_segments.back().last_col + 1 == cell.col)
            style_segments.back().last_col = cell.col;
        else
            style_segments.push_back({cell.col, cell.col, static_cast<uint16_t>(cell.style_id)});
    }
    cells.push_back(std::move(cell));
    cell.value.reset();
    // Formula cells are indexed even when they have no cached value.
    if (cells.back().value || cells.back().type == cell_value_type::formula)
        value_index.push_back(cells.size() - 1);
}

void imported_row_cells::clear()
{
    row = 0;
    cells.clear();
    style_segments.clear();
    value_index.clear();
}

} // namespace xq::mta
