#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mta/table/cell/cell_raw.h"

namespace xq::mta {

// One row as read from a worksheet part.
struct imported_row_cells {
    // Consecutive cells of the row that share a cell style.
    struct style_segment {
        int32_t first_col = 0;
        int32_t last_col = 0;
        uint16_t style_id = 0;
    };

    int32_t row = 0;
    std::vector<cell_raw_t> cells;
    std::vector<style_segment> style_segments;
    // Positions in cells, in reading order, of the cells holding a value or a formula.
    std::vector<std::size_t> value_index;

    // Adds the cell (its value moved out) and extends the style runs; a cell of another row
    // than the cells before it raises loading_error "xml file error: row is " and its row.
    void append(cell_raw_t& cell);
    void clear();
};

} // namespace xq::mta
