/*
 * Loads crafted packages from the test data directory and checks the cells the loader gives, or
 * the message a refused load throws. `loaded_fixture` loads one package and keeps the first
 * worktable it finds under a worksheet part, and its helpers read a cell's text or value by row
 * and column. `refusal` catches the `general_error` of a load and keeps only its own words. The
 * tests cover a control package, refusals that name a cell, out-of-range styles, numbers past the
 * double range, string forms, shared formulas and long texts.
 */
#include "document/document_support.h"

#include <string>
#include <variant>

#include "common/include/runtime_message.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/part.h"

using document_test::error_of;
using document_test::managed_document;

namespace {

using namespace document_test::kinds;

std::string fixture(const char* name)
{
    return std::string(XQ_TEST_DATA_DIR) + "/" + name;
}

// The first worksheet's cells of a loaded crafted package.
struct loaded_fixture {
    managed_document doc;
    const xq::worktable_t* table = nullptr;

    explicit loaded_fixture(const char* name)
    {
        doc.load(fixture(name).c_str(), false);
        // Walks every worksheet part's children; the `!table` check keeps the first worktable
        // seen, so `table` stays null when no worksheet has one, which the `EXPECT_NE` below
        // reports.
        for (const auto& sheet : doc.get_workbook_part()->get_child_parts())
            if (sheet->get_kind() == worksheet_kind)
                for (const auto& child : sheet->get_child_parts())
                    if (child->get_kind() == worktable_kind && !table)
                        table = static_cast<const xq::worktable_t*>(child->get_component());
        EXPECT_NE(table, nullptr) << name;
    }
    xq::mta::cell_t cell(int row, int col) const { return table->get_cell(row, col); }
    std::string text(int row, int col) const { return std::string(cell(row, col).get_text()); }
    xq::mta::cell_value_t value(int row, int col) const { return cell(row, col).value().value(); }
};

// The message a refused load ends with, without the parser's place in the part.
std::string refusal(const char* name)
{
    managed_document doc;
    const std::string message = error_of<xq::general_error>([&] { doc.load(fixture(name).c_str(), false); });
    // Keeps the text after the first "): ", or the whole message when there is none, then cuts
    // everything from " ---at: " on. For example, "p(q): Cell(1, 1) data error ---at: r" gives
    // "Cell(1, 1) data error".
    const auto start = message.find("): ");
    const std::string own = start == std::string::npos ? message : message.substr(start + 3);
    return own.substr(0, own.find(" ---at: "));
}

TEST(HostileCells, ControlPackage)
{
    // The entries outside the package are never read: the cells are the control's.
    for (const char* name : {"control-minimal.xlsx", "zip-path-dotdot.xlsx"}) {
        SCOPED_TRACE(name);
        loaded_fixture f(name);
        EXPECT_EQ(f.text(1, 1), "hello");
        EXPECT_EQ(f.value(1, 2), xq::mta::cell_value_t{42});
        EXPECT_EQ(f.text(2, 1), "inline");
        EXPECT_EQ(f.value(2, 2), xq::mta::cell_value_t{45322});
        EXPECT_EQ(f.cell(2, 2).get_style().get_numfmt_id(), 14);
    }
}

TEST(HostileCells, RefusedCellsNameTheirPlace)
{
    EXPECT_EQ(refusal("sst-index-past-end.xlsx"), "Cell(1, 1) data error");
    // The message carries the row as it was read, 1048577, so the refusal names the cell even
    // though it lies past the last row.
    EXPECT_EQ(refusal("cell-ref-A1048577.xlsx"), "Cell(1048577, 1) data error");
}

TEST(HostileCells, StylesPastTheFormatsFallBack)
{
    loaded_fixture f("styles-cell-s-past-end.xlsx");
    EXPECT_EQ(f.text(1, 1), "hello");
    EXPECT_EQ(f.value(1, 2), xq::mta::cell_value_t{42});
    EXPECT_EQ(f.cell(1, 1).style_id(), 0);
    EXPECT_EQ(f.cell(1, 2).style_id(), 0);
    EXPECT_EQ(xq::runtime_message::get().last_message(), "Cell(1, 1) style out of range: format 0 used");
}

TEST(HostileCells, NumbersPastTheDoubleRangeAreNumErrors)
{
    loaded_fixture f("num-1e400.xlsx");
    EXPECT_EQ(f.cell(1, 1).get_error(), xq::mta::error_value_enum::num);
    EXPECT_EQ(f.cell(2, 1).get_error(), xq::mta::error_value_enum::num);
    EXPECT_EQ(f.text(1, 2), "hello");
}

TEST(HostileCells, StringForms)
{
    loaded_fixture f("valid-string-forms.xlsx");
    // Row n of column 1 must read `texts[n - 1]`; rows 9 to 12 hold the forms that are not plain
    // text, checked below.
    const char* texts[] = {"a\rb", "_x0041_", "bold tail", "東京", "  spaced  ", "inline", "plain str", "\x01"};
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(f.text(row, 1), texts[row - 1]) << row;
    EXPECT_NE(f.cell(3, 1).get_rich_text(), nullptr);
    EXPECT_EQ(f.cell(9, 1).get_error(), xq::mta::error_value_enum::na);
    EXPECT_EQ(f.value(10, 1), xq::mta::cell_value_t{true});
    // Row 11 is a text cell whose text is empty, while row 12 has no value at all; the two value
    // types keep these cases apart.
    EXPECT_EQ(f.cell(11, 1).value_type(), xq::mta::cell_value_type::text);
    EXPECT_EQ(f.text(11, 1), "");
    EXPECT_EQ(f.cell(12, 1).value_type(), xq::mta::cell_value_type::none);
}

TEST(HostileCells, SharedFormula)
{
    loaded_fixture f("valid-shared-formula.xlsx");
    const char* texts[] = {"A1*2", "A2*2", "A3*2"};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(f.cell(row, 2).get_formula_expr(), texts[row - 1]);
        // The computed value is checked on the formula cell itself: row 3 must show "A3*2" and
        // compute 6.0, which is 2.0 * row.
        const xq::mta::formula::formula_cell* formula = f.table->get_formula_cell__(row, 2);
        ASSERT_NE(formula, nullptr);
        EXPECT_EQ(std::get<double>(formula->get_formula_value().value()), 2.0 * row);
    }
}

TEST(HostileCells, LongTexts)
{
    loaded_fixture f("long-text-40000.xlsx");
    std::string expected;
    // 4000 repeats of ten digits make the 40000-character text that both rows must give back
    // whole.
    for (int i = 0; i < 4000; ++i)
        expected += "0123456789";
    EXPECT_EQ(f.text(1, 1), expected);
    EXPECT_EQ(f.text(2, 1), expected);
}

} // namespace
