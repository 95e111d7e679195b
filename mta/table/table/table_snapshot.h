#pragma once

#include <cstdint>

#include "mta/table/table/rc_attr.h"
#include "mta/table/utils/segment_array.h"

namespace xq::mta {

class Table;

struct table_row_item {
    bool has_cells = false;
    bool has_styles = false;
    bool has_attr = false;
    bool has_outline = false;

    bool operator==(const table_row_item&) const = default;
};

// What the rows of a table hold, run by run, so that a writer can skip the empty rows and
// tell rows with cells from rows that carry only attributes. Built fresh for each use.
class table_row_set : public segment_array<int, table_row_item> {
public:
    using row_item = table_row_item;

    table_row_set();
    // Refills the snapshot from the table.
    table_row_set& operator()(const Table& table);
};

struct table_col_item {
    detail::col_attr_t attr;
    // 0 and false outside the used lines of the column outline.
    int32_t outline_level = 0;
    bool collapsed = false;
    // In characters; 0 without a custom width.
    double width = 0.0;

    bool operator==(const table_col_item&) const = default;
};

// The columns whose attribute is not the default, each with its outline level and width.
class table_col_attrs : public segment_array<int, table_col_item> {
public:
    using col_item = table_col_item;

    table_col_attrs();
    // Adds the columns of the attributes to the snapshot; meant for a fresh one.
    table_col_attrs& operator()(const Table& table, const segment_array<int, detail::col_attr_t>& attrs);
};

} // namespace xq::mta
