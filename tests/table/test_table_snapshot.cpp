/*
 * Checks the two snapshots built from a Table. table_row_set walks the rows and gathers neighbours
 * with equal flags for cells, styles, attributes and outline into runs. table_col_attrs lists each
 * column's attribute, width and outline level as runs found through search. Each test fills a
 * fresh full-sheet table through Table's setters, takes the snapshot and compares its runs with
 * runs worked out by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_snapshot.h"
#include "style_samples.h"
#include "support/sheet_size.h"

using xq::mta::Table;
using xq::mta::table_col_attrs;
using xq::mta::table_row_set;
using xq::mta::width_unit_enum;
using col_attr = xq::mta::detail::col_attr_t;

namespace {

using row_item = table_row_set::row_item;
using col_item = table_col_attrs::col_item;

// One flag set in each, for the kinds of content a row run can carry.
constexpr row_item cells{.has_cells = true};
constexpr row_item styles{.has_styles = true};
constexpr row_item attrs{.has_attr = true};
constexpr row_item outline{.has_outline = true};

struct run_t {
    int start;
    row_item item;
    bool operator==(const run_t&) const = default;
};

// Flattens the snapshot into pairs of first row and flags; each run lasts until the next one
// starts.
std::vector<run_t> runs_of(const table_row_set& rows)
{
    std::vector<run_t> out;
    for (const auto& run : rows)
        out.push_back({run.start, run.value});
    return out;
}

struct TableSnapshot : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};

    // Builds the column snapshot from the table and its column attributes.
    table_col_attrs columns() const { return table_col_attrs()(table, table.col_attrs()); }
};

} // namespace

TEST_F(TableSnapshot, AnEmptyTableGivesOneDefaultRunEach)
{
    // With nothing set, one run of empty flags starts at row 1 and covers the sheet, and the
    // columns give one default item.
    EXPECT_EQ(runs_of(table_row_set()(table)), (std::vector<run_t>{{1, {}}}));
    const table_col_attrs cols = columns();
    ASSERT_EQ(cols.size(), 1u);
    EXPECT_EQ(cols.elements().front().value, col_item{});
}

TEST_F(TableSnapshot, RowsTellCellsStylesAttributesAndOutline)
{
    table.set_value(5, 2, 1.0, false);
    table.set_cell_style(7, 3, table_test::bold());
    table.set_cell_style(sheet_rows, 4, table_test::bold());
    table.set_row_hidden(10, true);
    table.set_row_outline_level_(12, 12, 1);
    // A styled cell with a value marks both.
    table.set_value(14, 1, 1.0, false);
    table.set_cell_style(14, 1, table_test::bold());

    table_row_set rows;
    // Filling discards what the snapshot held before.
    rows.set_value(2, 3, cells);
    rows(table);
    const std::vector<run_t> want{{1, {}},       {5, cells},  {6, {}},  {7, styles},
                                  {8, {}},       {10, attrs}, {11, {}}, {12, outline},
                                  {13, {}},      {14, {.has_cells = true, .has_styles = true}},
                                  {15, {}},      {sheet_rows, styles}};
    EXPECT_EQ(runs_of(rows), want);
}

TEST_F(TableSnapshot, RowsOfColumnsInAnyOrderGatherIntoRuns)
{
    std::map<int, row_item> by_row;
    // Row r holds a value in column (r * 7) mod 5 + 1: each column's rows lie among the others'.
    for (int row = 1; row <= 30; ++row) {
        // The columns come in the order 3, 5, 2, 4, 1 and repeat, so each column's rows interleave
        // with the others'.
        table.set_value(row, (row * 7) % 5 + 1, 1.0, false);
        by_row[row].has_cells = true;
    }
    // Bands of every other row that descend as the column rises.
    for (int col = 6; col <= 9; ++col)
        for (int at = 0; at < 3; ++at) {
            // Column 9 takes rows 40, 42 and 44, column 8 rows 46 to 50, down to column 6 at rows
            // 58 to 62, with the odd rows between left empty.
            const int row = 40 + (9 - col) * 6 + at * 2;
            table.set_value(row, col, 1.0, false);
            by_row[row].has_cells = true;
        }
    // Styled cells in columns of their own, with values in other columns or alone.
    for (const int row : {61, 3, 45, 33, 46}) {
        // Rows 3, 33 and 45 go to column 10, rows 46 and 61 to column 11.
        table.set_cell_style(row, 10 + row % 3, table_test::bold());
        by_row[row].has_styles = true;
    }
    table.set_row_hidden(31, true);
    by_row[31].has_attr = true;
    table.set_row_outline_level_(29, 34, 1);
    for (int row = 29; row <= 34; ++row)
        by_row[row].has_outline = true;

    std::vector<run_t> want;
    // Neighbouring rows with equal flags merge into one run; going to row 63 adds the empty run
    // after the last filled row, 62.
    for (int row = 1; row <= 63; ++row) {
        const row_item item = by_row.contains(row) ? by_row[row] : row_item{};
        if (want.empty() || !(item == want.back().item))
            want.push_back({row, item});
    }
    EXPECT_EQ(runs_of(table_row_set()(table)), want);
}

TEST_F(TableSnapshot, ColumnsListTheirAttributesWidthsAndOutlineLevels)
{
    table.save_columns_width_(4, 6, 20);
    col_attr wide;
    wide.set(col_attr::custom_width, true);
    table.set_col_attr_(4, 6, wide);
    // An outline level alone does not make a column appear.
    table.set_column_outline_level_(2, 2, 1);
    // Bits above phonetic are not compared.
    col_attr high;
    high.word = 1u << 25;
    table.set_col_attr_(20, 20, high);

    const table_col_attrs cols = columns();
    for (int col : {4, 5, 6}) {
        // search gives the index of the run that covers the column.
        const col_item& item = cols.elements()[static_cast<std::size_t>(cols.search(col))].value;
        EXPECT_EQ(item.attr, wide) << col;
        EXPECT_EQ(item.width, 20.0) << col;
        EXPECT_EQ(item.outline_level, 0) << col;
    }
    // Columns 2, 3, 7 and 20 all equal the default item.
    for (int col : {2, 3, 7, 20})
        EXPECT_EQ(cols.elements()[static_cast<std::size_t>(cols.search(col))].value, col_item{}) << col;
}

TEST_F(TableSnapshot, ColumnOutlineLevelsOnlyInsideTheUsedOutline)
{
    table.set_custom_col_width(7, 12, 10, width_unit_enum::characters);
    table.set_column_outline_level_(8, 10, 2);
    const table_col_attrs cols = columns();
    for (int col = 7; col <= 12; ++col) {
        const col_item& item = cols.elements()[static_cast<std::size_t>(cols.search(col))].value;
        EXPECT_EQ(item.outline_level, col >= 8 && col <= 10 ? 2 : 0) << col;
        // Ten characters read back padded as 10.625.
        EXPECT_EQ(item.width, 10.625) << col;
        EXPECT_TRUE(item.attr.has(col_attr::custom_width)) << col;
    }
}
