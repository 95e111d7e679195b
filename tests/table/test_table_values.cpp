/*
 * Stores values of each kind in a Table and reads them back, checking the storage blocks numbers
 * land in, the refusals and their messages, how clearing treats styles, table definitions and
 * out-of-sheet ranges, range matrices and the cm and vm metadata indexes. A fixture gives each
 * test a fresh table of full sheet size and empties the runtime message first, so last_message()
 * reports only what the calls under test added. Most tests write through set_value, set_string and
 * their kin, then check through get_cell, get_cell_role, the column's element types and the last
 * message. Packed decimals are also tested on their own, through pack_fraction, pack_whole and
 * their readers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <mdds/multi_type_matrix.hpp>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/cell/imported_row_cells.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "style_samples.h"
#include "support/last_message.h"
#include "support/sheet_size.h"

using xq::range_t;
using xq::mta::cell_role_enum;
using xq::mta::cell_value_type;
using xq::mta::style_settings_t;
using xq::mta::Table;
using table_test::bold;
using table_test::filled;
using table_test::own_style_id;

namespace {

// Adds an empty message, so a later last_message() is empty unless a call under test adds one; the
// refusal test relies on this to expect "" for accepted writes.
void clear_message()
{
    xq::runtime_message::get().add_msg("");
}

// Two runs, a plain one and one with bold()'s font; their joined text, "rich text", is what
// get_text is expected to return.
xq::mta::rich_text two_runs()
{
    xq::mta::rich_text text;
    xq::mta::rich_text_run first{xq::mta::xml_space_enum::default_, "rich ", {}};
    xq::mta::rich_text_run second{xq::mta::xml_space_enum::default_, "text", bold().get_font()};
    text.append(first);
    text.append(second);
    return text;
}

// The table spans the whole sheet, sheet_rows by sheet_cols, so coordinates one past those bounds
// are the out-of-range cases.
struct TableValues : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};

    void SetUp() override { clear_message(); }
};

} // namespace

// One value of each kind goes down column 1, rows 1 to 6; row 7 stays unset to show an empty role,
// and fixes the data extent at rows 1 to 6 of column 1.
TEST_F(TableValues, StoresEachKindAndReadsItBack)
{
    const int32_t small = 7;
    const int64_t big = int64_t(1) << 40;
    const double half = 0.5;
    ASSERT_TRUE(table.set_value(1, 1, small, false));
    ASSERT_TRUE(table.set_value(2, 1, big, false));
    ASSERT_TRUE(table.set_value(3, 1, half, false));
    ASSERT_TRUE(table.set_string(4, 1, "words", false));
    // from_serial yields an optional and is dereferenced here; the serial 45000.25 carries a
    // fraction of a day.
    ASSERT_TRUE(table.set_datetime(5, 1, *xq::datetime_base_t<1900, true>::from_serial(45000.25), false));
    xq::mta::rich_text rich = two_runs();
    ASSERT_TRUE(table.set_rich_string(6, 1, rich, false));

    // The int32 and int64 values come back in their own variant alternatives, not widened to
    // double.
    EXPECT_EQ(std::get<int32_t>(*table.get_cell(1, 1).value()), 7);
    EXPECT_EQ(std::get<int64_t>(*table.get_cell(2, 1).value()), big);
    EXPECT_EQ(std::get<double>(*table.get_cell(3, 1).value()), 0.5);
    EXPECT_EQ(table.get_cell(4, 1).get_text(), "words");
    EXPECT_EQ(table.get_cell_role(5, 1), cell_role_enum::datetime);
    EXPECT_EQ(table.get_cell(6, 1).value_type(), cell_value_type::rich_text);
    EXPECT_EQ(table.get_cell(6, 1).get_text(), "rich text");
    EXPECT_EQ(table.get_cell_role(7, 1), cell_role_enum::empty);
    EXPECT_EQ(table.first_data_row(), 1);
    EXPECT_EQ(table.last_data_row(0, 0), 6);
    EXPECT_EQ(table.last_data_col(0, 0), 1);

    // An empty text clears the cell.
    ASSERT_TRUE(table.set_string(4, 1, "", false));
    EXPECT_EQ(table.get_cell_role(4, 1), cell_role_enum::empty);
}

// Prices as real data has them: whole numbers stored as integers and fractions as doubles
// would make one storage block per cell.
TEST_F(TableValues, MixedWholeAndFractionalNumbersShareOneBlock)
{
    // Whole and fractional prices alternate, and the whole ones include both int32 extremes, so
    // the whole branch must keep values at the very edge of 32 bits.
    const double prices[] = {12.5, 30, 7.25, 40, -2147483648.0, 0.125, 2147483647, 3.5};
    // A price is whole when a round trip through int32 gives it back: 30 gives 30 and counts, 12.5
    // gives 12 and does not.
    const auto whole = [](double price) { return static_cast<int32_t>(price) == price; };
    const auto store = [&](int32_t row, double price) {
        return whole(price) ? table.set_value(row, 1, static_cast<int32_t>(price), false)
                            : table.set_value(row, 1, price, false);
    };
    // Builds a one-cell record as an importer would, typed and valued the same way store chooses,
    // and passes it through set_imported_row_cells_; value_index gets 0, the position of that one
    // cell in cells.
    const auto import = [&](int32_t row, double price) {
        xq::mta::imported_row_cells record;
        record.row = row;
        xq::mta::cell_raw_t& cell = record.cells.emplace_back();
        cell.row = row;
        cell.col = 1;
        cell.type = whole(price) ? cell_value_type::int32 : cell_value_type::number;
        cell.value = whole(price) ? xq::mta::cell_value_t(static_cast<int32_t>(price)) : xq::mta::cell_value_t(price);
        record.value_index.push_back(0);
        table.set_imported_row_cells_(record);
        return true;
    };
    // Eight prices, so rows 1 to 8 of column 1.
    const int32_t count = std::size(prices);
    struct {
        const char* path;
        bool upward;
        bool imported;
    } const cases[] = {{"set downward", false, false}, {"set upward", true, false}, {"imported", false, true}};
    for (const auto& c : cases) {
        // Empties rows 1 to 8 first, so each path starts from a bare column rather than the blocks
        // the previous path left.
        table.delete_range_value(range_t(1, 1, count, 1));
        for (int32_t i = 0; i < count; ++i) {
            // Upward runs i from 0 to 7 as rows 8 down to 1; downward as rows 1 to 8.
            const int32_t row = c.upward ? count - i : i + 1;
            ASSERT_TRUE(c.imported ? import(row, prices[row - 1]) : store(row, prices[row - 1])) << c.path;
        }
        // The numbers and the empty rest of the column: the first number too wide for 32 bits
        // starts a block of doubles, which every number after it joins.
        EXPECT_EQ(table.columns().get_column(1)->cells().block_size(), 3u) << c.path;
        for (int32_t row = 1; row <= count; ++row) {
            double number = 0;
            EXPECT_TRUE(table.get_cell(row, 1).get_num_value(&number)) << c.path << row;
            EXPECT_EQ(number, prices[row - 1]) << c.path << row;
            EXPECT_EQ(table.get_cell_role(row, 1), cell_role_enum::number) << c.path << row;
            // Sharing a block does not blur the kind: whole prices still report int32 and
            // fractions number.
            EXPECT_EQ(table.get_cell(row, 1).value_type(),
                      whole(prices[row - 1]) ? cell_value_type::int32 : cell_value_type::number)
                << c.path << row;
        }
    }

    // The range matrix keeps the same split: whole prices as mdds integers, fractions as numerics,
    // and get_numeric reads both; matrix rows are zero-based, so sheet row r is r - 1.
    const auto range = table.get_range_value(range_t(1, 1, count, 1));
    for (int32_t row = 1; row <= count; ++row) {
        EXPECT_EQ(range.get_type(row - 1, 0), whole(prices[row - 1]) ? mdds::mtm::element_integer
                                                                      : mdds::mtm::element_numeric)
            << row;
        EXPECT_EQ(range.get_numeric(row - 1, 0), prices[row - 1]) << row;
    }
}

// Numbers of few decimal places take 32 bits as integers do, and read back as the very double set.
TEST_F(TableValues, FewDecimalPlacesArePackedAndReadBackExactly)
{
    using traits = xq::mta::cell_value_store_traits;
    // The cases mark the edge of packing: 26843.5455 is 268435455, (1 << 28) - 1, ten-thousandths
    // and packs, while 26843.5456 does not; 0.0000001 packs and 0.00000001 does not. 45000.0 set
    // as a double stays a double.
    struct {
        double value;
        bool packed;
    } const cases[] = {
        {12.5, true},       {12.99, true},       {-0.001, true},      {0.1, true},          {1234.5678, true},
        {26843.5455, true}, {-26843.5455, true}, {0.0000001, true},   {45000.75, true},     {1.0 / 3, false},
        {0.1 + 0.2, false}, {26843.5456, false}, {0.00000001, false}, {123456789.5, false}, {3.14159265, false},
        {45000.0, false},   {5e-324, false},     {1.7e308, false},
    };
    // Each case gets its own column at row 1, so element type 0 of that column belongs to this
    // value alone and no neighbour can pull it into another block.
    for (int32_t col = 1; const auto& c : cases) {
        ASSERT_TRUE(table.set_value(1, col, c.value, false));
        EXPECT_EQ(table.columns().get_column(col)->get_element_type(0),
                  c.packed ? traits::decimal_block : traits::double_block)
            << c.value;
        double number = 0;
        EXPECT_TRUE(table.get_cell(1, col).get_num_value(&number));
        // Comparing bit patterns demands the very double that was set, not one merely equal within
        // rounding.
        EXPECT_EQ(std::bit_cast<uint64_t>(number), std::bit_cast<uint64_t>(c.value)) << c.value;
        // A packed value still reports number, not int32, though it sits in a block that also
        // holds whole numbers.
        EXPECT_EQ(table.get_cell(1, col).value_type(), cell_value_type::number) << c.value;
        ++col;
    }
}

// Decimal texts as a file or a user gives them: every one that fits packs and reads back.
TEST(PackedDecimal, ParsedDecimalTextsRoundTrip)
{
    // The fixed seed makes the 200000 texts the same on every run.
    std::mt19937 random(55);
    // Mantissas stay strictly inside plus or minus 1 << 28, the range pack_whole accepts below.
    std::uniform_int_distribution<int32_t> mantissa(-(1 << 28) + 1, (1 << 28) - 1);
    for (int i = 0; i < 200000; ++i) {
        const int32_t m = mantissa(random);
        // Each text gets from 1 to 7 decimal places, cycling with i.
        const int k = 1 + i % 7;
        // Builds the text from the digits of the magnitude: m = -5 with k = 3 gives digits "5",
        // zeros 3, padded "0005", and text "-0.005".
        const std::string digits = std::to_string(m < 0 ? -int64_t(m) : m);
        const auto zeros = std::max<std::ptrdiff_t>(0, std::ptrdiff_t(k) + 1 - std::ptrdiff_t(digits.size()));
        const std::string padded = std::string(static_cast<std::size_t>(zeros), '0') + digits;
        const std::string text = (m < 0 ? "-" : "") + padded.substr(0, padded.size() - k) + "." + padded.substr(padded.size() - k);
        const double value = std::strtod(text.c_str(), nullptr);
        // A text such as "12.00" parses to a whole number; pack_fraction is only tried on values
        // with a fraction, so those are skipped.
        if (std::trunc(value) == value)
            continue;
        const std::optional<xq::mta::packed_decimal> packed = xq::mta::pack_fraction(value);
        ASSERT_TRUE(packed) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(xq::mta::packed_value(*packed)), std::bit_cast<uint64_t>(value)) << text;
        EXPECT_FALSE(xq::mta::packed_is_whole(*packed)) << text;
    }
    // The ends of the accepted range pack and give their mantissa back; one step further, 1 << 28
    // and its negative, is refused.
    for (const int32_t whole : {0, 1, -1, (1 << 28) - 1, -(1 << 28) + 1}) {
        ASSERT_TRUE(xq::mta::pack_whole(whole)) << whole;
        EXPECT_TRUE(xq::mta::packed_is_whole(*xq::mta::pack_whole(whole)));
        EXPECT_EQ(xq::mta::packed_mantissa(*xq::mta::pack_whole(whole)), whole);
    }
    EXPECT_FALSE(xq::mta::pack_whole(1 << 28));
    EXPECT_FALSE(xq::mta::pack_whole(-(1 << 28)));
}

// A number joins its neighbour's block where it can; where it cannot, it starts a block of
// doubles that the numbers after it join, so no fill order leaves a block per cell.
TEST_F(TableValues, NumbersJoinTheBlockBesideThem)
{
    using traits = xq::mta::cell_value_store_traits;
    // One past the largest whole number pack_whole accepts, so it cannot join a decimal block.
    const int32_t wide = 1 << 28;
    struct step {
        int32_t row;
        double value;
        bool whole;
        int block;
    };
    // Traced: 7 alone starts an int32 block; 0.5 starts a decimal one, and 8 beside it joins it;
    // wide forces doubles, and rows 5 and 6 join. Row 8, alone, holds a double that does not pack;
    // 1.5 at row 10 packs, 1/7 at row 11 cannot, and 9 beside it joins the doubles. Set last, 4
    // fills row 9 between the doubles and the decimal and lands in doubles.
    const std::vector<step> steps = {
        {1, 7, true, traits::int32_block},         {2, 0.5, false, traits::decimal_block},
        {3, 8, true, traits::decimal_block},       {4, wide, true, traits::double_block},
        {5, 2.25, false, traits::double_block},    {6, 1.0 / 3, false, traits::double_block},
        {8, 45000.0, false, traits::double_block}, {10, 1.5, false, traits::decimal_block},
        {11, 1.0 / 7, false, traits::double_block}, {12, 9, true, traits::double_block},
        {9, 4, true, traits::double_block},
    };
    for (const step& s : steps) {
        ASSERT_TRUE(s.whole ? table.set_value(s.row, 1, static_cast<int32_t>(s.value), false)
                            : table.set_value(s.row, 1, s.value, false));
        // get_element_type takes a zero-based row, hence s.row - 1.
        EXPECT_EQ(table.columns().get_column(1)->get_element_type(s.row - 1), s.block) << s.row;
    }
    for (const step& s : steps) {
        double number = 0;
        EXPECT_TRUE(table.get_cell(s.row, 1).get_num_value(&number)) << s.row;
        EXPECT_EQ(number, s.value) << s.row;
        // Whole values set as int32 report int32 even where they were placed in a decimal or
        // double block.
        EXPECT_EQ(table.get_cell(s.row, 1).value_type(), s.whole ? cell_value_type::int32 : cell_value_type::number)
            << s.row;
    }
    // A merge carries its first value over whatever block holds it.
    ASSERT_TRUE(table.set_value(30, 2, 12.99, false));
    ASSERT_TRUE(table.get_merge_cell_manager().merge(range_t(30, 1, 30, 2), true));
    // Column 1 of row 30 was never set, so the value read there can only have come over from
    // column 2.
    double merged = 0;
    EXPECT_TRUE(table.get_cell(30, 1).get_num_value(&merged));
    EXPECT_EQ(merged, 12.99);
}

TEST_F(TableValues, RefusalsNameTheirReasonAndLeaveTheCell)
{
    // Rows 2 to 5, columns 2 to 4 become a table definition whose first row, row 2, is its header.
    ASSERT_NE(table.get_tabledef_manager().add_tabledef(xq::mta::tabledef_type_enum::worksheet, "T1",
                                                        range_t(2, 2, 5, 4)),
              nullptr);
    // A merge over rows 7 to 8, columns 2 to 3; only its top-left cell, row 7 column 2, may take a
    // value.
    ASSERT_TRUE(table.get_merge_cell_manager().add__(range_t(7, 2, 8, 3)));
    const std::string header = "The cell is the header cell of table and cannot have a value set.";
    const std::string merged = "The cell has been merged and cannot set a value.";
    const int32_t one = 1;
    struct {
        int32_t row, col;
        bool stored;
        std::string message;
    } const cases[] = {
        {0, 1, false, "Cell coordinate out of range."},
        {1, sheet_cols + 1, false, "Cell coordinate out of range."},
        {2, 3, false, header},
        {3, 3, true, ""}, // a data row of the table definition
        {7, 2, true, ""}, // the merge's top-left cell
        {8, 3, false, merged},
        {7, 3, false, merged},
        {9, 2, true, ""},
    };
    for (const auto& c : cases) {
        clear_message();
        EXPECT_EQ(table.set_value(c.row, c.col, one, false), c.stored) << c.row << "," << c.col;
        EXPECT_EQ(last_message(), c.message) << c.row << "," << c.col;
        // A refused cell inside the sheet must still be empty; coordinates outside the sheet are
        // not read.
        if (!c.stored && table.valid_coord(c.row, c.col)) {
            EXPECT_EQ(table.get_cell_role(c.row, c.col), cell_role_enum::empty);
        }
    }

    // The table definitions and the merge manager write their own cells with force.
    EXPECT_TRUE(table.set_string(2, 3, "Name", true));
    EXPECT_EQ(table.get_cell(2, 3).get_text(), "Name");
    // With force a covered cell of a merge takes text, yet clearing it without force is refused
    // with the merged message.
    EXPECT_TRUE(table.set_string(8, 3, "under", true));
    EXPECT_FALSE(table.set_empty(8, 3, false));
    EXPECT_EQ(last_message(), merged);
}

TEST_F(TableValues, RichTextStyleIdIsCheckedBeforeEverythingButTheCoordinate)
{
    ASSERT_NE(table.get_tabledef_manager().add_tabledef(xq::mta::tabledef_type_enum::worksheet, "T1",
                                                        range_t(2, 2, 5, 4)),
              nullptr);
    const uint16_t unknown = 9999;
    // The cell is a header, yet the message names the style id, so the id is checked before the
    // header rule.
    EXPECT_FALSE(table.set_rich_text(2, 3, two_runs(), &unknown, false));
    EXPECT_EQ(last_message(), "No such style id.");
    // With row 0 the coordinate message wins over the unknown id.
    EXPECT_FALSE(table.set_rich_text(0, 3, two_runs(), &unknown, false));
    EXPECT_EQ(last_message(), "Cell coordinate out of range.");

    // A known id replaces the style the row gave the cell.
    table.set_row_style(10, filled(4));
    const uint16_t bold_id = table.get_style_manager()->apply_style(bold());
    ASSERT_TRUE(table.set_rich_text(10, 1, two_runs(), &bold_id, false));
    EXPECT_EQ(own_style_id(table, 10, 1), bold_id);
    EXPECT_EQ(table.get_cell(10, 1).get_text(), "rich text");
}

TEST_F(TableValues, ClearingTakesBackOnlyTheLineStyle)
{
    // Setting a value in row 3 gives the cell an own style id that carries the row's fill.
    table.set_row_style(3, filled(5));
    const int32_t one = 1;
    ASSERT_TRUE(table.set_value(3, 2, one, false));
    EXPECT_NE(own_style_id(table, 3, 2), 0);
    EXPECT_TRUE(table.get_cell_style(3, 2).get_fill() == filled(5).get_fill());

    // Row 3 column 4 gets an explicit bold style before its value, so its own id is one the
    // clearing must keep.
    table.set_cell_style(3, 4, bold());
    ASSERT_TRUE(table.set_value(3, 4, one, false));
    const uint16_t bold_cell = own_style_id(table, 3, 4);

    table.delete_range_value(range_t(3, 1, 3, 6));
    EXPECT_EQ(table.get_cell_role(3, 2), cell_role_enum::empty);
    EXPECT_EQ(own_style_id(table, 3, 2), 0);
    EXPECT_EQ(own_style_id(table, 3, 4), bold_cell);
    EXPECT_TRUE(table.get_cell_style(3, 4).get_font().b);
    // The cleared cell still shows its row's fill, now through the row.
    EXPECT_TRUE(table.get_cell_style(3, 2).get_fill() == filled(5).get_fill());
}

TEST_F(TableValues, ClearingDeletesWholeTablesAndRestoresHeaders)
{
    auto& defs = table.get_tabledef_manager();
    // Both definitions have their header in their first row: row 2 for Whole, row 10 for Kept.
    ASSERT_NE(defs.add_tabledef(xq::mta::tabledef_type_enum::worksheet, "Whole", range_t(2, 2, 4, 3)), nullptr);
    ASSERT_NE(defs.add_tabledef(xq::mta::tabledef_type_enum::worksheet, "Kept", range_t(10, 2, 12, 4)), nullptr);
    // Forced writes put "old" over each header cell of Kept, columns 2 to 4, so a restored name is
    // told from a kept one.
    for (int32_t col = 2; col <= 4; ++col)
        table.set_string(10, col, "old", true);

    // The cleared range covers all of Whole, rows 2 to 4 and columns 2 to 3, so the definition
    // itself goes.
    table.delete_range_value(range_t(1, 1, 5, 5));
    EXPECT_EQ(defs.get_tabledef("Whole"), nullptr);

    // Clearing part of the header writes back the names of the columns it touched.
    table.delete_range_value(range_t(10, 3, 10, 8));
    // Only part of Kept's header was cleared, so the definition stays.
    EXPECT_NE(defs.get_tabledef("Kept"), nullptr);
    EXPECT_EQ(table.get_cell(10, 2).get_text(), "old");
    // Column 3 is Kept's second column and column 4 its third, hence Column2 and Column3; column 2
    // was outside the cleared range and keeps "old".
    EXPECT_EQ(table.get_cell(10, 3).get_text(), "Column2");
    EXPECT_EQ(table.get_cell(10, 4).get_text(), "Column3");
}

TEST_F(TableValues, ClearingCutsRangesToTheSheet)
{
    const double v = 2.5;
    table.set_value(1, 1, v, false);
    table.set_value(sheet_rows, 2, v, false);
    table.set_value(sheet_rows, 3, v, false);
    // Both corners outside the sheet: nothing happens.
    table.delete_range_value(range_t(0, 0, sheet_rows + 10, 2));
    EXPECT_EQ(table.get_cell_role(1, 1), cell_role_enum::number);
    // One corner inside: the range is cut to the sheet and cleared.
    table.delete_range_value(range_t(sheet_rows, 2, 0, 0));
    EXPECT_EQ(table.get_cell_role(1, 1), cell_role_enum::empty);
    EXPECT_EQ(table.get_cell_role(sheet_rows, 2), cell_role_enum::empty);
    EXPECT_EQ(table.get_cell_role(sheet_rows, 3), cell_role_enum::number);
}

TEST_F(TableValues, RangeValueOfColumnsNeverCreated)
{
    const int32_t one = 1;
    table.set_value(2, 2, one, false);
    // Only column 2 exists, yet the matrix has all 3 rows and 5 columns; columns never created
    // read as empty elements.
    const auto matrix = table.get_range_value(range_t(1, 1, 3, 5));
    EXPECT_EQ(matrix.size().row, 3u);
    EXPECT_EQ(matrix.size().column, 5u);
    // Matrix indices are zero-based, so (1, 1) is row 2, column 2.
    EXPECT_EQ(matrix.get_numeric(1, 1), 1.0);
    for (std::size_t col : {0u, 2u, 3u, 4u})
        EXPECT_TRUE(matrix.get_type(0, col) == mdds::mtm::element_empty) << col;

    // Unlike delete_range_value, a range reaching outside the sheet is not cut: it throws
    // mta_error.
    EXPECT_THROW(table.get_range_value(range_t(0, 1, 3, 5)), xq::mta_error);
    EXPECT_THROW(table.get_range_value(range_t(1, 1, 3, sheet_cols + 1)), xq::mta_error);
}

TEST_F(TableValues, MetadataIndexes)
{
    table.set_cm_idx__(3, 4, 2);
    // An index of -1 can be set and reads back as -1.
    table.set_cm_idx__(3, 5, -1);
    // Row 0 lies outside the sheet; reading there gives -1 although 1 was set.
    table.set_cm_idx__(0, 5, 1);
    table.set_vm_idx__(3, 4, 6);
    // A second set replaces the first, so the vm index reads 7.
    table.set_vm_idx__(3, 4, 7);
    EXPECT_EQ(table.get_cm_idx__(3, 4), 2);
    EXPECT_EQ(table.get_cell_cm_(3, 5), -1);
    EXPECT_EQ(table.get_cm_idx__(0, 5), -1);
    EXPECT_EQ(table.get_vm_idx__(3, 4), 7);
    // A cell never given an index reads -1.
    EXPECT_EQ(table.get_cell_vm_(9, 9), -1);
}
