/*
 * Exercises the reader that turns worksheet row XML into table cells, mostly through loaded_table,
 * whose load() feeds a row fragment into a table and returns the failure message, or "" when the
 * load succeeds. Each test builds row text, loads it once, then reads values back through
 * t.cell(row, col), cached formula results through t.cached(row, col), and row flags through the
 * table. Some tests drive assign_for_worktable directly to see which sheet-level elements it
 * answers with leave. Others check imported_row_cells::append and shift_formula_text on their own.
 * Warning checks compare the last message held by runtime_message after the load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "cells_support.h"
#include "common/include/runtime_message.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/imported_row_cells.h"
#include "mta/table/table/size_units.h"
#include "mta/table/table/table.h"
#include "xqsheet/xml/xl_xml/assignment/assign_for_worktable.h"
#include "xqsheet/xml/xl_xml/assignment/shared_formula_text.h"

namespace {

using readers_test::loaded_table;
using xq::mta::cell_value_type;
using xq::mta::error_value_enum;
using xq::mta::formula::formula_error;

// Reads the newest message from the runtime_message instance returned by get(); a test can only
// rely on it when its own load produced the last warning.
std::string last_message()
{
    return xq::runtime_message::get().last_message();
}

// Each case becomes one cell of row 1, and the references run A1, B1, ... in array order, so
// cases[i] lands in column i + 1; the checking loop depends on that match.
TEST(WorktableCellsReader, ValueTextsByType)
{
    // cell is the raw <c> element; type and value are what the table must report once it is
    // loaded.
    struct value_case {
        const char* cell;
        cell_value_type type;
        xq::mta::cell_value_t value;
    };
    // Integers that fit 32 bits become int32 and larger ones int64. 1e-400 underflows to 0 and is
    // stored as int32 0. Dates use the 1900 serial system, so 2024-01-31 is 45322 and noon adds
    // 0.5. 1900-02-28 is 59 and 1900-03-01 is 61, which leaves 60 for the nonexistent 1900-02-29.
    // A bare time is a fraction of a day, so 18:00:00.5 is 64800.5 / 86400.
    const value_case cases[] = {
        {"<c r=\"A1\"><v>3</v></c>", cell_value_type::int32, std::int32_t{3}},
        {"<c r=\"B1\"><v>3000000000</v></c>", cell_value_type::int64, std::int64_t{3000000000}},
        {"<c r=\"C1\"><v>-3000000000</v></c>", cell_value_type::int64, std::int64_t{-3000000000}},
        {"<c r=\"D1\"><v>2.5</v></c>", cell_value_type::number, 2.5},
        {"<c r=\"E1\"><v>1E+20</v></c>", cell_value_type::number, 1e20},
        {"<c r=\"F1\" t=\"n\"><v> +9007199254740992 </v></c>", cell_value_type::int64, std::int64_t{9007199254740992}},
        {"<c r=\"G1\"><v>1e-400</v></c>", cell_value_type::int32, std::int32_t{0}},
        {"<c r=\"H1\" t=\"b\"><v>TRUE</v></c>", cell_value_type::boolean, true},
        {"<c r=\"I1\" t=\"b\"><v>0</v></c>", cell_value_type::boolean, false},
        {"<c r=\"J1\" t=\"e\"><v>#N/A</v></c>", cell_value_type::error, error_value_enum::na},
        {"<c r=\"K1\" t=\"e\"><v>#SPILL!</v></c>", cell_value_type::error, error_value_enum::spill},
        {"<c r=\"L1\" t=\"d\"><v>2024-01-31</v></c>", cell_value_type::number, 45322.0},
        {"<c r=\"M1\" t=\"d\"><v>2024-01-31T12:00:00Z</v></c>", cell_value_type::number, 45322.5},
        {"<c r=\"N1\" t=\"d\"><v>1900-03-01</v></c>", cell_value_type::number, 61.0},
        {"<c r=\"O1\" t=\"d\"><v>18:00:00.5</v></c>", cell_value_type::number, (18 * 3600 + 0.5) / 86400},
        {"<c r=\"P1\" t=\"d\"><v>1900-02-28</v></c>", cell_value_type::number, 59.0},
        {"<c r=\"Q1\" t=\"d\"><v>9999-12-31T12:00:00</v></c>", cell_value_type::number, 2958465.5},
    };
    loaded_table t;
    std::string row = "<row r=\"1\">";
    for (const value_case& c : cases)
        row += c.cell;
    // All cases share a single row, so one load covers them all.
    ASSERT_EQ(t.load(row + "</row>"), "");
    for (int col = 1; col <= static_cast<int>(std::size(cases)); ++col) {
        const value_case& c = cases[col - 1];
        const xq::mta::cell_t cell = t.cell(1, col);
        // Date-times are kept as numbers, as the table keeps them.
        EXPECT_EQ(cell.value_type(), c.type) << c.cell;
        ASSERT_TRUE(cell.value().has_value()) << c.cell;
        // Doubles are compared with a tolerance because date-time fractions need not come back
        // exactly. Other alternatives are compared as variants, and that comparison checks the
        // alternative index too, so int32 3 does not equal int64 3.
        if (std::holds_alternative<double>(c.value))
            EXPECT_NEAR(std::get<double>(*cell.value()), std::get<double>(c.value), 1e-9) << c.cell;
        else
            EXPECT_EQ(*cell.value(), c.value) << c.cell;
    }
}

// The date system has to be set before load, because conversion happens while cells are read. The
// 1904 system shifts serials by 1462 days, so 45322 becomes 43860.
TEST(WorktableCellsReader, DatesFollowTheWorkbookDateSystem)
{
    loaded_table t;
    t.doc.workbook.set_date1904(true);
    ASSERT_EQ(t.load("<row r=\"1\"><c t=\"d\"><v>2024-01-31</v></c></row>"), "");
    EXPECT_EQ(std::get<double>(*t.cell(1, 1).value()), 45322.0 - 1462);
}

// Shared string indexes are zero-based: <v>1</v> picks "second". A t="s" cell with no <v> loads as
// an empty cell, not as an error.
TEST(WorktableCellsReader, SharedStringCellsTakeThePoolIdOfTheirIndex)
{
    loaded_table t;
    ASSERT_EQ(t.strings("<si><t>first</t></si><si><t>second</t></si>"), "");
    ASSERT_EQ(t.load("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c>"
                     "<c r=\"C1\" t=\"s\"/></row>"),
              "");
    EXPECT_EQ(t.cell(1, 1).get_text(), "second");
    EXPECT_EQ(t.cell(1, 2).get_text(), "first");
    EXPECT_EQ(t.cell(1, 3).value_type(), cell_value_type::none);
}

// Messages name cells as Cell(row, col), both 1-based. With a one-entry pool, indexes 5 and -1 are
// out of range. 2023-02-29 is not a leap day, and 24:00:00 is not a valid time. Row 1048577,
// column 16385 (one past XFD) and row 0 are outside the sheet. A cell with no reference after XFD1
// moves into column 16385. A reference in another row than its <row> fails with a different
// message.
TEST(WorktableCellsReader, CellDataErrorsNameTheCell)
{
    struct error_case {
        const char* row;
        const char* message;
    };
    const error_case cases[] = {
        {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", "Cell(1, 1) data error"},
        {"<row r=\"2\"><c r=\"C2\" t=\"s\"><v>-1</v></c></row>", "Cell(2, 3) data error"},
        {"<row r=\"1\"><c r=\"B1\"><v>abc</v></c></row>", "Cell(1, 2) data error"},
        {"<row r=\"1\"><c r=\"B1\"><v>1e</v></c></row>", "Cell(1, 2) data error"},
        {"<row r=\"1\"><c r=\"B1\" t=\"d\"><v>2023-02-29</v></c></row>", "Cell(1, 2) data error"},
        {"<row r=\"1\"><c r=\"B1\" t=\"d\"><v>31/01/2024</v></c></row>", "Cell(1, 2) data error"},
        {"<row r=\"1\"><c r=\"B1\" t=\"d\"><v>24:00:00</v></c></row>", "Cell(1, 2) data error"},
        {"<row><c r=\"A1\"/></row><row><c r=\"A1048577\"><v>7</v></c></row>", "Cell(1048577, 1) data error"},
        {"<row r=\"1\"><c r=\"XFE1\"><v>7</v></c></row>", "Cell(1, 16385) data error"},
        {"<row r=\"1048577\"><c><v>7</v></c></row>", "Cell(1048577, 1) data error"},
        {"<row r=\"0\"/>", "Cell(0, 1) data error"},
        {"<row r=\"1\"><c r=\"XFD1\"/><c><v>1</v></c></row>", "Cell(1, 16385) data error"},
        {"<row r=\"3\"><c r=\"A3\"><v>1</v></c><c r=\"B4\"><v>2</v></c></row>", "xml file error: row is 4"},
        {"<row r=\"1\"><c r=\"A1B\"/></row>", "Wrong cell reference: A1B"},
        {"<row r=\"1\"><c r=\"1\"/></row>", "Wrong cell reference: 1"},
    };
    // Each case uses a fresh table, because the first failure ends a load.
    for (const error_case& c : cases) {
        loaded_table t;
        ASSERT_EQ(t.strings("<si><t>only</t></si>"), "");
        EXPECT_EQ(t.load(c.row), c.message) << c.row;
    }
}

// With no strings() call there is no pool, so even index 0 cannot resolve.
TEST(WorktableCellsReader, AStringIndexWithoutAStringsPartIsADataError)
{
    loaded_table t;
    EXPECT_EQ(t.load("<row r=\"4\"><c r=\"B4\" t=\"s\"><v>0</v></c></row>"), "Cell(4, 2) data error");
}

// A <row> without r takes the next row after the previous one (3 to 4). A <c> without r takes the
// next column: the first one in row 3 is A, and the one after D4 is E4.
TEST(WorktableCellsReader, PositionsWithoutReferencesFollowThePreviousOne)
{
    loaded_table t;
    ASSERT_EQ(t.load("<row r=\"3\"><c><v>1</v></c><c><v>2</v></c></row>"
                     "<row><c r=\"D4\"><v>3</v></c><c><v>4</v></c></row>"),
              "");
    EXPECT_EQ(*t.cell(3, 1).value(), xq::mta::cell_value_t{1});
    EXPECT_EQ(*t.cell(3, 2).value(), xq::mta::cell_value_t{2});
    EXPECT_EQ(*t.cell(4, 4).value(), xq::mta::cell_value_t{3});
    EXPECT_EQ(*t.cell(4, 5).value(), xq::mta::cell_value_t{4});
}

// Overflowing texts, infinities and NaN all become #NUM!. The 1.797... text lies just above the
// largest finite double. The 5 in column B of each row shows that loading goes on past the bad
// value.
TEST(WorktableCellsReader, NumbersBeyondTheDoubleRangeAreNumErrors)
{
    const char* texts[] = {"1e400", "-1e400", "1.797693134862316e+308", "INF", "-INF", "NaN"};
    loaded_table t;
    std::string rows;
    for (int row = 1; row <= static_cast<int>(std::size(texts)); ++row)
        rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" + texts[row - 1] +
                "</v></c><c r=\"B" + std::to_string(row) + "\"><v>5</v></c></row>";
    // A formula caches the error as well.
    rows += "<row r=\"7\"><c r=\"A7\"><f>1/0</f><v>1e999</v></c></row>";
    ASSERT_EQ(t.load(rows), "");
    for (int row = 1; row <= static_cast<int>(std::size(texts)); ++row) {
        EXPECT_EQ(t.cell(row, 1).get_error(), error_value_enum::num) << texts[row - 1];
        EXPECT_EQ(*t.cell(row, 2).value(), xq::mta::cell_value_t{5});
    }
    // cached() yields a pointer to the formula's optional result. The pointer must be non-null and
    // the optional must be filled before the variant is read.
    ASSERT_NE(t.cached(7, 1), nullptr);
    ASSERT_TRUE(t.cached(7, 1)->has_value());
    EXPECT_EQ(std::get<formula_error>(**t.cached(7, 1)).get_err_value(), error_value_enum::num);
    // The formula cell warns last, so the latest message names A7.
    EXPECT_EQ(last_message(), "Cell(7, 1) number out of range: stored as #NUM!");
}

// cell_formats(2) makes only ids 0 and 1 valid. 50, a value wider than 32 bits, and a non-number
// all fall back to 0, and the cell values are kept. D1's style 1 is kept as written.
TEST(WorktableCellsReader, StylesOutsideTheFormatsFallBackToFormatZero)
{
    loaded_table t;
    t.cell_formats(2);
    ASSERT_EQ(t.load("<row r=\"1\"><c r=\"A1\" s=\"50\"><v>1</v></c><c r=\"B1\" s=\"4294967296\"><v>2</v></c>"
                     "<c r=\"C1\" s=\"x\"><v>3</v></c><c r=\"D1\" s=\"1\"><v>4</v></c></row>"),
              "");
    for (int col = 1; col <= 3; ++col) {
        EXPECT_EQ(t.cell(1, col).style_id(), 0) << col;
        EXPECT_EQ(*t.cell(1, col).value(), xq::mta::cell_value_t{col});
    }
    EXPECT_EQ(t.cell(1, 4).style_id(), 1);
    // One warning, naming the first cell.
    EXPECT_EQ(last_message(), "Cell(1, 1) style out of range: format 0 used");
}

// Blank <c> elements are still read for their style. A2 has no s attribute and gets 0, while B2
// through E2 keep 5, 5, 5 and 6 whether they hold a value or not.
TEST(WorktableCellsReader, StyleRunsOfARow)
{
    loaded_table t;
    t.cell_formats(7);
    ASSERT_EQ(t.load("<row r=\"2\"><c r=\"A2\"/><c r=\"B2\" s=\"5\"/><c r=\"C2\" s=\"5\"><v>1</v></c>"
                     "<c r=\"D2\" s=\"5\"/><c r=\"E2\" s=\"6\"/></row>"),
              "");
    const int expected[] = {0, 5, 5, 5, 6};
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(t.cell(2, col).style_id(), expected[col - 1]) << col;
}

// Calls append directly on cells of row 2. Style 0 cells start no segment. Adjacent columns with
// the same style join one segment (2..4 style 5), even though column 3 holds a value. A style
// change starts a new segment (5..5), and so does a column gap with the same style (7..7 after the
// skipped column 6).
TEST(WorktableCellsReader, AppendFormsStyleSegmentsAndValueIndexes)
{
    xq::mta::imported_row_cells row;
    const auto append = [&](int col, int style, bool valued) {
        xq::mta::cell_raw_t cell;
        cell.row = 2;
        cell.col = col;
        cell.style_id = style;
        if (valued) {
            cell.type = cell_value_type::int32;
            cell.value = std::int32_t{col};
        }
        row.append(cell);
    };
    append(1, 0, false);
    append(2, 5, false);
    append(3, 5, true);
    append(4, 5, false);
    append(5, 6, false);
    append(7, 6, false);
    ASSERT_EQ(row.style_segments.size(), 3u);
    const auto segment = [&](std::size_t at) {
        const auto& s = row.style_segments[at];
        return std::tuple(s.first_col, s.last_col, static_cast<int>(s.style_id));
    };
    EXPECT_EQ(segment(0), std::tuple(2, 4, 5));
    EXPECT_EQ(segment(1), std::tuple(5, 5, 6));
    EXPECT_EQ(segment(2), std::tuple(7, 7, 6));
    // Only one cell was given a value, so value_index has one entry, 2.
    EXPECT_EQ(row.value_index, std::vector<std::size_t>{2});
    xq::mta::cell_raw_t other;
    other.row = 3;
    // A cell from row 3 cannot join a row-2 list: append throws loading_error, and FAIL() catches
    // the case where it returns instead.
    try {
        row.append(other);
        FAIL();
    } catch (const xq::loading_error& e) {
        EXPECT_STREQ(e.what(), "xml file error: row is 3");
    }
}

// The cell's t attribute decides the type of the cached value. No t gives a double, t="e" a
// formula_error, t="str" keeps "#DIV/0!" as a plain string, t="b" turns 1 into true, and t="s"
// resolves through the pool. An empty <v> gives no value unless t="str", which gives "". Formula
// text, including 3D sheet ranges, structured references and unknown functions, is kept as
// written.
TEST(WorktableCellsReader, FormulasKeepTheirTextAndCachedResult)
{
    loaded_table t;
    ASSERT_EQ(t.strings("<si><t>from sst</t></si>"), "");
    ASSERT_EQ(t.load("<row r=\"1\">"
                     "<c r=\"A1\"><f>SUM(B1:B2)</f><v>3</v></c>"
                     "<c r=\"B1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
                     "<c r=\"C1\" t=\"str\"><f>1/0</f><v>#DIV/0!</v></c>"
                     "<c r=\"D1\" t=\"b\"><f>TRUE()</f><v>1</v></c>"
                     "<c r=\"E1\"><f>NOW()</f><v></v></c>"
                     "<c r=\"F1\" t=\"str\"><f>\"\"</f><v></v></c>"
                     "<c r=\"G1\" t=\"s\"><f>A1</f><v>0</v></c>"
                     "<c r=\"H1\"><f>SUM('Data:My Data'!A1)</f><v>17</v></c>"
                     "<c r=\"I1\"><f>Sales[[#This Row],[Q1]]+1</f><v>5</v></c>"
                     "<c r=\"J1\"><f>NOSUCHFUNCTION(1)</f><v>2</v></c>"
                     "</row>"),
              "");
    const auto expr = [&](int col) { return std::string(t.cell(1, col).get_formula_expr()); };
    const auto cached = [&](int col) { return *t.cached(1, col); };
    // Every formula cell gets a cached slot, even E1, whose slot stays empty.
    for (int col = 1; col <= 10; ++col)
        ASSERT_NE(t.cached(1, col), nullptr) << col;
    EXPECT_EQ(expr(1), "SUM(B1:B2)");
    EXPECT_EQ(std::get<double>(*cached(1)), 3.0);
    EXPECT_EQ(std::get<formula_error>(*cached(2)).get_err_value(), error_value_enum::div0);
    EXPECT_EQ(std::get<std::string>(*cached(3)), std::string("#DIV/0!"));
    EXPECT_TRUE(std::get<bool>(*cached(4)));
    EXPECT_FALSE(cached(5).has_value());
    EXPECT_EQ(std::get<std::string>(*cached(6)), std::string());
    EXPECT_EQ(std::get<std::string>(*cached(7)), std::string("from sst"));
    EXPECT_EQ(expr(8), "SUM('Data:My Data'!A1)");
    EXPECT_EQ(std::get<double>(*cached(8)), 17.0);
    EXPECT_EQ(expr(9), "Sales[[#This Row],[Q1]]+1");
    EXPECT_EQ(std::get<double>(*cached(9)), 5.0);
    EXPECT_EQ(expr(10), "NOSUCHFUNCTION(1)");
    EXPECT_EQ(std::get<double>(*cached(10)), 2.0);
}

TEST(WorktableCellsReader, AFormulasAttributesStayWithItsCell)
{
    // The next cell's formula, and one a plain cell later, carry only their own attributes.
    loaded_table t;
    ASSERT_EQ(t.load("<row r=\"1\"><c r=\"A1\"><f t=\"shared\" ref=\"A1:A2\" si=\"0\" ca=\"1\">1+1</f><v>2</v></c>"
                     "<c r=\"B1\"><f>A1*2</f><v>4</v></c><c r=\"C1\"><f t=\"array\" ref=\"C1\" aca=\"1\">A1</f>"
                     "<v>2</v></c><c r=\"D1\"><v>1</v></c><c r=\"E1\"><f>D1</f><v>1</v></c></row>"),
              "");
    // B1 follows A1's shared formula with ca set, and E1 follows C1's array formula with aca set
    // after a plain cell. Both must come out normal, with no flags and an empty ref.
    for (const int col : {2, 5}) {
        const xq::mta::formula::formula_cell* formula = t.table->get_formula_cell__(1, col);
        ASSERT_NE(formula, nullptr) << col;
        const xq::mta::formula::formula_prop_t& prop = formula->get_prop();
        EXPECT_EQ(prop.t, xq::mta::formula::formula_type_enum::normal) << col;
        EXPECT_FALSE(prop.ca || prop.aca) << col;
        EXPECT_EQ(prop.ref, xq::range_t{}) << col;
    }
}

// B2 and B3 carry only si="0". Their text is B1's master moved by the row offset: A1*2 one row
// down is A2*2, and two rows down is A3*2. Each cell keeps its own cached value.
TEST(WorktableCellsReader, SharedFormulaFollowersTakeTheMastersText)
{
    loaded_table t;
    ASSERT_EQ(t.load("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2</f>"
                     "<v>2</v></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"B2\"><f t=\"shared\" si=\"0\"/>"
                     "<v>4</v></c></row><row r=\"3\"><c r=\"A3\"><v>3</v></c><c r=\"B3\"><f t=\"shared\" si=\"0\"/>"
                     "<v>6</v></c></row>"),
              "");
    EXPECT_EQ(t.cell(2, 2).get_formula_expr(), "A2*2");
    EXPECT_EQ(t.cell(3, 2).get_formula_expr(), "A3*2");
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(std::get<double>(**t.cached(row, 2)), 2.0 * row);
}

// C1's rich runs join to "inline", and run 1, the second run, is bold. D1 has no <is> and stays
// empty, but H1's empty <t/> gives text "". xml:space="preserve" keeps the padding. _x000D_
// decodes to CR and _x0001_ to byte 1. The phonetic <rPh> text is left out of the cell text.
TEST(WorktableCellsReader, StrCellsInlineStringsAndEscapes)
{
    loaded_table t;
    ASSERT_EQ(t.load("<row r=\"1\">"
                     "<c r=\"A1\" t=\"str\"><v>plain str</v></c>"
                     "<c r=\"B1\" t=\"inlineStr\"><is><t>inline</t></is></c>"
                     "<c r=\"C1\" t=\"inlineStr\"><is><r><t>in</t></r><r><rPr><b/></rPr><t>line</t></r></is></c>"
                     "<c r=\"D1\" t=\"inlineStr\"></c>"
                     "<c r=\"E1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">  spaced  </t></is></c>"
                     "<c r=\"F1\" t=\"inlineStr\"><is><t>a_x000D_b</t></is></c>"
                     "<c r=\"G1\" t=\"str\"><v>_x0001_</v></c>"
                     "<c r=\"H1\" t=\"inlineStr\"><is><t/></is></c>"
                     "<c r=\"I1\" t=\"inlineStr\"><is><t>日本</t><rPh sb=\"0\" eb=\"1\"><t>にほん</t></rPh></is></c>"
                     "</row>"),
              "");
    EXPECT_EQ(t.cell(1, 1).get_text(), "plain str");
    EXPECT_EQ(t.cell(1, 1).value_type(), cell_value_type::text);
    EXPECT_EQ(t.cell(1, 2).get_text(), "inline");
    ASSERT_NE(t.cell(1, 3).get_rich_text(), nullptr);
    EXPECT_EQ(t.cell(1, 3).get_text(), "inline");
    EXPECT_TRUE(t.cell(1, 3).get_rich_text()->get_run(1)->font.b);
    EXPECT_EQ(t.cell(1, 4).value_type(), cell_value_type::none);
    EXPECT_EQ(t.cell(1, 5).get_text(), "  spaced  ");
    EXPECT_EQ(t.cell(1, 6).get_text(), "a\rb");
    EXPECT_EQ(t.cell(1, 7).get_text(), "\x01");
    EXPECT_EQ(t.cell(1, 8).value_type(), cell_value_type::text);
    EXPECT_EQ(t.cell(1, 8).get_text(), "");
    EXPECT_EQ(t.cell(1, 9).get_text(), "日本");
}

TEST(WorktableCellsReader, UnknownErrorTextsAreTheNearestError)
{
    // Gnumeric caches a formula's text after "#"; other spellings name a code the nearest way.
    struct error_case {
        const char* text;
        error_value_enum value;
        bool warned;
    };
    // Unknown spellings map to #NAME?. Lowercase or space-padded forms of a known error map to
    // that error but still warn. Only the exact spelling #REF! passes silently.
    const error_case cases[] = {
        {"#\"SUM(A1)\"", error_value_enum::name, true}, {"#FOO!", error_value_enum::name, true},
        {"#n/a", error_value_enum::na, true},          {" #DIV/0 ", error_value_enum::div0, true},
        {"#Value!", error_value_enum::value, true},    {"#REF!", error_value_enum::ref, false},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clearing the message first stops a warning from an earlier case from satisfying this
        // case's check.
        xq::runtime_message::get().add_msg("");
        loaded_table t;
        ASSERT_EQ(t.load(std::string("<row r=\"1\"><c r=\"B1\" t=\"e\"><v>") + c.text + "</v></c>"
                         "<c r=\"C1\" t=\"e\"><f>X()</f><v>" + c.text + "</v></c></row>"),
                  "");
        EXPECT_EQ(t.cell(1, 2).get_error(), c.value);
        const auto cached = t.cached(1, 3);
        ASSERT_TRUE(cached && *cached);
        EXPECT_EQ(std::get<formula_error>(**cached).get_err_value(), c.value);
        // B1 and C1 carry the same text, and C1 is read second, so the warning expected last names
        // the formula cell at (1, 3).
        if (c.warned)
            EXPECT_EQ(last_message(), std::string("Cell(1, 3) error text \"") + c.text + "\" unknown: stored as " +
                                          std::string(xq::mta::cell_t::get_error_string(c.value)));
        else
            EXPECT_EQ(last_message(), "");
    }
}

TEST(WorktableCellsReader, BlanksAndLineEnds)
{
    // Blanks alone are a text's value and no other type's; a CR LF written raw is a line feed.
    loaded_table t;
    ASSERT_EQ(t.load("<row r=\"1\"><c r=\"A1\"><v> </v></c><c r=\"B1\" t=\"b\"><v> </v></c>"
                     "<c r=\"C1\" t=\"e\"><v>\r\n</v></c><c r=\"D1\" t=\"s\"><v> </v></c>"
                     "<c r=\"E1\" t=\"inlineStr\"><is><t>   </t></is></c><c r=\"F1\" t=\"str\"><f>A1</f><v>  </v></c>"
                     "<c r=\"G1\" t=\"inlineStr\"><is><t>a\r\nb\rc_x000D_</t></is></c>"
                     "<c r=\"H1\"><f> </f><v>2</v></c></row>"),
              "");
    // A blank <v> is empty for a plain number, a boolean, an error and a shared-string index
    // alike, and none of them is a load error.
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(t.cell(1, col).value_type(), cell_value_type::none) << col;
    EXPECT_EQ(t.cell(1, 5).get_text(), "   ");
    ASSERT_TRUE(t.cached(1, 6) && *t.cached(1, 6));
    EXPECT_EQ(std::get<std::string>(**t.cached(1, 6)), "  ");
    // A lone raw CR also becomes LF, while the escaped _x000D_ stays CR.
    EXPECT_EQ(t.cell(1, 7).get_text(), "a\nb\nc\r");
    // H1's formula of only a blank gives an empty expression, and the load still succeeds.
    EXPECT_EQ(t.cell(1, 8).get_formula_expr(), "");
}

TEST(WorktableCellsReader, OnlyTheUnprefixedRTAndSAttributesDescribeACell)
{
    // A longer name or a prefixed one is no type, style or position; r counts wherever it stands.
    loaded_table t;
    t.cell_formats(2);
    ASSERT_EQ(t.load("<row r=\"1\"><c t=\"b\" s=\"1\" r=\"B1\"><v>1</v></c>"
                     "<c r=\"C1\" ts=\"s\" xmlns:q=\"urn:q\" q:t=\"e\" q:r=\"Z1\" ss=\"9\"><v>7</v></c></row>"),
              "");
    EXPECT_EQ(t.cell(1, 2).value_type(), cell_value_type::boolean);
    EXPECT_EQ(t.cell(1, 2).style_id(), 1);
    // ts, ss and the prefixed q:t have no effect, so C1 is a plain int32 with style 0. q:r="Z1"
    // does not move it, which is why column 26 stays empty. B1's r placed after t and s still puts
    // it in column B.
    EXPECT_EQ(t.cell(1, 3).value_type(), cell_value_type::int32);
    EXPECT_EQ(t.cell(1, 3).style_id(), 0);
    EXPECT_EQ(t.cell(1, 26).value_type(), cell_value_type::none);
}

TEST(WorktableCellsReader, RowAttributes)
{
    loaded_table t;
    t.cell_formats(3);
    ASSERT_EQ(t.load("<row r=\"1\" ht=\"30\"><c r=\"A1\"><v>1</v></c></row>"
                     "<row r=\"2\" ht=\"30\" customHeight=\"1\" hidden=\"0\"/>"
                     "<row r=\"3\" hidden=\"1\" outlineLevel=\"2\"/>"
                     "<row r=\"4\" s=\"2\" customFormat=\"1\" thickTop=\"true\"/>"
                     "<row r=\"5\" collapsed=\"1\" outlineLevel=\"1\"/><row r=\"6\" collapsed=\"1\"/>"),
              "");
    using attr = xq::mta::detail::row_attr_t;
    // A height without customHeight is the row's height all the same.
    EXPECT_EQ(t.table->get_custom_row_height(1, 1, xq::mta::height_unit_enum::points), 30.0);
    // A bare ht sets height_read without custom_height. With customHeight="1" the row has a custom
    // height and no height_read mark.
    EXPECT_TRUE(t.table->get_row_attr_(1).has(attr::height_read));
    EXPECT_FALSE(t.table->get_row_attr_(1).has(attr::custom_height));
    EXPECT_EQ(t.table->get_custom_row_height(2, 2, xq::mta::height_unit_enum::points), 30.0);
    EXPECT_FALSE(t.table->get_row_attr_(2).has(attr::height_read));
    EXPECT_FALSE(t.table->row_hidden(2));
    EXPECT_TRUE(t.table->row_hidden(3));
    EXPECT_EQ(t.table->row_outline_level(3), 2);
    // The collapsed mark whatever the attribute order, also on a summary row without a level.
    EXPECT_TRUE(t.table->row_collapsed(5));
    EXPECT_EQ(t.table->row_outline_level(5), 1);
    EXPECT_TRUE(t.table->row_collapsed(6));
    // Row 4's s="2" is within the three formats made above. thickTop accepts the word "true" as
    // well as 1.
    const attr fourth = t.table->get_row_attr_(4);
    EXPECT_EQ(fourth.style_id(), 2);
    EXPECT_TRUE(fourth.has(attr::custom_format));
    EXPECT_TRUE(fourth.has(attr::thick_top));
    // Attributes without cells make no cell.
    EXPECT_EQ(t.cell(4, 1).value_type(), cell_value_type::none);
}

TEST(WorktableCellsReader, SheetLevelElementsAreReadAndSettingsLeftToTheWorksheetReader)
{
    loaded_table t;
    xq::assign_for_worktable reader(*t.table);
    std::vector<std::string> left;
    // Every node the reader answers with leave is recorded by name, and opening and closing tags
    // are each recorded once. sheetPr, cols, sheetData and mergeCells are missing from the
    // expected list, because this reader takes them. The callback gives erase to the parser in
    // place of leave.
    readers_test::parse(readers_test::sheet("<sheetPr/><sheetViews><sheetView/></sheetViews><cols><col min=\"1\" "
                                            "max=\"1\"/></cols><sheetData/><mergeCells><mergeCell ref=\"A1:B1\"/>"
                                            "</mergeCells><pageMargins left=\"1\"/>"),
                        [&](const readers_test::xml_node_t* node) {
                            const auto status = reader.assign_node(node);
                            if (status == xq::xml::sxml::leave && node->name)
                                left.push_back(node->name);
                            return status == xq::xml::sxml::leave ? xq::xml::sxml::erase : status;
                        });
    EXPECT_EQ(left, (std::vector<std::string>{"worksheet", "sheetViews", "sheetView", "sheetViews", "pageMargins",
                                              "worksheet"}));
    EXPECT_EQ(t.table->get_merge_cell_manager().merge_count(), 1u);
}

TEST(WorktableCellsReader, ElementsAfterTheCellsReachTheSheetLevelReaders)
{
    // Past the end of a sheetData with rows, names like a cell's are no cells.
    loaded_table t;
    xq::assign_for_worktable reader(*t.table);
    readers_test::parse(readers_test::sheet("<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"
                                            "<mergeCells><mergeCell ref=\"A1:B1\"/></mergeCells>"
                                            "<extLst><row r=\"2\"><c r=\"A2\"><v>2</v></c></row></extLst>"),
                        [&](const readers_test::xml_node_t* node) {
                            const auto status = reader.assign_node(node);
                            return status == xq::xml::sxml::leave ? xq::xml::sxml::erase : status;
                        });
    // end_of_part is called once the whole part has been parsed, before any cell is checked.
    reader.end_of_part();
    EXPECT_EQ(t.table->get_merge_cell_manager().merge_count(), 1u);
    EXPECT_EQ(t.cell(1, 1).value_type(), cell_value_type::int32);
    // The <row> inside extLst comes after sheetData has closed, so it does not become cell A2.
    EXPECT_EQ(t.cell(2, 1).value_type(), cell_value_type::none);
}

} // namespace

namespace {

// Relative references move by the row and column offsets, and $-anchored parts stay. Quoted text,
// quoted sheet names, function names, defined names, exponents, tokens such as ABC1D and bracketed
// structured references are left as they are, even with an escaped bracket inside. A whole-column
// or whole-row range also moves. A reference pushed off the grid becomes #REF!: XFD1 one column
// right, or A1 one row up.
TEST(SharedFormulaText, RelativePartsMoveAndTheRestStays)
{
    struct shift_case {
        const char* master;
        int rows;
        int columns;
        const char* moved;
    };
    const shift_case cases[] = {
        {"A1*2", 1, 0, "A2*2"},
        {"SUM($A$1:B2)+$C3+D$4", 2, 1, "SUM($A$1:C4)+$C5+E$4"},
        {"Sheet2!B1&\"A1\"&'My A1'!C1", 1, 1, "Sheet2!C2&\"A1\"&'My A1'!D2"},
        {"SUM(A:B)+SUM(1:2)+SUM($A:A)", 3, 2, "SUM(C:D)+SUM(4:5)+SUM($A:C)"},
        {"LOG10(A1)+Rate+TRUE+1.5E+3+ABC1D", 1, 0, "LOG10(A2)+Rate+TRUE+1.5E+3+ABC1D"},
        {"Sales[[#This Row],[Q1]]*A1", 1, 0, "Sales[[#This Row],[Q1]]*A2"},
        {"Tb[a']B1]*A1", 1, 0, "Tb[a']B1]*A2"},
        {"A1+XFD1", 0, 1, "B1+#REF!"},
        {"A1", -1, 0, "#REF!"},
    };
    for (const shift_case& c : cases)
        EXPECT_EQ(xq::shift_formula_text(c.master, c.rows, c.columns), c.moved) << c.master;
}

} // namespace

namespace {

TEST(WorktableCellsReader, ALightLoadTakesNoRowNoReferenceReaches)
{
    // A bare part tree has no document to answer for the table, so no reference reaches a row.
    loaded_table t;
    // The light-load mode must be set before load, since it decides what the reader stores.
    t.table->part_().set_full_load(false);
    ASSERT_EQ(t.load("<row r=\"1\" hidden=\"1\"><c r=\"A1\"><f>B1</f><v>3</v></c><c r=\"B1\" t=\"inlineStr\">"
                     "<is><t>x</t></is></c></row>"),
              "");
    EXPECT_EQ(t.cell(1, 1).value_type(), xq::mta::cell_value_type::none);
    EXPECT_EQ(t.cell(1, 2).value_type(), xq::mta::cell_value_type::none);
    EXPECT_FALSE(t.table->row_hidden(1));
}

} // namespace
