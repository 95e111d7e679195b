/*
 * Tests Column, which pairs a typed cell store, cells(), with a run array of style ids, styles(),
 * and uses the fixture table's formula cells, shared strings and style manager. cells(),
 * get_element_type, is_value_empty, is_empty, move_to and the extents use 0-based indexes.
 * set_string, get_formula_cell, get_style_id, copy_to and the has_* checks take 1-based rows. The
 * tests cover the block id and role of each kind of value, text and datetime setters, row insert
 * and delete, moves and copies between columns, style application and copying. A randomized run
 * checks that has_formula_cells always matches a full walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "column_fixture.h"
#include "common/include/runtime_message.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/style/style_manager.h"

using namespace xq::mta;
using column_test::rows;

namespace {

class ColumnTest : public ::testing::Test, protected column_test::table_fixture {
protected:
    // A full-height column built against the fixture's table.
    Column column{table, rows};

    style_manager_t& styles() { return *table.get_style_manager(); }

    // Sets bold on the default font and registers those settings with the table's style manager,
    // which returns the id it assigns.
    unsigned short bold_style()
    {
        style_settings_t settings;
        font_t font = styles().get_default_font();
        font.b = true;
        settings.set_font(font);
        return styles().apply_style(settings);
    }

    // Flattens the column's style runs into (start, id) pairs, so a test can check that a refused
    // edit left them unchanged.
    std::vector<std::pair<int, int>> style_runs(const Column& c) const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& run : c.styles())
            out.emplace_back(run.start, run.value);
        return out;
    }
};

// Takes a 1-based row. A number stored in a decimal block is unpacked from packed_decimal; any
// other number is read as a double.
double value_at(const Column& c, int row)
{
    const auto index = static_cast<std::size_t>(row - 1);
    if (c.get_element_type(row - 1) == cell_value_store_traits::decimal_block)
        return packed_value(c.cells().get<packed_decimal>(index));
    return c.cells().get<double>(index);
}

} // namespace

TEST_F(ColumnTest, NewColumnIsOneEmptyBlock)
{
    EXPECT_EQ(column.size(), static_cast<std::size_t>(rows));
    EXPECT_EQ(column.cells().block_size(), 1u);
    EXPECT_TRUE(column.is_empty());
    EXPECT_TRUE(column.is_value_empty());
    EXPECT_TRUE(column.is_style_empty());
    EXPECT_FALSE(column.first_data_row());
    EXPECT_FALSE(column.last_data_row());
    EXPECT_FALSE(column.has_data(1, rows));

    // A zero-length column has no blocks at all. is_value_empty reports false for it, unlike the
    // full empty column, and it has no data row.
    Column none(table, 0);
    EXPECT_EQ(none.cells().block_size(), 0u);
    EXPECT_FALSE(none.is_value_empty());
    EXPECT_FALSE(none.has_data(1, 1));
    EXPECT_FALSE(none.first_data_row());
}

TEST_F(ColumnTest, BlockIdsAndCellRoles)
{
    auto& cells = column.cells();
    // cells() takes 0-based indexes, while set_string and put_formula take rows, so rows 1..7 are
    // filled and row 8 stays empty.
    cells.set(0, true);
    cells.set(1, int32_t(7));
    cells.set(2, int64_t(1) << 40);
    cells.set(3, 2.5);
    column.set_string(5, "text");
    put_formula(column, 6, 1);
    cells.set(6, error_value_enum::div0);

    struct expected_cell {
        int row;
        int block_id;
        int role;
    };
    // Each entry gives a 1-based row, the block id get_element_type should report and the role
    // get_cell_role should report. The never-written row 8 reports -1, the one id for which
    // is_value_empty is true.
    const expected_cell expected[] = {
        {1, 0, 6}, {2, 5, 1}, {3, 7, 2}, {4, 10, 3}, {5, 50, 4}, {6, 51, 8}, {7, 52, 0}, {8, -1, 0},
    };
    for (const expected_cell& e : expected) {
        EXPECT_EQ(column.get_element_type(e.row - 1), e.block_id) << e.row;
        EXPECT_EQ(column.get_cell_role(e.row), e.role) << e.row;
        EXPECT_EQ(column.is_value_empty(e.row - 1), e.block_id == -1) << e.row;
    }
    // data_block returns the block holding an index and the offset within it. Index 5 is the only
    // cell in its string block, so the offset is 0.
    EXPECT_EQ(column.data_block(5).first->type, 50);
    EXPECT_EQ(column.data_block(5).second, 0u);
}

TEST_F(ColumnTest, GetFormulaCell)
{
    put_formula(column, 4, 1, "A1*2");
    column.cells().set(5, 1.0);
    ASSERT_NE(column.get_formula_cell(4), nullptr);
    EXPECT_EQ(column.get_formula_cell(4)->get_expr(), "A1*2");
    EXPECT_EQ(column.get_formula_cell(6), nullptr);
    // Row 0, a row past the end, and a row past a short column's length all give null without
    // failing.
    EXPECT_EQ(column.get_formula_cell(0), nullptr);
    EXPECT_EQ(column.get_formula_cell(rows + 1), nullptr);

    Column short_column(table, 10);
    EXPECT_EQ(short_column.get_formula_cell(11), nullptr);
}

TEST_F(ColumnTest, EmptyTextOnAFormulaCellClearsItAndKeepsTheStyle)
{
    put_formula(column, 3, 1);
    column.set_style_id(3, 3, 4);
    // Empty text over a formula cell empties index 2 (row 3) and drops the formula cell, while the
    // row keeps its style id.
    column.set_string(3, "");
    EXPECT_TRUE(column.is_value_empty(2));
    EXPECT_EQ(column.get_style_id(3), 4);
    EXPECT_EQ(column.get_formula_cell(3), nullptr);
    // A text over a formula cell replaces it as well.
    put_formula(column, 4, 1);
    column.set_string(4, "over");
    EXPECT_EQ(column.get_element_type(3), 50);
}

TEST_F(ColumnTest, LeadingBlankMarksTheTextToPreserveItsSpaces)
{
    struct text_case {
        std::string text;
        xml_space_enum space;
    };
    // Only a leading space marks the shared string preserve; a trailing space or a leading tab
    // keeps the default.
    const text_case cases[] = {
        {" leading blank column test", xml_space_enum::preserve},
        {"trailing blank column test ", xml_space_enum::default_},
        {"\tleading tab column test", xml_space_enum::default_},
    };
    int row = 1;
    for (const text_case& c : cases) {
        column.set_string(row, c.text);
        // The string block holds an index into the table-wide shared strings. get_string reports
        // the space flag through its out parameter.
        const auto index = column.cells().get<mtv_string_type>(static_cast<std::size_t>(row - 1)).index;
        xml_space_enum space = xml_space_enum::default_;
        EXPECT_EQ(Table::m_shared_strings.get_string(index, &space), c.text);
        EXPECT_EQ(space, c.space) << c.text;
        ++row;
    }
}

TEST_F(ColumnTest, RichTextGoesToTheStringBlock)
{
    rich_text text;
    column.set_rich_string(2, text);
    EXPECT_EQ(column.get_element_type(1), 50);
    const auto index = column.cells().get<mtv_string_type>(1).index;
    EXPECT_TRUE(Table::m_shared_strings.is_richtext(index));
}

TEST_F(ColumnTest, DatetimeKeepsTheFontAndAddsFormat14)
{
    const unsigned short bold = bold_style();
    // Rows 4..6 are made bold first, so the test can see that set_datetime changes only row 5's
    // id.
    column.set_style_id(4, 6, bold);
    const xq::datetime_base_t<1900, true> noon_day_2(int64_t(2) * 86'400'000'000'000 - 2'208'988'800'000'000'000 +
                                                     43'200'000'000'000);
    column.set_datetime(5, noon_day_2.to_serial());

    // The serial reads back as 2.5. Row 5's new style merges number format 14 into its old bold
    // style, so it gets a fresh id, while rows 4 and 6 keep the bold id.
    EXPECT_DOUBLE_EQ(value_at(column, 5), 2.5);
    const style_settings_t style = column.get_style(5);
    EXPECT_TRUE(style.get_font().b);
    EXPECT_EQ(style.get_numfmt_id(), 14);
    EXPECT_NE(column.get_style_id(5), bold);
    EXPECT_EQ(column.get_style_id(4), bold);
    EXPECT_EQ(column.get_style_id(6), bold);
}

TEST_F(ColumnTest, InsertRowMovesValuesStylesAndFormulaRows)
{
    auto& cells = column.cells();
    put_formula(column, 4, 1);
    put_formula(column, 5, 1);
    put_formula(column, 10, 1); // in a formula block of its own
    put_formula(column, rows - 1, 1); // pushed off the end: destroyed
    cells.set(rows - 1, 9.0);
    column.set_style_id(5, 5, 3);
    column.set_style_id(rows, rows, 8);

    // Two empty, unstyled rows go in at row 5. Row 5's formula and style move to 7, and row 10's
    // formula moves to 12, but row 4 stays. The formula at rows - 1 and the value and style at the
    // last row are pushed off.
    column.insert_row(5, 2);

    EXPECT_EQ(column.size(), static_cast<std::size_t>(rows));
    // Each formula cell records its own coordinate, so a moved cell must report its new row.
    EXPECT_EQ(column.get_formula_cell(4)->coordinate().row, 4);
    EXPECT_EQ(column.get_formula_cell(7)->coordinate().row, 7);
    EXPECT_EQ(column.get_formula_cell(12)->coordinate().row, 12);
    EXPECT_TRUE(column.is_value_empty(4));
    EXPECT_TRUE(column.is_value_empty(5));
    EXPECT_EQ(column.get_style_id(5), 0);
    EXPECT_EQ(column.get_style_id(7), 3);
    EXPECT_TRUE(column.is_value_empty(rows - 1));
    EXPECT_EQ(column.get_style_id(rows), 0);
}

TEST_F(ColumnTest, InsertRowCutsABlockOfFormulaCellsAtTheBottom)
{
    put_formula(column, rows - 2, 1, "1");
    put_formula(column, rows - 1, 1, "2");
    put_formula(column, rows, 1, "3"); // pushed off the end: destroyed

    // Inserting at rows - 1 splits the three-cell formula block. Row rows - 2 stays, row rows - 1
    // becomes empty, its old cell moves to the last row with its coordinate updated, and the old
    // last cell is destroyed.
    column.insert_row(rows - 1, 1);

    ASSERT_NE(column.get_formula_cell(rows - 2), nullptr);
    EXPECT_EQ(column.get_formula_cell(rows - 2)->get_expr(), "1");
    EXPECT_TRUE(column.is_value_empty(rows - 2)); // an index: row rows - 1
    ASSERT_NE(column.get_formula_cell(rows), nullptr);
    EXPECT_EQ(column.get_formula_cell(rows)->get_expr(), "2");
    EXPECT_EQ(column.get_formula_cell(rows)->coordinate().row, rows);
    EXPECT_EQ(column.size(), static_cast<std::size_t>(rows));
}

TEST_F(ColumnTest, InsertRowWithAHugeCountEmptiesTheRest)
{
    column.cells().set(2, 1.0);
    column.cells().set(9, 2.0);
    // INT_MAX is more rows than remain below row 5, so every row from 5 down, index 9 included, is
    // pushed out. The value at index 2 (row 3) stays, and the column keeps its full size.
    column.insert_row(5, INT_MAX);
    EXPECT_DOUBLE_EQ(value_at(column, 3), 1.0);
    EXPECT_EQ(column.last_data_row(), 2);
    EXPECT_EQ(column.size(), static_cast<std::size_t>(rows));
}

TEST_F(ColumnTest, DeleteRowMovesRowsUpAndKeepsTheLength)
{
    column.cells().set(4, 5.0);
    put_formula(column, 6, 1);
    put_formula(column, 3, 1); // deleted: destroyed
    column.set_style_id(rows - 1, rows, 6);

    // Deleting rows 3..4 moves index 4 up to row 3 and the formula at row 6 to row 4, and destroys
    // row 3's formula. The styled last two rows move to rows - 3..rows - 2, and the two bottom
    // rows end empty and unstyled.
    column.delete_row(3, 4);

    EXPECT_EQ(column.size(), static_cast<std::size_t>(rows));
    EXPECT_DOUBLE_EQ(value_at(column, 3), 5.0);
    ASSERT_NE(column.get_formula_cell(4), nullptr);
    EXPECT_EQ(column.get_formula_cell(4)->coordinate().row, 4);
    EXPECT_EQ(column.get_style_id(rows - 3), 6);
    EXPECT_EQ(column.get_style_id(rows - 2), 6);
    EXPECT_EQ(column.get_style_id(rows - 1), 0);
    EXPECT_EQ(column.get_style_id(rows), 0);
    EXPECT_TRUE(column.is_value_empty(rows - 1));
}

TEST_F(ColumnTest, DeleteRowWithReversedRowsChangesNothing)
{
    column.cells().set(5, 1.0);
    column.set_style_id(4, 10, 2);
    const auto runs_before = style_runs(column);
    try {
        // A reversed span throws out_of_range. The runs and values checked after the catch must
        // equal those before the call.
        column.delete_row(4, 3);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Start row is larger than the end row.");
    }
    EXPECT_EQ(style_runs(column), runs_before);
    EXPECT_DOUBLE_EQ(value_at(column, 6), 1.0);
}

TEST_F(ColumnTest, CountsBelowOneAreRefused)
{
    column.cells().set(5, 1.0);
    // Each count below one must post a runtime message and leave index 5 unmoved; test_insert_row
    // refuses the same counts.
    for (int count : {0, -1, INT_MIN}) {
        xq::runtime_message::get().add_msg("");
        column.insert_row(1, count);
        EXPECT_DOUBLE_EQ(value_at(column, 6), 1.0) << count;
        EXPECT_STRNE(xq::run_msg(), "") << count;
        EXPECT_FALSE(column.test_insert_row(1, count)) << count;
    }
}

TEST_F(ColumnTest, MoveToHandsValuesStylesAndFormulaCellsOver)
{
    Column dest(table, rows);
    dest.cells().set(2, 7.0);
    put_formula(dest, 4, 2); // overwritten: destroyed
    column.cells().set(1, 1.0);
    put_formula(column, 3, 1);
    column.set_style_id(2, 4, 5);

    // Indexes 1..3 are rows 2..4. Dest takes row 2's value, row 3's formula cell and the styles of
    // rows 2..4. Source row 4, which is empty, overwrites dest's formula at row 4, and every
    // source row ends empty and unstyled.
    column.move_to(1, 3, dest);

    EXPECT_TRUE(column.is_value_empty());
    EXPECT_TRUE(column.is_style_empty());
    EXPECT_DOUBLE_EQ(value_at(dest, 2), 1.0);
    ASSERT_NE(dest.get_formula_cell(3), nullptr);
    EXPECT_TRUE(dest.is_value_empty(3)); // the empty source row replaced dest's formula cell
    EXPECT_EQ(dest.get_style_id(2), 5);
    EXPECT_EQ(dest.get_style_id(4), 5);
    EXPECT_EQ(dest.get_style_id(5), 0);
}

TEST_F(ColumnTest, RefusedMovesLeaveTheStyles)
{
    Column dest(table, rows);
    Column short_dest(table, 3);
    column.cells().set(2, 1.0);
    column.set_style_id(2, 4, 5);
    const auto runs_before = style_runs(column);

    // Moving onto itself, a reversed span and a span past a 3-row dest each throw. The source's
    // styles and values must be unchanged, and dest must stay empty.
    EXPECT_THROW(column.move_to(1, 3, column), std::exception);
    EXPECT_THROW(column.move_to(3, 1, dest), std::exception);
    EXPECT_THROW(column.move_to(1, 5, short_dest), std::exception);

    EXPECT_EQ(style_runs(column), runs_before);
    EXPECT_DOUBLE_EQ(value_at(column, 3), 1.0);
    EXPECT_TRUE(dest.is_empty());
}

TEST_F(ColumnTest, CopyToCopiesPlainValuesOnly)
{
    Column dest(table, rows);
    dest.cells().set(2, 7.0); // under an empty run: kept
    dest.cells().set(5, 8.0); // under a formula cell: kept
    column.cells().set(0, true);
    column.cells().set(1, int64_t(3));
    column.set_string(4, "copied text");
    put_formula(column, 6, 1);
    column.cells().set(6, error_value_enum::na);
    column.set_style_id(1, 7, 4);

    // Rows 7 and 1, in either order, cover indexes 0..6. The bool, the int64, the string index and
    // the error are copied. The empty index 2 and the formula cell at index 5 leave dest's values
    // there in place, and no style is copied.
    column.copy_to(7, 1, dest);

    EXPECT_TRUE(dest.cells().get<bool>(0));
    EXPECT_EQ(dest.cells().get<int64_t>(1), 3);
    EXPECT_DOUBLE_EQ(value_at(dest, 3), 7.0);
    EXPECT_EQ(dest.cells().get<mtv_string_type>(4), column.cells().get<mtv_string_type>(4));
    EXPECT_DOUBLE_EQ(value_at(dest, 6), 8.0);
    EXPECT_EQ(dest.cells().get<mtv_error_type>(6), error_value_enum::na);
    EXPECT_TRUE(dest.is_style_empty());

    Column untouched(table, rows);
    // A span touching row 0 or reaching past the last row is refused, and nothing is written.
    column.copy_to(0, 3, untouched);
    column.copy_to(1, rows + 1, untouched);
    EXPECT_TRUE(untouched.is_empty());
}

TEST_F(ColumnTest, DataRowsAndExtents)
{
    column.set_style_id(10, 10, 2);
    // set_style_id took row 10, while the extents report 0-based index 9.
    EXPECT_EQ(column.first_data_row(), 9);
    EXPECT_EQ(column.last_data_row(), 9);
    column.cells().set(3, 1.0);
    column.cells().set(20, 1.0);
    EXPECT_EQ(column.first_data_row(), 3);
    EXPECT_EQ(column.last_data_row(), 20);

    // The has_* checks take 1-based rows. Row 4 is index 3. Rows 5..21 reach index 20, but rows
    // 5..20 stop at index 19.
    EXPECT_TRUE(column.has_value(4, 4));
    EXPECT_TRUE(column.has_value(5, 21));
    EXPECT_FALSE(column.has_value(5, 20));
    EXPECT_FALSE(column.has_value(22, rows + 5)); // nothing follows the last empty block
    EXPECT_TRUE(column.has_data(11, 10)); // the style, in either order
    EXPECT_TRUE(column.has_style(30, 5));
    EXPECT_FALSE(column.has_style(11, 12));
    EXPECT_FALSE(column.has_style(rows, rows + 9));
    EXPECT_TRUE(column.is_style_empty(rows + 9));
    // is_empty takes an index. Index 9 is empty of value but styled, so it is not empty.
    EXPECT_FALSE(column.is_empty(9));
    EXPECT_FALSE(column.is_empty(3));
    EXPECT_TRUE(column.is_empty(4));

    // The last data index is 20, far from the bottom, so inserting is allowed. After a value lands
    // in the last row, any insert at or before it is refused, while one past the end is allowed.
    EXPECT_TRUE(column.test_insert_row(22, 5));
    column.cells().set(rows - 1, 1.0);
    EXPECT_FALSE(column.test_insert_row(1, 1));
    EXPECT_TRUE(column.test_insert_row(rows + 1, 1));
}

TEST_F(ColumnTest, ApplyStyle)
{
    style_settings_t bold;
    font_t font = styles().get_default_font();
    font.b = true;
    bold.set_font(font);
    // Rows 5 and 3, in either order, all receive one new id with the bold font; row 6 is
    // untouched.
    column.apply_style(5, 3, bold);
    const unsigned short id = column.get_style_id(3);
    EXPECT_NE(id, 0);
    EXPECT_EQ(column.get_style_id(5), id);
    EXPECT_EQ(column.get_style_id(6), 0);

    // A box border: the top row gets the top side, the bottom row the bottom side, the middle neither.
    style_settings_t box;
    border_t border;
    for (border_index side : {border_index::top, border_index::bottom, border_index::left, border_index::right}) {
        border.side(side).style = border_style_enum::thin;
        border.set(border_t::present_bit(side));
    }
    box.set_border(border);
    // A thin border on all four sides over rows 3..5, which already hold the bold id from above.
    column.apply_style(3, 5, box);
    const style_settings_t top = column.get_style(3);
    const style_settings_t middle = column.get_style(4);
    const style_settings_t bottom = column.get_style(5);
    EXPECT_EQ(top.get_border().top.style, border_style_enum::thin);
    EXPECT_EQ(top.get_border().bottom.style, border_style_enum::none);
    EXPECT_EQ(middle.get_border().top.style, border_style_enum::none);
    EXPECT_EQ(middle.get_border().left.style, border_style_enum::thin);
    EXPECT_EQ(bottom.get_border().bottom.style, border_style_enum::thin);
    // The edge rows merge into their own style; the inner rows take the inner settings alone.
    EXPECT_TRUE(top.get_font().b);
    EXPECT_TRUE(bottom.get_font().b);
    EXPECT_FALSE(middle.get_font().b);

    // One row takes both sides.
    column.apply_style(8, 8, box);
    EXPECT_EQ(column.get_style(8).get_border().top.style, border_style_enum::thin);
    EXPECT_EQ(column.get_style(8).get_border().bottom.style, border_style_enum::thin);
}

TEST_F(ColumnTest, ApplyStyleToNonDefaultRows)
{
    const unsigned short bold = bold_style();
    column.set_style_id(2, 3, bold);
    column.cells().set(9, 1.0); // row 10, a value without a style
    style_settings_t italic;
    font_t font = styles().get_default_font();
    font.i = true;
    italic.set_font(font);

    // Only rows with a non-default style or a value get italic merged in. Rows 2 and 3 shared the
    // bold id, so they end with one shared new id, and rows 1 and 11 stay at 0.
    column.apply_style_to_non_default(italic);

    EXPECT_TRUE(column.get_style(2).get_font().i);
    EXPECT_EQ(column.get_style_id(2), column.get_style_id(3));
    EXPECT_TRUE(column.get_style(10).get_font().i);
    EXPECT_EQ(column.get_style_id(1), 0);
    EXPECT_EQ(column.get_style_id(11), 0);
}

TEST_F(ColumnTest, CopyingAColumn)
{
    column.cells().set(0, 1.0);
    column.set_style_id(1, 1, 3);
    // The copy takes both values and styles. Once the source holds a formula cell, copy
    // construction throws instead.
    Column copy(column);
    EXPECT_DOUBLE_EQ(value_at(copy, 1), 1.0);
    EXPECT_EQ(copy.get_style_id(1), 3);

    put_formula(column, 2, 1);
    EXPECT_THROW(Column failed(column), std::exception);

    // A failed assignment leaves the target as it was, styles included.
    Column target(table, rows);
    target.cells().set(4, 4.0);
    target.set_style_id(5, 5, 9);
    EXPECT_THROW(target = column, std::exception);
    EXPECT_DOUBLE_EQ(value_at(target, 5), 4.0);
    EXPECT_EQ(target.get_style_id(5), 9);
    EXPECT_EQ(target.get_style_id(1), 0);
}

// The columns know whether they hold formula cells without a walk; every edit that brings
// formula cells in or takes them away, within a column or between two, must keep that true.
TEST_F(ColumnTest, KnowsWhetherItHoldsFormulaCellsThroughEveryEdit)
{
    // Short columns keep a full walk after every one of the 3000 steps cheap.
    constexpr int short_rows = 40;
    std::vector<Column> columns;
    columns.emplace_back(table, short_rows);
    columns.emplace_back(table, short_rows);
    // Counts formula cells through for_each_formula_cell and formula blocks through the store.
    // Both must agree with has_formula_cells.
    const auto walked = [](const Column& c) {
        int found = 0;
        c.for_each_formula_cell([&found](xq::mta::formula::formula_cell&) { ++found; });
        int blocks = 0;
        for (const auto& block : c.cells())
            blocks += block.type == cell_value_store_traits::formula_block ? 1 : 0;
        return std::pair(found, blocks);
    };
    // A fixed seed makes a failing step number repeat from run to run.
    std::mt19937 random(7);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int step = 0; step < 3000; ++step) {
        Column& c = columns[static_cast<std::size_t>(pick(0, 1))];
        Column& other = &c == &columns[0] ? columns[1] : columns[0];
        const int row = pick(1, short_rows);
        // The span end is capped at the column height, so a span covers at most 7 rows.
        const int last = std::min(short_rows, row + pick(0, 6));
        // Cases 0 and 1 both add a formula, which keeps formula blocks appearing often enough for
        // removals and moves to meet them.
        switch (pick(0, 7)) {
        case 0:
        case 1:
            put_formula(c, row, 1);
            break;
        case 2:
            c.set_double(row, 2.5);
            break;
        case 3:
            c.clear_range_value(row, last);
            break;
        case 4:
            c.insert_row(row, pick(1, 5));
            break;
        case 5:
            c.delete_row(row, last);
            break;
        case 6:
            // move_to takes 0-based indexes, hence the minus ones.
            c.move_to(row - 1, last - 1, other);
            break;
        default:
            // Swapping goes through move operations, which must carry each column's flag along
            // with its cells.
            std::swap(columns[0], columns[1]);
            break;
        }
        for (const Column& each : columns) {
            const auto [found, blocks] = walked(each);
            // ASSERT stops at the first mismatch, so the reported step is the first edit that
            // broke the flag.
            ASSERT_EQ(each.has_formula_cells(), blocks > 0) << "step " << step;
            ASSERT_EQ(found > 0, blocks > 0) << "step " << step;
        }
    }
    Column moved(std::move(columns[0]));
    EXPECT_EQ(moved.has_formula_cells(), walked(moved).second > 0);
}
