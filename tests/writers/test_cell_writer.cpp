/*
 * Checks how cells, rows and columns appear in a saved worksheet. Each test fills a book through
 * the worktable API, saves it into a scratch directory and compares the sheet markup with the
 * exact expected text. The tests cover number formatting, booleans and errors, cached formula
 * results, shared formula groups, row attributes, outline levels and column widths. `sheet_data`
 * returns only the sheet body, while the outline and column tests read the whole worksheet part,
 * because the attributes they check lie outside `sheetData`.
 */
#include "writers/writers_support.h"

#include <cmath>

#include "common/include/a1.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/cell/imported_row_cells.h"
#include "mta/table/table/column_container.h"

using writers_test::book;
using writers_test::saved_package;
using zip_test::scratch_dir;

namespace {

// Each call saves into its own fresh scratch directory, so one book can be saved several times
// within a test.
std::string sheet_data(book& doc)
{
    scratch_dir dir;
    return saved_package(doc.save_to(dir)).sheet_body();
}

} // namespace

TEST(CellWriter, NumbersAreWrittenShortestAndReadBackExactly)
{
    // Each case pairs a double with the text expected for it. For example, 0.1+0.2 needs seventeen
    // significant digits, while 1.0/3.0 needs sixteen.
    const struct {
        double value;
        std::string_view text;
    } cases[] = {
        {1.5, "1.5"},
        {1e-7, "1e-07"},
        {0.12345678, "0.12345678"},
        {3000000000.0, "3000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e20, "1e+20"},
        {-2.5, "-2.5"},
    };
    book numbers;
    std::string expected = "<sheetData>";
    // The init-statement keeps `row` scoped to the loop, so the cases fill rows 1 to 8 of column
    // A.
    for (int row = 1; const auto& c : cases) {
        ASSERT_TRUE(numbers.table().set_value(row, 1, c.value, false));
        expected += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
                    std::string(c.text) + "</v></c></row>";
        // Checks the expectation itself: parsing the expected text must give back exactly the same
        // double.
        EXPECT_EQ(std::strtod(std::string(c.text).c_str(), nullptr), c.value);
        ++row;
    }
    EXPECT_EQ(sheet_data(numbers), expected + "</sheetData>");
    book doc;
    ASSERT_TRUE(doc.table().set_value(2, 2, 1.5, false));
    // Integer values, including one beyond the int32 range, are written without a decimal point.
    ASSERT_TRUE(doc.table().set_value(2, 3, std::int64_t{3000000000}, false));
    ASSERT_TRUE(doc.table().set_value(2, 4, std::int32_t{-7}, false));
    EXPECT_EQ(sheet_data(doc), R"(<sheetData><row r="2"><c r="B2"><v>1.5</v></c><c r="C2"><v>3000000000</v></c>)"
                               R"(<c r="D2"><v>-7</v></c></row></sheetData>)");
}

// Whole numbers among fractions share the fractions' storage, packed or double; their text stays whole.
TEST(CellWriter, MixedWholeAndFractionalNumbersKeepTheirText)
{
    book doc;
    ASSERT_TRUE(doc.table().set_value(1, 1, 12.5, false));
    ASSERT_TRUE(doc.table().set_value(2, 1, std::int32_t{30}, false));
    ASSERT_TRUE(doc.table().set_value(3, 1, std::int32_t{2147483647}, false));
    ASSERT_TRUE(doc.table().set_value(4, 1, std::int32_t{-2147483648}, false));
    ASSERT_TRUE(doc.table().set_value(5, 1, 0.25, false));
    // Packed decimals, then doubles from the first whole number too wide to pack, then empty rows.
    EXPECT_EQ(doc.table().columns().get_column(1)->cells().block_size(), 3u);
    // Integers at both int32 extremes come back with neither a fraction nor an exponent.
    EXPECT_EQ(sheet_data(doc), R"(<sheetData><row r="1"><c r="A1"><v>12.5</v></c></row><row r="2"><c r="A2"><v>30</v></c></row>)"
                               R"(<row r="3"><c r="A3"><v>2147483647</v></c></row>)"
                               R"(<row r="4"><c r="A4"><v>-2147483648</v></c></row>)"
                               R"(<row r="5"><c r="A5"><v>0.25</v></c></row></sheetData>)");
}

TEST(CellWriter, BooleansErrorsStylesAndEmptyCells)
{
    book doc;
    xq::worktable_t& table = doc.table();
    // `cells().set` takes a zero-based row, so index 0 lands in row 1, as A1 in the expected text
    // shows.
    table.create_column_if_not_exists(1).cells().set(0, true);
    table.create_column_if_not_exists(2).cells().set(0, xq::mta::error_value_enum::na);
    // A styled cell without a value is written; an unstyled empty cell beside it is not.
    table.create_column_if_not_exists(3).set_style_id(3, 5);
    table.create_column_if_not_exists(4);
    // Booleans are written with t="b" and 1; errors are written with t="e" and their display text.
    EXPECT_EQ(sheet_data(doc), R"(<sheetData><row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="e"><v>#N/A</v></c></row>)"
                               R"(<row r="3"><c r="C3" s="5"/></row></sheetData>)");
}

TEST(CellWriter, FormulasCarryTheirCachedResults)
{
    using result = xq::mta::formula::formula_result_t;
    // Each cached result type picks a `t` attribute: none for numbers, str for text, b for
    // booleans and e for errors. With no cached value the `v` element is left out.
    const struct {
        std::optional<result> cached;
        std::string_view cell;
    } cases[] = {
        {std::nullopt, R"(<c r="A3"><f>SUM(A1:A2)</f></c>)"},
        {result{3.0}, R"(<c r="A3"><f>SUM(A1:A2)</f><v>3</v></c>)"},
        {result{std::string("a<b")}, R"(<c r="A3" t="str"><f>SUM(A1:A2)</f><v>a&lt;b</v></c>)"},
        {result{true}, R"(<c r="A3" t="b"><f>SUM(A1:A2)</f><v>1</v></c>)"},
        {result{xq::mta::formula::formula_error(xq::mta::error_value_enum::div0)},
         R"(<c r="A3" t="e"><f>SUM(A1:A2)</f><v>#DIV/0!</v></c>)"},
    };
    for (const auto& c : cases) {
        // A fresh book for each case keeps one case's cached result from carrying into the next.
        book doc;
        // The leading = of the input is not part of the written `f` element.
        ASSERT_TRUE(doc.table().set_formula(3, 1, "=SUM(A1:A2)"));
        // Replaces the cached result of the formula cell that `set_formula` just created with the
        // case's value.
        doc.table().get_formula_cell__(3, 1)->set_formula_value(c.cached);
        EXPECT_EQ(sheet_data(doc), "<sheetData><row r=\"3\">" + std::string(c.cell) + "</row></sheetData>");
    }
}

TEST(CellWriter, LoadedSharedFormulaGroupIsSavedValid)
{
    namespace formula = xq::mta::formula;
    book doc;
    // Builds one row the way a loader hands it over: a master holding the text and the range
    // A1:C1, and two followers sharing si 0 with empty text.
    xq::mta::imported_row_cells row;
    row.row = 1;
    formula::formula_prop_t master;
    master.t = formula::formula_type_enum::shared;
    master.si = 0;
    xq::string_to_range("A1:C1", master.ref);
    formula::formula_prop_t follower;
    follower.t = formula::formula_type_enum::shared;
    follower.si = 0;
    row.cells.push_back({1, 1, xq::mta::cell_value_type::formula, 0, xq::mta::cell_value_t{2.0}, master, "B5*2"});
    row.cells.push_back({1, 2, xq::mta::cell_value_type::formula, 0, xq::mta::cell_value_t{4.0}, follower, ""});
    row.cells.push_back({1, 3, xq::mta::cell_value_type::formula, 0, std::nullopt, follower, ""});
    row.value_index = {0, 1, 2};
    doc.table().add_cells_raw__(row);
    // Only the master writes `ref` and the formula text. Followers write `t` and `si` alone, and
    // C1, which has no cached value, writes no `v`.
    EXPECT_EQ(sheet_data(doc), R"(<sheetData><row r="1"><c r="A1"><f t="shared" ref="A1:C1" si="0">B5*2</f><v>2</v></c>)"
                               R"(<c r="B1"><f t="shared" si="0"/><v>4</v></c><c r="C1"><f t="shared" si="0"/></c>)"
                               R"(</row></sheetData>)");
    // Without its master a follower keeps its value and no formula that points nowhere.
    ASSERT_TRUE(doc.table().set_value(1, 1, 9.0, false));
    // Overwriting A1 removes the master, so B1 keeps its 4 and C1 becomes an empty cell element.
    EXPECT_EQ(sheet_data(doc), R"(<sheetData><row r="1"><c r="A1"><v>9</v></c><c r="B1"><v>4</v></c>)"
                               R"(<c r="C1"></c></row></sheetData>)");
}

TEST(RowWriter, AttributesHeightsAndRowsWithoutCells)
{
    using row_attr = xq::mta::detail::row_attr_t;
    book doc;
    xq::worktable_t& table = doc.table();
    table.set_row_hidden(5, true);
    // A height given in points comes back exactly, 12.75.
    table.set_custom_row_height(6, 6, 12.75, xq::mta::height_unit_enum::points);
    row_attr bare;
    bare.set(row_attr::custom_height, true);
    // Row 7 has only the custom-height flag and no height of its own, and it is written with ht
    // 15.
    table.set_row_attr_(7, 7, bare);
    row_attr full;
    // A style id also brings customFormat="1" into the written row.
    full.set_style_id(3);
    full.set(row_attr::custom_height, true);
    full.set(row_attr::thick_bottom, true);
    full.set(row_attr::thick_top, true);
    full.set(row_attr::hidden, true);
    full.set(row_attr::phonetic, true);
    table.set_row_attr_(9, 9, full);
    table.set_custom_row_height(9, 9, 15, xq::mta::height_unit_enum::points);
    ASSERT_TRUE(table.set_value(9, 1, 1.0, false));
    const std::string xml = sheet_data(doc);
    EXPECT_NE(xml.find(R"(<row r="5" hidden="1"></row>)"), std::string::npos) << xml;
    // Attributes come out in a fixed order, with `customHeight` and `ht` ahead of `r`.
    EXPECT_NE(xml.find(R"(<row customHeight="1" ht="12.75" r="6"></row>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<row customHeight="1" ht="15" r="7"></row>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<row s="3" customFormat="1" customHeight="1" ht="15" r="9" thickBot="1" thickTop="1" hidden="1" ph="1">)"),
              std::string::npos)
        << xml;
    // Rows are written in ascending order.
    EXPECT_LT(xml.find("r=\"5\""), xml.find("r=\"6\""));
}

// A collapsed group shows as spreadsheet programs draw one: detail rows hidden at their level,
// the summary row marked collapsed, the deepest levels in the sheet format.
TEST(RowWriter, CollapsedGroupsHideTheirRowsAndMarkTheSummaryRow)
{
    book doc;
    xq::worktable_t& table = doc.table();
    ASSERT_TRUE(table.set_value(3, 1, 1.0, false));
    ASSERT_TRUE(table.group_rows(2, 4, true));
    // Row 3 lies in both groups, so its level is 2. The collapsed outer group hides rows 2 to 4,
    // the nested row too, and marks row 5, the row after the group, as collapsed.
    ASSERT_TRUE(table.group_rows(3, 3, false));
    ASSERT_TRUE(table.group_cols(2, 2, false));
    scratch_dir dir;
    const std::string xml = saved_package(doc.save_to(dir)).text("xl/worksheets/sheet1.xml");
    // `outlineLevelRow` and `outlineLevelCol` record the deepest row and column levels, here 2 and
    // 1.
    EXPECT_NE(xml.find(R"(<sheetFormatPr defaultRowHeight="15" outlineLevelRow="2" outlineLevelCol="1"/>)"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find(R"(<row r="2" hidden="1" outlineLevel="1"></row>)"
                       R"(<row r="3" hidden="1" outlineLevel="2"><c r="A3"><v>1</v></c></row>)"
                       R"(<row r="4" hidden="1" outlineLevel="1"></row><row r="5" collapsed="1"></row>)"),
              std::string::npos)
        << xml;

    book plain;
    // Saved under a second name in the same directory. A sheet without groups writes no outline
    // level anywhere.
    EXPECT_EQ(saved_package(plain.save_to(dir, "plain.xlsx")).text("xl/worksheets/sheet1.xml").find("outlineLevel"),
              std::string::npos);
}

TEST(ColumnWriter, WidthsHiddenColumnsAndNewSheets)
{
    {
        book doc;
        scratch_dir dir;
        // A new sheet with no column settings writes no `cols` element.
        EXPECT_EQ(saved_package(doc.save_to(dir)).text("xl/worksheets/sheet1.xml").find("<cols>"), std::string::npos);
    }
    book doc;
    xq::worktable_t& table = doc.table();
    // One inch comes out as width 12.000000 with `customWidth`.
    table.set_custom_col_width(2, 2, 1.0, xq::mta::width_unit_enum::inches);
    table.set_col_hidden(4, true);
    scratch_dir dir;
    const std::string xml = saved_package(doc.save_to(dir)).text("xl/worksheets/sheet1.xml");
    char default_width[32];
    // A hidden column carries the sheet's default width, formatted with %f to match the writer's
    // six decimals.
    std::snprintf(default_width, sizeof default_width, "%f",
                  table.get_default_col_width(xq::mta::width_unit_enum::characters));
    const std::string expected = R"(<cols><col min="2" max="2" width="12.000000" customWidth="1"/>)"
                                 R"(<col min="4" max="4" width=")" +
                                 std::string(default_width) + R"(" hidden="1"/></cols><sheetData>)";
    EXPECT_NE(xml.find(expected), std::string::npos) << xml;
}

// Columns grouped after loading or on a new sheet have no attribute of their own: the outline
// alone must bring them into the file, beside a column whose width is set.
TEST(ColumnWriter, ColumnsGroupedThroughTheOutline)
{
    book doc;
    xq::worktable_t& table = doc.table();
    table.group_cols(3, 4, false);
    // Collapsed: the detail column hidden, the summary column right of it marked.
    table.group_cols(6, 6, true);
    scratch_dir dir;
    std::string xml = saved_package(doc.save_to(dir)).text("xl/worksheets/sheet1.xml");
    char default_width[32];
    std::snprintf(default_width, sizeof default_width, "%f",
                  table.get_default_col_width(xq::mta::width_unit_enum::characters));
    const std::string width = std::string(R"(" width=")") + default_width;
    // Columns 3 and 4 share one `col` range. The collapsed group's summary column 7 gets its own
    // entry, marked collapsed but with no level.
    EXPECT_NE(xml.find(R"(<cols><col min="3" max="4)" + width + R"(" outlineLevel="1"/><col min="6" max="6)" + width +
                       R"(" hidden="1" outlineLevel="1"/><col min="7" max="7)" + width + R"(" collapsed="1"/></cols>)"),
              std::string::npos)
        << xml;

    // Giving column 4 a width splits the 3 to 4 range in two, and each part keeps outline level 1.
    table.set_custom_col_width(4, 4, 1.0, xq::mta::width_unit_enum::inches);
    scratch_dir again;
    xml = saved_package(doc.save_to(again)).text("xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find(R"(<col min="3" max="3)" + width + R"(" outlineLevel="1"/>)"
                       R"(<col min="4" max="4" width="12.000000" customWidth="1" outlineLevel="1"/>)"),
              std::string::npos)
        << xml;
}
