#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "mta/types/error_value_enum.h"

namespace xq::mta {

class column_container;

namespace formula {
class formula_cell;
}

// A text cell's index in the process-wide shared-string pool.
struct pooled_text {
    int32_t index = -1;
};

// What a cell holds, read in place; nothing for a cell that has only a style.
using cell_value_view = std::variant<std::monostate, bool, int32_t, int64_t, double, pooled_text, error_value_enum,
                                     const formula::formula_cell*>;

// One cell of a row as it leaves the table.
struct row_cell {
    int32_t col = 0;
    cell_value_view value;
    uint16_t style_id = 0;
};

// Walks the cells of a table row by row, left to right, handing out those that hold a value or
// a style of their own: the way out of the table, as imported_row_cells is the way in. Rows
// visited in rising order walk each column's storage once; going back to a lower row is allowed
// and costs a search. The table must not change while the cursor is in use.
class table_row_cursor {
public:
    explicit table_row_cursor(const column_container& columns);
    table_row_cursor(const table_row_cursor&) = delete;
    table_row_cursor& operator=(const table_row_cursor&) = delete;
    ~table_row_cursor();

    // Starts the row (1-based) at its first column.
    void seek(int32_t row);
    // The next cell of the row; false past its last.
    bool next(row_cell& cell);

private:
    // A column and the storage block of the row last asked for; kept out of the header so that
    // its users need not see the block storage.
    struct column_walk;

    std::vector<column_walk> m_walks;
    std::size_t m_index = 0;
    std::size_t m_next_col = 0;
};

} // namespace xq::mta
