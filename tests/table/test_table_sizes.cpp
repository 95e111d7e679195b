/*
 * Checks how Table turns row heights and column widths given in points, inches, millimetres or
 * characters into EMU and back, and how its default and custom size setters guard their input. The
 * static conversions are checked from tables of cases. The fixture tests set sizes on a full-sheet
 * table and read them back through the getters, the row and column attributes and the table's
 * rect. Failures show either as an xq::general_error caught by message_of or as text left in the
 * runtime message, which SetUp empties so each test starts from "".
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "style_samples.h"
#include "support/sheet_size.h"

using xq::mta::height_unit_enum;
using xq::mta::Table;
using xq::mta::width_unit_enum;
using row_attr = xq::mta::detail::row_attr_t;
using col_attr = xq::mta::detail::col_attr_t;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
// EMU in one character of column width: 8.625 characters times 76200 gives the default width
// 657225, and 255 characters gives the widest column.
constexpr int64_t emu_per_char = 76200;

struct TableSizes : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};

    // Empties the runtime message so a later read of run_msg shows only what this test's calls
    // left.
    void SetUp() override { xq::runtime_message::get().add_msg(""); }
};

// Runs the call and returns the text of a thrown xq::general_error, or "no error" when it returns
// normally; exceptions of other types pass through.
std::string message_of(const std::function<void()>& call)
{
    try {
        call();
    } catch (const xq::general_error& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(TableSizeConversions, HeightsAreCappedAtTheTallestRow)
{
    struct height_case {
        double value;
        height_unit_enum unit;
        int64_t emu;
    };
    // A point is 12700 EMU, so 15 points give 190500; the cap 5200650 is 409.5 points, reached by
    // 500 points and by 10 inches (9144000); NaN, negative infinity and an unknown unit give 0.
    const height_case cases[] = {
        {15, height_unit_enum::points, 190500},
        {500, height_unit_enum::points, 5200650},
        {10, height_unit_enum::inches, 5200650},
        {1, height_unit_enum::inches, 914400},
        {25.4, height_unit_enum::millimetres, 914400},
        {inf, height_unit_enum::points, 5200650},
        {not_a_number, height_unit_enum::points, 0},
        {-inf, height_unit_enum::inches, 0},
        {15, static_cast<height_unit_enum>(7), 0},
    };
    for (const height_case& c : cases)
        EXPECT_EQ(Table::to_emus_height__(c.value, c.unit), c.emu) << c.value << " unit " << int(c.unit);
}

TEST(TableSizeConversions, WidthsArePaddedAndCappedInEveryUnit)
{
    // The width is capped at 255 and then padded by 0.625 character: 8 gives 8.625, 300 gives
    // 255.625.
    EXPECT_DOUBLE_EQ(Table::calc_column_width__(8), 8.625);
    EXPECT_DOUBLE_EQ(Table::calc_column_width__(300), 255.625);
    struct width_case {
        double value;
        width_unit_enum unit;
        int64_t emu;
    };
    const int64_t widest = 255 * emu_per_char;
    // Characters are converted after padding, so 8 becomes 8.625 times 76200, which is 657225; an
    // inch is 914400 and a millimetre 36000; values above the cap, infinity included, give 255
    // characters, while NaN and an unknown unit give 0.
    const width_case cases[] = {
        {8, width_unit_enum::characters, 657225},
        {300, width_unit_enum::characters, widest},
        {1, width_unit_enum::inches, 914400},
        {10, width_unit_enum::millimetres, 360000},
        {1e300, width_unit_enum::inches, widest},
        {inf, width_unit_enum::millimetres, widest},
        {inf, width_unit_enum::characters, widest},
        {not_a_number, width_unit_enum::characters, 0},
        {not_a_number, width_unit_enum::inches, 0},
        {8, static_cast<width_unit_enum>(3), 0},
    };
    for (const width_case& c : cases)
        EXPECT_EQ(Table::to_emus_width__(c.value, c.unit), c.emu) << c.value << " unit " << int(c.unit);

    // 657225 EMU at 9525 EMU a pixel is 69 pixels.
    EXPECT_EQ(Table::to_pixs__(657225), 69);
    double points = 0;
    double characters = 0;
    // With both out-pointers null the call answers false.
    EXPECT_FALSE(Table::to_builtin_unit__(190500, nullptr, nullptr));
    ASSERT_TRUE(Table::to_builtin_unit__(657225, &points, &characters));
    EXPECT_DOUBLE_EQ(characters, 8.625);
    // 657225 / 12700 is 51.75 points.
    EXPECT_DOUBLE_EQ(points, 51.75);
}

TEST_F(TableSizes, DefaultsRefuseSizesThatAreNotPositiveAndFinite)
{
    EXPECT_DOUBLE_EQ(table.get_default_row_height(height_unit_enum::points), 15.0);
    EXPECT_DOUBLE_EQ(table.get_default_col_width(width_unit_enum::characters), 8.625);

    // Zero and negative defaults throw with these exact messages.
    EXPECT_EQ(message_of([&] { table.set_default_row_height(0, height_unit_enum::points); }),
              "The default row height cannot be less than or equal to 0.");
    EXPECT_EQ(message_of([&] { table.set_default_col_width(-1, width_unit_enum::characters); }),
              "The default column width cannot be less than or equal to 0.");
    // NaN and infinity are refused for both defaults.
    for (double bad : {not_a_number, inf}) {
        EXPECT_NE(message_of([&] { table.set_default_row_height(bad, height_unit_enum::points); }), "no error");
        EXPECT_NE(message_of([&] { table.set_default_col_width(bad, width_unit_enum::inches); }), "no error");
    }
    // An unknown unit leaves the default height at the original 190500.
    table.set_default_row_height(12, static_cast<height_unit_enum>(9));
    EXPECT_EQ(table.get_default_row_height(), Table::original_height());

    // Half an inch is 457200 EMU, which reads back as 36 points.
    table.set_default_row_height(0.5, height_unit_enum::inches);
    EXPECT_EQ(table.get_default_row_height(), 457200);
    EXPECT_DOUBLE_EQ(table.get_default_row_height(height_unit_enum::points), 36.0);
    table.set_default_col_width(10, width_unit_enum::millimetres);
    EXPECT_DOUBLE_EQ(table.get_default_col_width(width_unit_enum::millimetres), 10.0);
}

TEST_F(TableSizes, CustomHeightsMarkTheRowsAndAdjustTheTable)
{
    // Each of rows 3 and 4 is capped at 409.5 points, so the span reads 819; both rows are
    // flagged, and the table grows by two capped heights less two default ones.
    table.set_custom_row_height(3, 4, 500, height_unit_enum::points);
    EXPECT_EQ(table.get_custom_row_height(4, 3, height_unit_enum::points), 819.0);
    EXPECT_TRUE(table.get_row_attr_(3).has(row_attr::custom_height));
    EXPECT_FALSE(table.get_row_attr_(5).has(row_attr::custom_height));
    EXPECT_EQ(table.get_rect().height, 2 * (5200650 - 190500));

    // A span with one row of the default height has no custom height.
    EXPECT_EQ(table.get_custom_row_height(3, 5, height_unit_enum::points), std::nullopt);
    // Spans touching the custom rows are not of default height, rows 5 to 9 are, and a row past
    // the sheet is not reported as default.
    EXPECT_FALSE(table.is_default_row_height(3, 0));
    EXPECT_FALSE(table.is_default_row_height(2, 3));
    EXPECT_TRUE(table.is_default_row_height(5, 9));
    EXPECT_FALSE(table.is_default_row_height(sheet_rows + 1, 0));

    table.set_custom_row_height(7, 7, 10, height_unit_enum::millimetres);
    // Ten millimetres go to EMU and back, so the read is compared within 1e-3.
    EXPECT_NEAR(*table.get_custom_row_height(7, 7, height_unit_enum::millimetres), 10.0, 1e-3);

    // Reversed spans, rows outside the table, negative and non-finite sizes change nothing.
    const auto rect = table.get_rect();
    // None of these calls changes anything or leaves a runtime message: reversed span, row 0,
    // negative, NaN and infinite heights.
    table.set_custom_row_height(9, 8, 20, height_unit_enum::points);
    table.set_custom_row_height(0, 8, 20, height_unit_enum::points);
    table.set_custom_row_height(8, 8, -1, height_unit_enum::points);
    table.set_custom_row_height(8, 8, not_a_number, height_unit_enum::points);
    table.set_custom_row_height(8, 8, inf, height_unit_enum::points);
    EXPECT_TRUE(table.is_default_row_height(8, 9));
    EXPECT_FALSE(table.get_row_attr_(8).has(row_attr::custom_height));
    EXPECT_EQ(table.get_rect(), rect);
    EXPECT_EQ(std::string(xq::run_msg()), "");
}

TEST_F(TableSizes, CustomWidthsAreCappedWhileFileWidthsAreTakenAsTheyStand)
{
    // Custom widths are capped at 255 characters; one inch stays one inch.
    table.set_custom_col_width(2, 2, 300, width_unit_enum::characters);
    table.set_custom_col_width(3, 3, 1, width_unit_enum::inches);
    EXPECT_EQ(table.get_custom_col_width(2, 2, width_unit_enum::characters), 255.0);
    EXPECT_EQ(table.get_custom_col_width(3, 3, width_unit_enum::inches), 1.0);
    EXPECT_TRUE(table.get_col_attr_(2).has(col_attr::custom_width));

    // The reader's width goes in as given, with the ends in either order: 300 characters for each
    // of columns 5 and 6 reads back as 600 over the span.
    table.save_columns_width_(6, 5, 300);
    EXPECT_EQ(table.get_custom_col_width(5, 6, width_unit_enum::characters), 600.0);
    // 1000 characters for one column reads back as 409.
    table.save_columns_width_(7, 7, 1000);
    EXPECT_EQ(table.get_custom_col_width(7, 7, width_unit_enum::characters), 409.0);
    // The reader's widths carry no flag, yet the columns no longer have the default width.
    EXPECT_FALSE(table.get_col_attr_(5).has(col_attr::custom_width));
    EXPECT_FALSE(table.is_default_col_width(5, 0));
    // Only columns 2 and 3 moved the rect: 255 characters plus one inch replaced two default
    // widths, while the reader's widths left it as it was.
    EXPECT_EQ(table.get_rect().width, 255 * emu_per_char + 914400 - 2 * Table::original_width());

    struct bad_width {
        int32_t first;
        int32_t last;
        double width;
    };
    // Column 0, a last column past the sheet, NaN and a negative width each throw
    // xq::loading_error with the same text, and column 8 keeps the default width.
    for (const bad_width& c : {bad_width{0, 3, 8}, bad_width{1, sheet_cols + 1, 8}, bad_width{8, 8, not_a_number},
                               bad_width{8, 8, -2}}) {
        EXPECT_THROW(table.save_columns_width_(c.first, c.last, c.width), xq::loading_error) << c.first;
        EXPECT_EQ(message_of([&] { table.save_columns_width_(c.first, c.last, c.width); }),
                  "Error reading column width.");
    }
    EXPECT_TRUE(table.is_default_col_width(8, 8));
}

TEST_F(TableSizes, HiddenAndThickFlagsKeepTheOtherBits)
{
    // The style id in the row attributes must survive both setting and clearing the hidden flag.
    table.set_row_style(4, table_test::bold());
    const uint16_t style = table.get_row_attr_(4).style_id();
    table.set_row_hidden(4, true);
    EXPECT_TRUE(table.row_hidden(4));
    EXPECT_EQ(table.get_row_attr_(4).style_id(), style);
    table.set_row_hidden(4, false);
    EXPECT_FALSE(table.row_hidden(4));
    EXPECT_EQ(table.get_row_attr_(4).style_id(), style);

    table.set_col_hidden(3, true);
    EXPECT_TRUE(table.col_hidden(3));
    EXPECT_FALSE(table.col_hidden(4));

    table.set_thick_top_(6);
    table.set_thick_bottom_(6);
    EXPECT_TRUE(table.thick_top(6));
    EXPECT_TRUE(table.thick_bottom(6));
    // The height of a row of custom height was chosen without thick borders.
    table.set_custom_row_height(8, 8, 30, height_unit_enum::points);
    // Thick flags set on a row of custom height are not kept.
    table.set_thick_top_(8);
    table.set_thick_bottom_(8);
    EXPECT_FALSE(table.thick_top(8));
    EXPECT_FALSE(table.thick_bottom(8));

    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { table.set_row_hidden(0, true); }, [&] { table.row_hidden(sheet_rows + 1); },
             [&] { table.set_thick_top_(0); }, [&] { table.thick_bottom(-3); }}) {
        // The message is emptied before each call so every out-of-range row reports on its own.
        xq::runtime_message::get().add_msg("");
        call();
        EXPECT_EQ(std::string(xq::run_msg()), "Row out of range.");
    }
    xq::runtime_message::get().add_msg("");
    table.set_col_hidden(sheet_cols + 1, true);
    EXPECT_EQ(std::string(xq::run_msg()), "Column out of range.");
}
