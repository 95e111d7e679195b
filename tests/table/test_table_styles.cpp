#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "common/include/runtime_message.h"
#include "mta/table/cell/column.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "style_samples.h"
#include "support/sheet_size.h"

using xq::range_t;
using xq::mta::border_index;
using xq::mta::border_style_enum;
using xq::mta::style_settings_t;
using xq::mta::Table;
using table_test::bold;
using table_test::filled;
using table_test::own_style_id;

namespace {

// The settings with the given sides of their border drawn in one style.
style_settings_t with_sides(style_settings_t s, std::initializer_list<border_index> sides, border_style_enum style)
{
    xq::mta::border_t border = s.get_border();
    for (border_index side : sides) {
        border.side(side).style = style;
        border.set(xq::mta::border_t::present_bit(side));
    }
    s.set_border(border);
    return s;
}

style_settings_t thick_box()
{
    return with_sides({}, {border_index::left, border_index::right, border_index::top, border_index::bottom},
                      border_style_enum::thick);
}

// Thick outline and thin inner lines.
style_settings_t boxed_grid()
{
    return with_sides(thick_box(), {border_index::horizontal, border_index::vertical}, border_style_enum::thin);
}

// The sides of a cell's border as L, R, T, B: capital for thick, small for thin, '-' for none.
std::string cell_sides(const style_settings_t& s)
{
    std::string out;
    const char* names = "LRTB";
    int at = 0;
    for (border_index side : {border_index::left, border_index::right, border_index::top, border_index::bottom}) {
        const border_style_enum style = s.get_border().side(side).style;
        out += style == border_style_enum::thick  ? names[at]
               : style == border_style_enum::thin ? static_cast<char>(names[at] + ('a' - 'A'))
                                                  : '-';
        ++at;
    }
    return out;
}

// The thick sides of a border as letters L, R, T, B.
std::string thick_sides(const style_settings_t& s)
{
    std::string out;
    for (char side : cell_sides(s))
        if (side >= 'A' && side <= 'Z')
            out += side;
    return out;
}

bool has_fill(const style_settings_t& s, uint16_t theme)
{
    return s.get_fill() == filled(theme).get_fill();
}

struct TableStyles : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};

    void SetUp() override { xq::runtime_message::get().add_msg(""); }
};

} // namespace

TEST_F(TableStyles, ThickBoxGivesOuterSidesToOuterCellsOnly)
{
    table.set_range_style(range_t(2, 2, 4, 4), thick_box());
    const char* expected[3][3] = {{"LT", "T", "RT"}, {"L", "", "R"}, {"LB", "B", "RB"}};
    for (int32_t row = 2; row <= 4; ++row)
        for (int32_t col = 2; col <= 4; ++col)
            EXPECT_EQ(thick_sides(table.get_cell_style(row, col)), expected[row - 2][col - 2]) << row << "," << col;
    EXPECT_EQ(thick_sides(table.get_cell_style(1, 2)), "");

    // A single column and a single row split the box along their length.
    table.set_range_style(range_t(10, 2, 12, 2), thick_box());
    EXPECT_EQ(thick_sides(table.get_cell_style(10, 2)), "LRT");
    EXPECT_EQ(thick_sides(table.get_cell_style(11, 2)), "LR");
    EXPECT_EQ(thick_sides(table.get_cell_style(12, 2)), "LRB");
    table.set_range_style(range_t(20, 2, 20, 4), thick_box());
    EXPECT_EQ(thick_sides(table.get_cell_style(20, 2)), "LTB");
    EXPECT_EQ(thick_sides(table.get_cell_style(20, 3)), "TB");
    EXPECT_EQ(thick_sides(table.get_cell_style(20, 4)), "RTB");
}

// Whole lines reach from edge to edge of the sheet: a row's cells take the inner vertical line
// as their left and right sides, a column's cells the inner horizontal line as top and bottom,
// whether one line is styled or several at once.
TEST_F(TableStyles, LineRegionsGiveTheirCellsTheInnerLinesAcrossTheLine)
{
    table.set_row_style(2, 4, boxed_grid());
    table.set_row_style(6, 6, boxed_grid());
    table.set_col_style(8, 10, boxed_grid());
    table.set_col_style(12, 12, boxed_grid());
    const struct {
        int32_t row, col;
        const char* sides;
    } cases[] = {
        {2, 1, "lrTb"}, {3, 1, "lrtb"}, {4, 1, "lrtB"}, {6, 1, "lrTB"},
        {1, 8, "Lrtb"}, {1, 9, "lrtb"}, {1, 10, "lRtb"}, {1, 12, "LRtb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell_sides(table.get_cell_style(c.row, c.col)), c.sides) << c.row << "," << c.col;
}

TEST_F(TableStyles, WholeLinesBecomeLineStyles)
{
    table.set_range_style(range_t(1, 3, sheet_rows, 4), filled(4));
    EXPECT_TRUE(has_fill(table.get_col_style(3), 4));
    EXPECT_TRUE(has_fill(table.get_col_style(4), 4));
    EXPECT_FALSE(has_fill(table.get_col_style(5), 4));
    EXPECT_EQ(own_style_id(table, 100, 3), 0);
    EXPECT_TRUE(has_fill(table.get_cell_style(100, 3), 4));

    table.set_range_style(range_t(7, 1, 7, sheet_cols), filled(6));
    EXPECT_TRUE(has_fill(table.get_row_style(7), 6));
    EXPECT_FALSE(has_fill(table.get_row_style(8), 6));
    EXPECT_TRUE(has_fill(table.get_cell_style(7, 1), 6));

    // A range with one corner past the sheet is cut to it first; with both, it is ignored.
    table.set_range_style(range_t(0, 9, sheet_rows, 9), bold());
    EXPECT_TRUE(table.get_col_style(9).get_font().b);
    table.set_range_style(range_t(0, 10, sheet_rows + 5, 10), bold());
    EXPECT_FALSE(table.get_col_style(10).get_font().b);
}

TEST_F(TableStyles, CrossingOfStyledRowAndColumnGetsCombinedStyle)
{
    table.set_col_style(3, filled(4));
    table.set_row_style(5, bold());
    ASSERT_NE(own_style_id(table, 5, 3), 0);
    // Without a style of its own a cell shows its row's style.
    EXPECT_EQ(own_style_id(table, 5, 1), 0);
    EXPECT_TRUE(table.get_cell_style(5, 1).get_font().b);
    EXPECT_FALSE(has_fill(table.get_cell_style(5, 1), 4));

    table.remove_col_style(3, 3);
    const style_settings_t crossing = table.get_cell_style(5, 3);
    EXPECT_TRUE(crossing.get_font().b);
    EXPECT_TRUE(has_fill(crossing, 4));

    // The other order: a styled row first, then the column.
    table.set_row_style(8, filled(7));
    table.set_col_style(6, bold());
    EXPECT_TRUE(has_fill(table.get_cell_style(8, 6), 7));
    EXPECT_TRUE(table.get_cell_style(8, 6).get_font().b);
    EXPECT_NE(own_style_id(table, 8, 6), 0);
}

TEST_F(TableStyles, ColumnStyleReachesCellsWithValuesOrStyles)
{
    const int32_t one = 1;
    table.set_value(3, 2, one, false);
    table.set_cell_style(9, 2, filled(4));
    table.set_col_style(2, bold());
    EXPECT_TRUE(table.get_cell_style(3, 2).get_font().b);
    EXPECT_TRUE(table.get_cell_style(9, 2).get_font().b);
    EXPECT_TRUE(has_fill(table.get_cell_style(9, 2), 4));
    EXPECT_EQ(own_style_id(table, 5, 2), 0);
}

TEST_F(TableStyles, MessagesOfInvalidLines)
{
    struct {
        std::function<void()> call;
        std::string message;
    } const cases[] = {
        {[&] { table.set_col_style(0, bold()); }, "Column out of range"},
        {[&] { table.get_row_style(0); }, "Row out of range."},
        {[&] { table.get_col_style(sheet_cols + 1); }, "Column out of range."},
        {[&] { table.set_cell_style(0, 0, bold()); }, "Invalid row or column."},
        {[&] { table.get_row_attr_(sheet_rows + 1); }, "Row out of range."},
        {[&] { table.set_col_attr_(1, 0, {}); }, "Column out of range."},
    };
    for (const auto& c : cases) {
        xq::runtime_message::get().add_msg("");
        c.call();
        EXPECT_EQ(std::string(xq::run_msg()), c.message);
    }
    // These ignore bad lines silently.
    xq::runtime_message::get().add_msg("");
    table.set_row_style(0, bold());
    table.set_row_style(3, 0, bold());
    table.remove_col_style(0, 2);
    EXPECT_TRUE(table.get_cell_style(0, 1) == style_settings_t());
    EXPECT_EQ(std::string(xq::run_msg()), "");
}

TEST_F(TableStyles, RemovingLineStylesKeepsOtherBitsAndNeedsOrderedLines)
{
    table.set_row_style(2, 4, bold());
    xq::mta::detail::row_attr_t attr = table.get_row_attr_(3);
    attr.set(xq::mta::detail::row_attr_t::hidden, true);
    table.set_row_attr_(3, 3, attr);

    table.remove_row_style(4, 2);
    EXPECT_TRUE(table.get_row_style(3).get_font().b);

    table.remove_row_style(2, 4);
    for (int32_t row = 2; row <= 4; ++row)
        EXPECT_EQ(table.get_row_attr_(row).style_id(), 0) << row;
    EXPECT_TRUE(table.get_row_attr_(3).has(xq::mta::detail::row_attr_t::hidden));
}

TEST_F(TableStyles, DeletingRangeStyleKeepsLineStyles)
{
    table.set_row_style(4, filled(5));
    table.set_range_style(range_t(3, 2, 5, 3), bold());
    table.delete_range_style(range_t(3, 2, 5, 3));
    for (int32_t row = 3; row <= 5; ++row)
        EXPECT_EQ(own_style_id(table, row, 2), 0) << row;
    EXPECT_TRUE(has_fill(table.get_cell_style(4, 2), 5));
}

TEST_F(TableStyles, DefaultStyle)
{
    EXPECT_TRUE(table.set_default_style(bold()));
    EXPECT_TRUE(table.get_default_style().get_font().b);
    const uint16_t bold_id = table.get_default_style_id();
    table.set_default_style_id(60000);
    EXPECT_EQ(table.get_default_style_id(), bold_id);
    table.set_default_style_id(0);
    EXPECT_EQ(table.get_default_style_id(), 0);

    xq::mta::font_t font = table.get_default_font();
    font.i = true;
    table.set_default_font(font);
    EXPECT_TRUE(table.get_default_style().get_font().i);
}

// A row style reaches exactly the columns holding cells or styles, however far apart, after the
// columns between them were handed out and left empty, and after cells moved between columns.
TEST_F(TableStyles, RowStyleReachesHeldColumnsOnly)
{
    const int32_t one = 1;
    table.set_value(1, 1, one, false);
    table.set_cell_style(9, 70, filled(4));
    table.set_value(3, 200, one, false);
    table.delete_range_value(range_t(3, 200, 3, 200));
    // Cells in rows 1..10 from column 60 on move 5 columns right: the styled cell goes to 75.
    ASSERT_TRUE(table.insert_col(1, 10, 60, 5));
    table.set_value(sheet_rows, sheet_cols, one, false);
    // Walks every column held up to the last one without writing to it.
    table.delete_range_style(range_t(20, 2, 20, sheet_cols - 1));

    table.set_row_style(2, 4, boxed_grid());
    const struct {
        int32_t row, col;
        const char* own_sides; // nullptr: no style of its own
    } cases[] = {
        {2, 1, "lrTb"}, {3, 1, "lrtb"}, {4, 1, "lrtB"}, {3, 75, "lrtb"}, {3, sheet_cols, "lrtb"},
        {3, 2, nullptr}, {3, 70, nullptr}, {3, 200, nullptr}, {3, sheet_cols - 1, nullptr}, {5, 1, nullptr},
    };
    for (const auto& c : cases) {
        if (c.own_sides) {
            EXPECT_NE(own_style_id(table, c.row, c.col), 0) << c.row << "," << c.col;
            EXPECT_EQ(cell_sides(table.get_cell_style(c.row, c.col)), c.own_sides) << c.row << "," << c.col;
        } else {
            EXPECT_EQ(own_style_id(table, c.row, c.col), 0) << c.row << "," << c.col;
        }
    }
    EXPECT_TRUE(has_fill(table.get_cell_style(9, 75), 4));
    EXPECT_EQ(own_style_id(table, 9, 70), 0);
}

// A box style works run by run over the styles its columns already hold: a run crossing its
// edge keeps its outer part as it was, each cell keeps its own settings under the new ones, and
// equal results share one id.
TEST_F(TableStyles, BoxStyleOverHeldStylesKeepsEachCellsOwn)
{
    table.set_range_style(range_t(1, 3, 6, 3), filled(4));
    const uint16_t fill_only = own_style_id(table, 1, 3);
    table.set_cell_style(5, 4, filled(5));
    const int32_t one = 1;
    table.set_value(4, 2, one, false);

    table.set_range_style(range_t(3, 2, 6, 4), with_sides(bold(), {border_index::left, border_index::right,
                                                                   border_index::top, border_index::bottom},
                                                          border_style_enum::thick));
    const struct {
        int32_t row, col;
        const char* thick; // nullptr: the cell is outside the box
        int fill;          // theme of the fill kept, 0 for none
    } cases[] = {
        {1, 3, nullptr, 4}, {2, 3, nullptr, 4}, {3, 3, "T", 4}, {4, 3, "", 4}, {5, 3, "", 4}, {6, 3, "B", 4},
        {3, 2, "LT", 0},    {4, 2, "L", 0},     {6, 2, "LB", 0}, {5, 4, "R", 5}, {6, 4, "RB", 0}, {7, 3, nullptr, 0},
    };
    for (const auto& c : cases) {
        const style_settings_t s = table.get_cell_style(c.row, c.col);
        EXPECT_EQ(s.get_font().b, c.thick != nullptr) << c.row << "," << c.col;
        EXPECT_EQ(thick_sides(s), c.thick ? c.thick : "") << c.row << "," << c.col;
        EXPECT_EQ(has_fill(s, 4) || has_fill(s, 5), c.fill != 0) << c.row << "," << c.col;
        if (c.fill)
            EXPECT_TRUE(has_fill(s, static_cast<uint16_t>(c.fill))) << c.row << "," << c.col;
    }
    EXPECT_EQ(own_style_id(table, 2, 3), fill_only);
    EXPECT_EQ(own_style_id(table, 7, 3), 0);
    EXPECT_EQ(own_style_id(table, 4, 3), own_style_id(table, 5, 3));
    EXPECT_EQ(table.get_cell_role(4, 2), xq::mta::cell_role_enum::number);
}

// A column style over a run of styled rows gives each crossing cell the combination as a style of
// its own; a cell with its own style in the run keeps it under the column's.
TEST_F(TableStyles, ColumnStyleOverRunOfStyledRows)
{
    table.set_row_style(3, 6, filled(4));
    table.set_cell_style(5, 2, bold());
    table.set_col_style(2, filled(7));
    for (int32_t row = 3; row <= 6; ++row) {
        EXPECT_NE(own_style_id(table, row, 2), 0) << row;
        EXPECT_TRUE(has_fill(table.get_cell_style(row, 2), 7)) << row;
        EXPECT_EQ(table.get_cell_style(row, 2).get_font().b, row == 5) << row;
    }
    EXPECT_EQ(own_style_id(table, 3, 2), own_style_id(table, 6, 2));
    EXPECT_EQ(own_style_id(table, 2, 2), 0);
    EXPECT_EQ(own_style_id(table, 7, 2), 0);
}

// Clearing values takes back, run by run, the styles cells had only from their one styled line:
// not where a row and the column cross, not where a cell's own style differs.
TEST_F(TableStyles, ClearingTakesBackLineStylesOverRuns)
{
    table.set_col_style(2, bold());
    table.set_row_style(6, filled(4));
    const int32_t one = 1;
    for (int32_t row = 2; row <= 9; ++row)
        ASSERT_TRUE(table.set_value(row, 2, one, false));
    table.set_cell_style(8, 2, filled(6));
    const uint16_t crossing = own_style_id(table, 6, 2);
    const uint16_t own = own_style_id(table, 8, 2);
    ASSERT_NE(crossing, 0);

    table.delete_range_value(range_t(1, 1, 10, 3));
    for (int32_t row = 2; row <= 9; ++row) {
        const uint16_t expected = row == 6 ? crossing : row == 8 ? own : 0;
        EXPECT_EQ(own_style_id(table, row, 2), expected) << row;
        EXPECT_TRUE(table.get_cell_style(row, 2).get_font().b) << row;
    }
}

// A style over several rows keeps what each row and each cell held before: the ids it works out
// for one row serve the rows after it only where they held the same.
TEST_F(TableStyles, RowRegionKeepsEachRowsAndCellsFormer)
{
    table.set_row_style(4, filled(5));
    table.set_cell_style(3, 2, filled(6));
    table.set_cell_style(5, 2, bold());
    table.set_row_style(2, 6, boxed_grid());
    const struct {
        int32_t row, col;
        const char* sides;
        int fill; // theme of the fill kept, 0 for none
        bool bold;
    } cases[] = {
        {2, 1, "lrTb", 0, false}, {3, 1, "lrtb", 0, false}, {4, 1, "lrtb", 5, false}, {6, 1, "lrtB", 0, false},
        {3, 2, "lrtb", 6, false}, {5, 2, "lrtb", 0, true},  {6, 2, "lrtB", 0, false},
    };
    for (const auto& c : cases) {
        const style_settings_t s = c.col == 1 ? table.get_row_style(c.row) : table.get_cell_style(c.row, c.col);
        EXPECT_EQ(cell_sides(s), c.sides) << c.row << "," << c.col;
        EXPECT_EQ(has_fill(s, 5) || has_fill(s, 6), c.fill != 0) << c.row << "," << c.col;
        if (c.fill)
            EXPECT_TRUE(has_fill(s, static_cast<uint16_t>(c.fill))) << c.row << "," << c.col;
        EXPECT_EQ(s.get_font().b, c.bold) << c.row << "," << c.col;
    }
    EXPECT_EQ(table.get_row_attr_(3).style_id(), table.get_row_attr_(5).style_id());
    EXPECT_NE(table.get_row_attr_(3).style_id(), table.get_row_attr_(4).style_id());
}
