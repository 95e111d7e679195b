/*
 * Tests table_row_cursor, which walks one row across a table's columns and hands out a row_cell
 * for each column holding a value or a nonzero style. walked seeks the cursor to a row and prints
 * each cell as column, value and style id, so a whole row compares as one string. The second test
 * builds the same string by probing every column directly and requires the cursor to agree, with
 * rows visited rising, going back, and at the sheet's last rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "mta/table/cell/column.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_row_cursor.h"
#include "support/sheet_size.h"

using xq::mta::row_cell;
using xq::mta::Table;
using xq::mta::table_row_cursor;

namespace {

// The cells of the row as "col:value/style" items.
std::string walked(table_row_cursor& cursor, int32_t row)
{
    std::string out;
    row_cell cell;
    // Seeking may move backwards; the tests return to rows already passed.
    cursor.seek(row);
    while (cursor.next(cell)) {
        out += std::to_string(cell.col) + ':';
        // Pooled text is looked up in the shared string pool by its index, and doubles get a "d"
        // suffix so that 0.5, printed as "0.500000d", is told apart from an integer.
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    out += '-';
                else if constexpr (std::is_same_v<T, bool>)
                    out += value ? "true" : "false";
                else if constexpr (std::is_same_v<T, xq::mta::pooled_text>)
                    out += Table::m_shared_strings.get_string(value.index);
                else if constexpr (std::is_same_v<T, xq::mta::error_value_enum>)
                    out += "error" + std::to_string(static_cast<int>(value));
                else if constexpr (std::is_same_v<T, const xq::mta::formula::formula_cell*>)
                    out += "formula";
                else
                    out += std::to_string(value) + (std::is_same_v<T, double> ? "d" : "");
            },
            cell.value);
        // The style id follows a slash, so a styled empty cell prints as "4:-/5".
        out += '/' + std::to_string(cell.style_id) + ' ';
    }
    return out;
}

} // namespace

TEST(TableRowCursor, HandsOutEachCellWithAValueOrAStyleInRowOrder)
{
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};
    ASSERT_TRUE(table.set_value(1, 1, int32_t{7}, false));
    ASSERT_TRUE(table.set_string(1, 2, "words", false));
    // 1 << 40 must come back whole as 1099511627776.
    ASSERT_TRUE(table.set_value(1, 3, int64_t{1} << 40, false));
    table.create_column_if_not_exists(4).set_style_id(1, 5);
    ASSERT_TRUE(table.set_value(2, 1, 0.5, false));
    ASSERT_TRUE(table.set_value(2, 4, true, false));
    ASSERT_TRUE(table.set_value(2, 2, xq::mta::error_value_enum::na, false));
    ASSERT_TRUE(table.set_value(5000, 2, false, false));
    // An empty column with no style never shows up in any row.
    table.create_column_if_not_exists(6);
    table.create_column_if_not_exists(1).set_style_id(5000, 3);

    table_row_cursor cursor(table.columns());
    const std::string na = std::to_string(static_cast<int>(xq::mta::error_value_enum::na));
    // Row 2 has no entry for column 3, which holds a value only in row 1.
    const std::string rows[] = {"1:7/0 2:words/0 3:1099511627776/0 4:-/5 ", "1:0.500000d/0 2:error" + na + "/0 4:true/0 "};
    EXPECT_EQ(walked(cursor, 1), rows[0]);
    EXPECT_EQ(walked(cursor, 2), rows[1]);
    EXPECT_EQ(walked(cursor, 3), "");
    EXPECT_EQ(walked(cursor, 5000), "1:-/3 2:false/0 ");
    // Back to a row already passed, and past the last row of the sheet's columns.
    EXPECT_EQ(walked(cursor, 2), rows[1]);
    EXPECT_EQ(walked(cursor, 1), rows[0]);
    EXPECT_EQ(walked(cursor, sheet_rows), "");
}

// Values and styles scattered over near and far columns, with style runs split and cleared again
// so that default runs lie side by side: every row hands out exactly the cells a walk over all
// columns finds, rows visited rising or going back.
TEST(TableRowCursor, ScatteredCellsAsAWalkOverEveryColumnFindsThem)
{
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};
    const int32_t far = 2000;
    const int32_t cols[] = {1, 2, 30, 700, far};
    for (int32_t row = 1; row <= 400; ++row) {
        // Values rotate over the columns: row 1 gives 7 % 5 = 2, column 30, and row 2 gives 14 % 5
        // = 4, the far column. Every third row gets no value.
        const int32_t col = cols[(row * 7) % 5];
        if (row % 3 != 0)
            ASSERT_TRUE(table.set_value(row, col, row, false));
        if (row % 4 == 0)
            table.create_column_if_not_exists(cols[(row * 3) % 5]).set_style_id(row, 2);
    }
    // Column 30 gets style 4 on rows 100 to 200, then rows 120–130 and 131–140 are cleared to 0,
    // leaving two default runs side by side.
    table.create_column_if_not_exists(30).set_style_id(100, 200, 4);
    table.create_column_if_not_exists(30).set_style_id(120, 130, 0);
    table.create_column_if_not_exists(30).set_style_id(131, 140, 0);
    table.create_column_if_not_exists(far).set_style_id(sheet_rows - 1, sheet_rows, 6);

    const auto every_column = [&table](int32_t row) {
        std::string out;
        for (int32_t col = 1; col <= static_cast<int32_t>(table.columns().size()); ++col) {
            const xq::mta::Column& column = *table.columns().get_column(col);
            const auto index = static_cast<std::size_t>(row - 1);
            // Styles are read from 0, so row r is index r - 1.
            const int style = column.styles().get_style_id(row - 1);
            if (column.cells().is_empty(index) && style == 0)
                continue;
            out += std::to_string(col) + ':';
            out += column.cells().is_empty(index) ? "-" : std::to_string(column.cells().get<int32_t>(index));
            out += '/' + std::to_string(style) + ' ';
        }
        return out;
    };
    table_row_cursor cursor(table.columns());
    // The order goes back (120, then 8) and ends on the sheet's last two rows, where the far
    // column alone is styled.
    for (const int32_t row : {1, 2, 3, 4, 99, 100, 119, 120, 125, 131, 141, 200, 201, 399, 400, 401, 120, 8,
                              sheet_rows - 1, sheet_rows})
        EXPECT_EQ(walked(cursor, row), every_column(row)) << row;
    // Every row rising, up to 410, past the last value at row 400.
    for (int32_t row = 1; row <= 410; ++row)
        ASSERT_EQ(walked(cursor, row), every_column(row)) << row;
}
