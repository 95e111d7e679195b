#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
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
    // The cell shows its text's phonetic guide.
    bool phonetic = false;
};

// Walks the cells of a table row by row, left to right, handing out those that hold a value or
// a style of their own: the way out of the table, as imported_row_cells is the way in. Each
// column waits in a queue under the next row where it holds such a cell, so rows visited in
// rising order cost what their cells cost, however far out the columns reach; going back to a
// lower row is allowed and looks at every column again. The table must not change while the
// cursor is in use.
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
    // A column and the storage block and style run of the row last asked for; kept out of the
    // header so that its users need not see the block storage.
    struct column_walk;
    // The next row index (0-based) at which the column holds a cell, and the column's index.
    using waiting = std::pair<std::size_t, std::size_t>;

    // Queues the column under its first cell at or after the row index, if it has one.
    void queue_(std::size_t at, std::size_t index);

    std::vector<column_walk> m_walks;
    std::priority_queue<waiting, std::vector<waiting>, std::greater<waiting>> m_queue;
    std::size_t m_index = 0;
    bool m_started = false;
};

} // namespace xq::mta
