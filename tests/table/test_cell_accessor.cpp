/*
 * Tests cell_t, the read view of one table cell. It covers coordinate checks, empty and style-only
 * cells, and numbers and their roles. It also covers plain and rich text, error values, formula
 * cells, and records built from a raw cell. The fixture creates columns on demand and turns a
 * number format id into a style id through the table's style manager.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/include/general_error.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/cell/error_value.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/table.h"

using xq::mta::cell_role_enum;
using xq::mta::cell_t;
using xq::mta::cell_value_type;
using xq::mta::error_value_enum;
using xq::mta::Table;

namespace {

struct CellAccessor : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};

    xq::mta::Column& column(int col) { return table.create_column_if_not_exists(col); }

    // Registers settings that hold only the number format and returns the style id the manager
    // gives them.
    uint16_t style_with_numfmt(int32_t numfmt)
    {
        xq::mta::style_settings_t settings;
        settings.set_numfmt_id(numfmt);
        return table.get_style_manager()->apply_style(settings);
    }
};

} // namespace

TEST_F(CellAccessor, IllegalCoordinatesThrow)
{
    // Each pair steps one past an end: row 0 or 1048577, column 0 or 16385.
    for (auto [row, col] : {std::pair{0, 1}, {1048577, 1}, {1, 0}, {1, 16385}}) {
        try {
            cell_t cell(table, row, col);
            FAIL() << row << "," << col;
        } catch (const xq::mta_error& e) {
            EXPECT_STREQ(e.what(), "Fatal error: Illegal cell coordinates.");
        }
    }
}

TEST_F(CellAccessor, EmptyCells)
{
    // A column never created, an empty cell of a created one, and a cell holding only a style.
    column(2).set_style_id(3, 9);
    struct {
        int row, col;
        uint16_t style;
    } const cases[] = {{1, 40, 0}, {1, 2, 0}, {3, 2, 9}};
    for (const auto& c : cases) {
        const cell_t cell(table, c.row, c.col);
        EXPECT_EQ(cell.value_type(), cell_value_type::none);
        EXPECT_EQ(cell.get_cell_role(), cell_role_enum::empty);
        EXPECT_FALSE(cell.value().has_value());
        EXPECT_EQ(cell.style_id(), c.style);
        EXPECT_EQ(cell.shared_string_index(), -1);
        EXPECT_TRUE(cell.get_text().empty());
        EXPECT_EQ(cell.get_rich_text(), nullptr);
        EXPECT_FALSE(cell.get_error().has_value());
    }
}

TEST_F(CellAccessor, NumbersAndTheirRoles)
{
    auto& cells = column(1).cells();
    cells.set(0, int32_t(7));
    cells.set(1, int64_t(1) << 40);
    cells.set(2, 1.5);
    cells.set(3, 1.5);
    cells.set(4, true);
    // Cell positions start at 0 while rows start at 1: cells().set(2, 1.5) fills row 3, which gets
    // format 14, and row 4 gets format 0.
    column(1).set_style_id(3, style_with_numfmt(14));
    column(1).set_style_id(4, style_with_numfmt(0));

    struct {
        int row;
        cell_value_type type;
        cell_role_enum role;
        double number;
    } const cases[] = {
        {1, cell_value_type::int32, cell_role_enum::number, 7},
        {2, cell_value_type::int64, cell_role_enum::number, 1099511627776.0},
        {3, cell_value_type::number, cell_role_enum::datetime, 1.5},
        {4, cell_value_type::number, cell_role_enum::number, 1.5},
    };
    for (const auto& c : cases) {
        const cell_t cell(table, c.row, 1);
        EXPECT_EQ(cell.value_type(), c.type) << c.row;
        double number = 0;
        EXPECT_TRUE(cell.get_num_value(&number));
        EXPECT_EQ(number, c.number);
        EXPECT_TRUE(cell.get_num_value(nullptr));
        EXPECT_EQ(cell.get_cell_role(), c.role) << c.row;
        // Asking twice checks that the role comes out the same each time.
        EXPECT_EQ(cell.get_cell_role(), c.role) << "the role stays";
    }

    const cell_t boolean(table, 5, 1);
    EXPECT_EQ(boolean.value_type(), cell_value_type::boolean);
    EXPECT_EQ(boolean.get_cell_role(), cell_role_enum::boolean);
    EXPECT_EQ(std::get<bool>(*boolean.value()), true);
    double untouched = -1;
    // A boolean is not a number: the call fails and leaves the output as it was.
    EXPECT_FALSE(boolean.get_num_value(&untouched));
    EXPECT_EQ(untouched, -1);
}

TEST_F(CellAccessor, PlainAndRichTexts)
{
    column(1).set_string(1, "plain words");
    xq::mta::rich_text rt;
    for (const char* text : {"bold ", "tail"}) {
        xq::mta::rich_text_run run;
        run.text = text;
        run.font.b = text[0] == 'b';
        rt.append(run);
    }
    column(1).set_rich_string(2, rt);

    const cell_t plain(table, 1, 1);
    EXPECT_EQ(plain.value_type(), cell_value_type::text);
    EXPECT_EQ(plain.get_cell_role(), cell_role_enum::text);
    EXPECT_EQ(plain.get_text(), "plain words");
    EXPECT_EQ(std::get<std::string_view>(*plain.value()), "plain words");
    EXPECT_EQ(plain.get_rich_text(), nullptr);
    // A plain text is stored as a shared string, so it has an index; the rich text is returned as
    // runs instead.
    EXPECT_GE(plain.shared_string_index(), 0);

    const cell_t rich(table, 2, 1);
    EXPECT_EQ(rich.value_type(), cell_value_type::rich_text);
    EXPECT_EQ(rich.get_cell_role(), cell_role_enum::text);
    EXPECT_EQ(rich.get_text(), "bold tail");
    ASSERT_NE(rich.get_rich_text(), nullptr);
    EXPECT_EQ(rich.get_rich_text()->size(), 2u);
    EXPECT_FALSE(rich.get_num_value(nullptr));
}

TEST_F(CellAccessor, ErrorValues)
{
    column(1).cells().set(0, error_value_enum::div0);
    const cell_t cell(table, 1, 1);
    EXPECT_EQ(cell.value_type(), cell_value_type::error);
    EXPECT_EQ(cell.get_cell_role(), cell_role_enum::error);
    EXPECT_EQ(cell.get_error(), error_value_enum::div0);
    EXPECT_EQ(cell_t::get_error_string(*cell.get_error()), "#DIV/0!");
    EXPECT_EQ(cell_t::get_error_string(error_value_enum::spill), "#SPILL!");

    try {
        // An error value with no text throws the program error, while get_error_value_enum_value
        // maps 8 to spill and refuses -3 and 9.
        cell_t::get_error_string(static_cast<error_value_enum>(9));
        FAIL();
    } catch (const xq::mta_error& e) {
        EXPECT_STREQ(e.what(), "haha, An error occurred within the program.");
    }
    EXPECT_EQ(xq::mta::get_error_value_enum_value(8), error_value_enum::spill);
    for (int bad : {-3, 9}) {
        try {
            xq::mta::get_error_value_enum_value(bad);
            FAIL() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Enumeration subscript out of bounds: " + std::to_string(bad) + "\"");
        }
    }
}

TEST_F(CellAccessor, FormulaCells)
{
    auto& context = table.get_formula_model_()->context();
    auto* formula = new xq::mta::formula::formula_cell(context, xq::coord_t(1, 1), "SUM(A2:A3)");
    column(1).cells().set(0, formula);

    const cell_t pending(table, 1, 1);
    EXPECT_EQ(pending.value_type(), cell_value_type::formula);
    EXPECT_EQ(pending.get_cell_role(), cell_role_enum::formula);
    EXPECT_EQ(pending.get_formula_expr(), "SUM(A2:A3)");

    // A cached number keeps the number role: the format is not looked at.
    formula->set_formula_value(std::optional<xq::mta::cell_value_t>(1.5));
    column(1).set_style_id(1, style_with_numfmt(14));
    const cell_t cached(table, 1, 1);
    EXPECT_EQ(cached.get_cell_role(), cell_role_enum::number);
    EXPECT_FALSE(cached.get_num_value(nullptr));

    const cell_t number(table, 2, 1);
    EXPECT_TRUE(number.get_formula_expr().empty());
}

TEST_F(CellAccessor, FromARawRecord)
{
    // The shared strings are reached through the class, not through this table.
    const int32_t plain = Table::m_shared_strings.add(xq::mta::xml_space_enum::default_, "raw text");
    // The raw fields are row, column, type, style and value; the text value is the shared string
    // index.
    const cell_t text(table, xq::mta::cell_raw_t{3, 4, cell_value_type::text, 5, int32_t(plain)});
    EXPECT_EQ(text.row(), 3);
    EXPECT_EQ(text.col(), 4);
    EXPECT_EQ(text.style_id(), 5);
    EXPECT_EQ(text.value_type(), cell_value_type::text);
    EXPECT_EQ(text.get_cell_role(), cell_role_enum::text);
    EXPECT_EQ(text.get_text(), "raw text");

    // A number given as a raw record still reports the empty role and index -1.
    const cell_t number(table, xq::mta::cell_raw_t{1, 1, cell_value_type::number, 0, 2.0});
    EXPECT_EQ(number.get_cell_role(), cell_role_enum::empty);
    EXPECT_EQ(number.shared_string_index(), -1);

    // A text type with a double value throws when the value is read as text.
    EXPECT_THROW(cell_t(table, xq::mta::cell_raw_t{1, 1, cell_value_type::text, 0, 2.0}), std::bad_variant_access);
}
