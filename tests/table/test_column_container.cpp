/*
 * Tests column_container, which holds a table's columns, never more than 16384, and applies row
 * and column edits across them. A Table test checks that columns never written cost little heap,
 * even when copied or cleared. The fixture starts from a one-column container. fill writes 100 *
 * column + row into rows 1..10, so every value names where it started, and at reads a value back
 * or -1. The tests cover extents, row and column shifts over sub-spans, insert and remove, refused
 * counts, formula coordinates following moves, copying and range value matrices.
 */
#include <gtest/gtest.h>

#include <malloc.h>

#include <climits>
#include <string>
#include <utility>

#include "column_fixture.h"
#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/column_container.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
// Set only under AddressSanitizer, whose allocator takes the place of malloc's, so mallinfo2 would
// not count its blocks.
#define XQ_TEST_ASAN_HEAP 1
#endif
#endif

using namespace xq::mta;
using column_test::rows;

namespace {

// Bytes the heap hands out right now; the sanitizer's allocator answers for itself.
std::size_t heap_in_use()
{
#ifdef XQ_TEST_ASAN_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    // glibc's mallinfo2: uordblks counts the bytes in use in the arena, and hblkhd counts the
    // bytes in blocks mapped on their own. Their sum is everything handed out.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

class ColumnContainerTest : public ::testing::Test, protected column_test::table_fixture {
protected:
    column_container container{table, rows, 1};

    // Dereferences without a check, so it is only used for columns within the container's size.
    Column& col(int c) { return *container.get_column(c); }

    // Every cell of rows 1..10 of columns 1..n holds 100 * column + row.
    void fill(int n)
    {
        container.resize(static_cast<unsigned long>(n));
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= 10; ++r)
                col(c).cells().set(static_cast<std::size_t>(r - 1), double(100 * c + r));
    }

    // The value at (row, column), or -1 for an empty cell.
    double at(int r, int c)
    {
        // A column past the size gives null, and both that and an empty index read as -1. r is a
        // 1-based row.
        const Column* column = container.get_column(c);
        if (!column || column->is_value_empty(r - 1))
            return -1;
        return column->cells().get<double>(static_cast<std::size_t>(r - 1));
    }
};

} // namespace

TEST_F(ColumnContainerTest, ExtentsOfANewContainer)
{
    // A new container has no data row. The column extents still report column 1, the one column
    // held. Rows 1..10 hold nothing, so last_data_col finds no column.
    EXPECT_FALSE(container.first_data_row());
    EXPECT_FALSE(container.last_data_row(0, 0));
    EXPECT_EQ(container.first_data_col(), 1);
    EXPECT_EQ(container.last_data_col(0, 0), 1);
    EXPECT_FALSE(container.last_data_col(1, 10));

    container.resize(5);
    EXPECT_EQ(container.first_data_col(), 1);
    EXPECT_EQ(container.last_data_col(0, 0), 5);

    // resize caps at 16384 columns and can shrink again.
    container.resize(20000);
    EXPECT_EQ(container.size(), 16384u);
    container.resize(2);
    EXPECT_EQ(container.size(), 2u);
}

TEST_F(ColumnContainerTest, DataRowsAndColumns)
{
    container.resize(4);
    col(2).cells().set(6, 1.0);  // row 7
    col(3).set_style_id(3, 3, 2); // row 3, style only
    col(4).cells().set(19, 1.0); // row 20
    EXPECT_EQ(container.first_data_row(), 3);
    // Container extents are 1-based rows. (0, 0) spans every column, (1, 3) only columns 1..3, and
    // (5, 9) lies past the size. last_data_col limits by rows: rows 1..10 find the style in column
    // 3, while row 7 finds column 2.
    EXPECT_EQ(container.last_data_row(0, 0), 20);
    EXPECT_EQ(container.last_data_row(1, 3), 7);
    EXPECT_EQ(container.last_data_row(3, 100), 20);
    EXPECT_FALSE(container.last_data_row(5, 9));
    EXPECT_EQ(container.last_data_col(1, 10), 3);
    EXPECT_EQ(container.last_data_col(7, 7), 2);
    EXPECT_FALSE(container.last_data_col(21, 30));
}

TEST_F(ColumnContainerTest, ShiftRowsWithinColumns)
{
    fill(3);
    // Columns 1..16384 get 2 empty rows at row 5, but only the 3 held columns are touched; the
    // container does not grow.
    container.shift_row_down(1, 16384, 5, 2);
    EXPECT_EQ(container.size(), 3u);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(at(4, c), 100 * c + 4);
        EXPECT_EQ(at(5, c), -1);
        EXPECT_EQ(at(7, c), 100 * c + 5);
    }

    // Removes rows 5..6 from columns 1..2 only, so their row 7 moves up to 5 while column 3 keeps
    // the earlier shift.
    container.shift_row_up(1, 2, 5, 2);
    EXPECT_EQ(at(5, 1), 105);
    EXPECT_EQ(at(5, 2), 205);
    EXPECT_EQ(at(5, 3), -1); // outside the span
    EXPECT_EQ(at(7, 3), 305);

    // Spans outside the sheet do nothing.
    container.shift_row_down(0, 3, 1, 1);
    container.shift_row_down(1, 3, rows + 1, 1);
    container.shift_row_up(3, 1, 1, 1); // reversed: no column
    EXPECT_EQ(at(1, 1), 101);
    EXPECT_EQ(at(1, 3), 301);
}

TEST_F(ColumnContainerTest, InsertAndRemoveRowsInEveryColumn)
{
    fill(2);
    container.insert_row(3, 1);
    EXPECT_EQ(at(4, 2), 203);
    container.remove_row(1, 2);
    EXPECT_EQ(at(1, 1), -1);
    EXPECT_EQ(at(2, 1), 103);
    // A count reaching past the bottom removes to the end.
    container.remove_row(2, ULONG_MAX / 2);
    EXPECT_FALSE(container.last_data_row(0, 0));
}

TEST_F(ColumnContainerTest, CountsBelowOneAreRefused)
{
    fill(3);
    // Zero, all bits set, and INT_MIN seen as unsigned; none may be read as a large count.
    const unsigned long bad_counts[] = {0, static_cast<unsigned long>(-1), static_cast<unsigned long>(INT_MIN)};
    for (unsigned long n : bad_counts) {
        xq::runtime_message::get().add_msg("");
        // Each edit must refuse the count, post a message and leave the size and all 30 values
        // untouched.
        container.insert_row(1, n);
        container.remove_row(1, n);
        container.shift_row_down(1, 3, 1, n);
        container.shift_row_up(1, 3, 1, n);
        container.insert_col(1, n);
        container.shift_col_right(1, 10, 1, n);
        container.shift_col_left(1, 10, 1, n);
        EXPECT_STRNE(xq::run_msg(), "") << n;
    }
    EXPECT_EQ(container.size(), 3u);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(at(r, c), 100 * c + r) << r << "," << c;
}

TEST_F(ColumnContainerTest, ShiftColumnsLeft)
{
    struct left_case {
        int col;
        unsigned long count;
        std::string expected; // columns 1..5 of row 1: the source column, or 0 when empty
    };
    // In the first case column 2's rows 1..10 are dropped, columns 3..5 slide left one, and column
    // 5 ends empty in the span. A count past the size clears every column from the shift column
    // on.
    const left_case cases[] = {
        {2, 1, "13450"},
        {4, 2, "12300"},
        {5, 3, "12340"},
        {1, 4, "50000"},
        {2, 100, "10000"},
    };
    for (const left_case& c : cases) {
        container.resize(0);
        fill(5);
        col(3).cells().set(10, 311.0); // row 11 is outside the span
        container.shift_col_left(1, 10, c.col, c.count);
        std::string got;
        for (int k = 1; k <= 5; ++k)
            got += at(1, k) < 0 ? '0' : char('0' + int(at(1, k)) / 100);
        EXPECT_EQ(got, c.expected) << c.col << "+" << c.count;
        EXPECT_EQ(at(11, 3), 311) << c.col;
        EXPECT_EQ(container.size(), 5u);
    }
}

TEST_F(ColumnContainerTest, ShiftColumnsLeftOverTheWholeHeightRemovesColumns)
{
    fill(5);
    // Shifting over the full height removes the column outright, so the size drops. The reversed
    // rows still span the whole height, and a count of 9 from column 4 removes only the one column
    // left there.
    container.shift_col_left(1, rows, 2, 1);
    EXPECT_EQ(container.size(), 4u);
    EXPECT_EQ(at(1, 2), 301);
    container.shift_col_left(rows, 1, 4, 9); // rows in either order
    EXPECT_EQ(container.size(), 3u);
}

TEST_F(ColumnContainerTest, ShiftColumnsRight)
{
    fill(3);
    col(2).set_style_id(1, 1, 7);
    // Rows 1..5 of columns 2..3 move to columns 4..5, and the container grows to 5. Styles move
    // with the cells, while rows 6 and below stay where they were.
    container.shift_col_right(1, 5, 2, 2);
    EXPECT_EQ(container.size(), 5u);
    EXPECT_EQ(at(1, 1), 101);
    EXPECT_EQ(at(1, 2), -1);
    EXPECT_EQ(at(1, 3), -1);
    EXPECT_EQ(at(1, 4), 201);
    EXPECT_EQ(at(5, 5), 305);
    EXPECT_EQ(at(6, 2), 206); // below the span
    EXPECT_EQ(at(6, 4), -1);
    EXPECT_EQ(col(4).get_style_id(1), 7);
    EXPECT_EQ(col(2).get_style_id(1), 0);

    // Nothing to move right of the column: nothing happens.
    container.shift_col_right(1, 5, 6, 1);
    EXPECT_EQ(container.size(), 5u);

    // Cells pushed past the last column of the sheet are gone, not written out of bounds.
    container.shift_col_right(1, 5, 4, 1UL << 40);
    EXPECT_EQ(container.size(), 16384u);
    EXPECT_EQ(at(1, 4), -1);
    EXPECT_EQ(at(1, 5), -1);
    EXPECT_EQ(at(6, 5), -1);
    EXPECT_EQ(col(4).get_style_id(1), 0);
    EXPECT_EQ(at(1, 1), 101);
}

// Columns held but never written sit between written ones: they move, and overwrite written
// ones, as empty columns do.
TEST_F(ColumnContainerTest, ShiftColumnsOverColumnsNeverWritten)
{
    struct shift_case {
        bool right;
        int col;
        unsigned long count;
        std::string expected; // columns 1..6 of row 1: the source column, or 0 when empty
    };
    // Columns 2 and 4 are held but never written. In the last case all columns shift right one, so
    // column 1's old cells leave it empty.
    const shift_case cases[] = {
        {false, 2, 1, "130500"},
        {false, 1, 2, "305000"},
        {false, 4, 1, "103500"},
        {true, 2, 1, "100305"},
        {true, 4, 1, "103005"},
        {true, 1, 1, "010305"},
    };
    for (const shift_case& c : cases) {
        container.resize(0);
        container.resize(5);
        for (int k : {1, 3, 5})
            col(k).cells().set(0, double(100 * k + 1));
        col(3).cells().set(10, 311.0); // row 11 is outside the span
        if (c.right)
            container.shift_col_right(1, 10, c.col, c.count);
        else
            container.shift_col_left(1, 10, c.col, c.count);
        std::string got;
        for (int k = 1; k <= 6; ++k) {
            // Reads through the const overload, the read-only path that the memory test below
            // checks for columns never written.
            const Column* column = std::as_const(container).get_column(k);
            got += !column || column->is_value_empty(0) ? '0' : char('0' + int(column->cells().get<double>(0)) / 100);
        }
        EXPECT_EQ(got, c.expected) << c.right << " " << c.col << "+" << c.count;
        EXPECT_EQ(at(11, 3), 311) << c.col;
    }
}

// A value in the sheet's last column costs about what a value in its first does: the columns
// before it are held empty without a store of their own, and row edits skip them.
TEST(TableSkeleton, AValueInTheLastColumnCostsLittle)
{
    // Taken before the table is built, so the table's own cost is included.
    const std::size_t before = heap_in_use();
    Table table(xq::Rect<int64_t>{}, rows, 16384);
    table.create_column_if_not_exists(16384).cells().set(0, 2.5);
    const column_container& columns = table.columns();
    ASSERT_EQ(columns.size(), 16384u);
    // One value in the last column of a 16384-column table must cost under 512 KiB.
    EXPECT_LT(heap_in_use() - before, std::size_t(512) * 1024);

    // Read only, a column never written is there and empty.
    const Column* blank = columns.get_column(9000);
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->is_empty());
    EXPECT_EQ(columns.first_data_col(), 1);
    EXPECT_EQ(columns.last_data_col(1, 1), 16384);
    // The extents find the value: data starts and ends in column 1..16384 at 1-based row 1.
    EXPECT_EQ(columns.last_data_row(0, 0), 1);

    // The copy's row insert moves its value from index 0 to index 3, while the original keeps it
    // at index 0; all of it stays under 1 MiB.
    column_container copy(columns);
    copy.insert_row(1, 3);
    EXPECT_EQ(copy.get_column(16384)->cells().get<double>(3), 2.5);
    EXPECT_TRUE(std::as_const(copy).get_column(9000)->is_empty());
    EXPECT_EQ(columns.get_column(16384)->cells().get<double>(0), 2.5);
    EXPECT_LT(heap_in_use() - before, std::size_t(1024) * 1024);

    const std::size_t before_copy = heap_in_use();
    const Table copied(table);
    EXPECT_LT(heap_in_use() - before_copy, std::size_t(1024) * 1024);
    EXPECT_EQ(copied.columns().size(), 16384u);
    EXPECT_EQ(copied.columns().get_column(16384)->cells().get<double>(0), 2.5);
    EXPECT_TRUE(copied.columns().get_column(9000)->is_empty());

    // Clearing across every column stores nothing for the columns never written.
    const std::size_t before_clear = heap_in_use();
    // Clearing row 1 over all 16384 columns, styles first and then values.
    table.delete_range_style(xq::range_t(1, 1, 1, 16384));
    table.delete_range_value(xq::range_t(1, 1, 1, 16384));
    // A signed difference, since clearing may give back memory and push the count below
    // before_clear.
    EXPECT_LT(int64_t(heap_in_use()) - int64_t(before_clear), 512 * 1024);
    EXPECT_FALSE(table.columns().last_data_row(0, 0));
}

TEST_F(ColumnContainerTest, InsertAndRemoveColumns)
{
    fill(3);
    // Two empty columns open at column 2, so old columns 2..3 become 4..5.
    container.insert_col(2, 2);
    EXPECT_EQ(container.size(), 5u);
    EXPECT_EQ(at(1, 1), 101);
    EXPECT_EQ(at(1, 2), -1);
    EXPECT_EQ(at(1, 4), 201);
    // Index 7 is beyond size + 1 (6), so the insert is ignored.
    container.insert_col(7, 1); // beyond the last column + 1
    EXPECT_EQ(container.size(), 5u);

    // Removing columns 3..4 leaves 3. A start past the size does nothing, and a count past the end
    // is cut to the columns that remain.
    container.remove_col(3, 2);
    EXPECT_EQ(container.size(), 3u);
    EXPECT_EQ(at(1, 2), 201);
    container.remove_col(9, 12);
    EXPECT_EQ(container.size(), 3u);
    container.remove_col(3, 100);
    EXPECT_EQ(container.size(), 2u);
}

TEST_F(ColumnContainerTest, FormulaCellsFollowTheirColumns)
{
    container.resize(4);
    // The third argument matches the column number, which is what the recorded coordinate is
    // checked against after each move.
    put_formula(col(3), 5, 3);
    put_formula(col(4), 2, 4);

    // Rows 1..10 of columns 3..4 move left one, and each formula cell's recorded column follows.
    container.shift_col_left(1, 10, 2, 1);
    ASSERT_NE(col(2).get_formula_cell(5), nullptr);
    EXPECT_EQ(col(2).get_formula_cell(5)->coordinate(), xq::coord_t(5, 2));
    EXPECT_EQ(col(3).get_formula_cell(2)->coordinate(), xq::coord_t(2, 3));

    container.shift_col_right(1, 10, 2, 2);
    EXPECT_EQ(col(4).get_formula_cell(5)->coordinate(), xq::coord_t(5, 4));
    EXPECT_EQ(col(5).get_formula_cell(2)->coordinate(), xq::coord_t(2, 5));

    container.insert_col(1, 1);
    EXPECT_EQ(col(5).get_formula_cell(5)->coordinate(), xq::coord_t(5, 5));
    container.remove_col(1, 2);
    EXPECT_EQ(col(3).get_formula_cell(5)->coordinate(), xq::coord_t(5, 3));

    // Removing 3 rows from row 1 in every column moves the formula at row 5 up to row 2.
    container.shift_row_up(1, 16384, 1, 3);
    EXPECT_EQ(col(3).get_formula_cell(2)->coordinate(), xq::coord_t(2, 3));
}

TEST_F(ColumnContainerTest, CopyingFailsWithFormulaCells)
{
    fill(2);
    column_container copy(container);
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy.get_column(2)->cells().get<double>(0), 201);
    put_formula(col(2), 3, 2);
    // A column holding a formula cell cannot be copied, so copying the container throws.
    EXPECT_THROW(column_container failed(container), std::exception);
}

TEST_F(ColumnContainerTest, RangeValues)
{
    container.resize(3);
    col(2).cells().set(1, int32_t(1));                      // B2
    col(3).set_string(3, "a");                              // C3
    put_formula(col(3), 2, 3);                              // C2
    col(2).cells().set(3, error_value_enum::div0);          // B4
    col(3).cells().set(3, int64_t(1) << 40);                // C4
    col(2).cells().set(4, true);                            // B5
    col(3).cells().set(4, 0.5);                             // C5

    // Rows 2..5 by columns B..D give a 4 x 3 matrix. An int32 reads back as an integer, an int64
    // as numeric, and an error as its text.
    const range_value_matrix m = container.get_range_value(xq::range_t(2, 2, 5, 4));
    ASSERT_EQ(m.size().row, 4u);
    ASSERT_EQ(m.size().column, 3u);
    EXPECT_EQ(m.get_integer(0, 0), 1);
    // C2 holds a formula cell, which reads as empty in the matrix.
    EXPECT_EQ(m.get_type(0, 1), mdds::mtm::element_empty);
    EXPECT_EQ(m.get_type(1, 0), mdds::mtm::element_empty);
    EXPECT_EQ(m.get_string(1, 1), "a");
    EXPECT_EQ(m.get_string(2, 0), "#DIV/0!");
    EXPECT_DOUBLE_EQ(m.get_numeric(2, 1), double(int64_t(1) << 40));
    EXPECT_TRUE(m.get_boolean(3, 0));
    EXPECT_DOUBLE_EQ(m.get_numeric(3, 1), 0.5);
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(m.get_type(r, 2), mdds::mtm::element_empty) << r; // column D is not held

    // A range reaching row 0 still returns a matrix instead of throwing.
    const range_value_matrix outside = container.get_range_value(xq::range_t(0, 1, 2, 2));
    EXPECT_EQ(outside.get_type(2, 1), mdds::mtm::element_empty);
}

TEST(TableSkeleton, ColumnsAreCreatedWithinTheSheet)
{
    Table table(xq::Rect<int64_t>{}, rows, 16384);
    // A new table holds one column. Creating column 4 fills in columns up to 4, and asking again
    // for an existing column returns that same column.
    EXPECT_EQ(table.columns().size(), 1u);
    Column& c = table.create_column_if_not_exists(4);
    EXPECT_EQ(table.columns().size(), 4u);
    EXPECT_EQ(&c, table.columns().get_column(4));
    EXPECT_EQ(&table.create_column_if_not_exists(2), table.columns().get_column(2));
    EXPECT_EQ(table.columns().size(), 4u);
    // Column 0 and column 16385 are both outside the sheet and throw mta_error.
    for (int bad : {0, 16385}) {
        try {
            table.create_column_if_not_exists(bad);
            FAIL() << bad;
        } catch (const xq::mta_error& e) {
            EXPECT_STREQ(e.what(), "fatal error: column out of range.");
        }
    }
    int32_t id = -1;
    // Empty names find id 0; a name, sheet and book with no matching table return false.
    EXPECT_TRUE(table.get_table_id(id, "", "", ""));
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(table.get_table_id(id, "name", "sheet", "book.xlsx"));
    EXPECT_NE(table.get_style_manager(), nullptr);
    // valid_row takes 1-based rows: 0 and rows + 1 fall outside, while rows is the last valid row.
    EXPECT_FALSE(table.valid_row(0));
    EXPECT_TRUE(table.valid_row(rows));
    EXPECT_FALSE(table.valid_row(rows + 1));
}
