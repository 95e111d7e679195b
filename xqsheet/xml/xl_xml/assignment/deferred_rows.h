#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mta/table/cell/imported_row_cells.h"
#include "mta/table/table/rc_attr.h"

namespace xq {

// What a row element sets on its row besides its cells.
struct row_settings_t {
    std::int32_t row = 0;
    mta::detail::row_attr_t record;
    std::optional<bool> collapsed;
    // A custom height in points.
    std::optional<double> height;
    std::optional<int> outline_level;
};

// A row held back with its cells.
struct deferred_row_t {
    row_settings_t settings;
    mta::imported_row_cells cells;
};

// The rows of a sheet read after a row of a higher number. Filled from the back, a column or a
// run of row settings moves everything after the new entry for every row; these rows are held,
// their texts with them, and handed over by ascending row once the cells end, so an
// out-of-order row costs what its cells cost. Rows of one number keep their reading order, so
// the later one still wins.
class deferred_rows {
public:
    bool empty() const noexcept { return m_rows.empty(); }
    void add(const row_settings_t& settings);
    // The cells of the row added last.
    void add_cells(const mta::imported_row_cells& cells);
    // Every row by ascending number; the holder is left empty.
    void hand_over(const std::function<void(const deferred_row_t&)>& apply);

private:
    std::vector<deferred_row_t> m_rows;
    std::deque<std::string> m_texts;
};

} // namespace xq
