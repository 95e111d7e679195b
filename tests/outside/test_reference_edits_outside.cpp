#include "outside/outside_tools.h"

#include <deque>
#include <memory>
#include <string>

#include "api/api_support.h"
#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "common/zip_test_support.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "support/picture_bytes.h"
#include "support/sheet_model.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// A filter over the columns from first that lets every number pass: each column's criterion
// "at least" a value of its own (0, -1, -2, ...), so that the check tells the columns apart,
// and a sort by the last of them.
std::unique_ptr<xq::mta::auto_filter_t> filter_over(const xq::range_t& range)
{
    auto filter = std::make_unique<xq::mta::auto_filter_t>();
    filter->ref = range;
    for (int32_t id = 0; id <= range.last.col - range.first.col; ++id) {
        xq::mta::filter_column_t& column = filter->columns.emplace_back();
        column.colId = id;
        column.customFilters = std::make_unique<xq::mta::custom_filters_t>();
        column.customFilters->filters.push_back({5, std::to_string(-id)}); // greaterThanOrEqual
    }
    filter->sortState = std::make_unique<xq::mta::sort_state_t>();
    filter->sortState->ref = xq::range_t(range.first.row + 1, range.first.col, range.last.row, range.last.col);
    filter->sortState->conditions.emplace_back().ref =
        xq::range_t(range.first.row + 1, range.last.col, range.last.row, range.last.col);
    return filter;
}

struct validation_made {
    int32_t type;
    xq::range_t range;
    std::string formula1;
    std::string formula2;
};

// A validation, and a conditional format whose one rule is the expression rule.
void add_checks(xq::worktable_data& features, const validation_made& made, const xq::range_t& formatted,
                const std::string& rule_formula)
{
    xq::data_validation validation;
    validation.type = made.type;
    validation.sqref = {made.range};
    validation.formula1 = made.formula1;
    validation.formula2 = made.formula2;
    features.validations.emplace().validations.push_back(validation);
    xq::conditional_format format;
    format.sqref = {formatted};
    xq::cf_rule& rule = format.rules.emplace_back();
    rule.type = 10; // expression
    rule.priority = 1;
    rule.formulas = {rule_formula};
    features.conditional_formats.push_back(format);
}

// An openpyxl-written workbook with names, print titles, comments and links on sheet Main, and
// beside them numbers in D1:F5 with formulas, a name, a validation, a conditional format, a
// link, a picture, an auto filter and page breaks over them, a frozen pane and a selection, and
// a table with its own filter and column formulas at D20:F23; saved as edits-before.xlsx, then with two rows inserted above everything and
// column E deleted through it all as edits-after.xlsx. check_reference_edits.py holds what
// other applications must read in both.
std::pair<std::filesystem::path, std::filesystem::path> write_edits(const scratch_dir& dir)
{
    // openpyxl keeps only pictures that Pillow reads: Pillow makes the picture where it can.
    const auto made = run_check("check_pictures.py", {"make", dir.path.string()});
    const std::string png = made.status == 0 ? (dir.path / "picture.png").string()
                                             : picture_test::write_file("edits.png", picture_test::png(4, 4));
    xq_document* doc = doc_load(XQ_OUTSIDE_SCRIPTS "/../document/data/opx-names-links-comments.xlsx");
    EXPECT_NE(doc, nullptr) << api_test::last_message();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* main = wb_get_sheet(wb, 0);
    xq_worksheet* other = wb_get_sheet(wb, 1);
    for (int row = 1; row <= 5; ++row)
        for (int col = 4; col <= 6; ++col)
            EXPECT_TRUE(ws_set_num(main, row, col, row * (col == 4 ? 1 : col == 5 ? 10 : 100)));
    EXPECT_TRUE(ws_set_num(other, 1, 2, 7));
    EXPECT_EQ(wb_set_defined_name(wb, "Total", "Main!$F$1:$F$5", nullptr), 1) << api_test::last_message();
    const char* formulas[] = {"D1+F1",       "SUM(D1:D5)", "SUM(D1:F5)", "E1*2",
                              "Other!B1*2",  "SUM(Total)", "$D$5*F$2",   "SUM(F:F)"};
    for (int row = 1; row <= 8; ++row)
        EXPECT_TRUE(ws_set_formula(main, row, 8, formulas[row - 1])) << formulas[row - 1] << api_test::last_message();
    EXPECT_TRUE(ws_set_formula(other, 2, 2, "Main!F3+Main!D1"));
    EXPECT_EQ(ws_add_hyperlink(main, "Other!B1", 3, 4, 3, 4), 1);
    EXPECT_GT(ws_add_cell_image(main, png.c_str(), 2, 6, 3, 7), 0) << api_test::last_message();
    EXPECT_EQ(ws_set_row_break(main, 4, 1), 1);
    EXPECT_EQ(ws_set_col_break(main, 6, 1), 1);
    EXPECT_NE(ws_add_tabledef(main, "Sales", 20, 4, 23, 6), nullptr) << api_test::last_message();
    for (int row = 21; row <= 23; ++row)
        for (int col = 4; col <= 6; ++col)
            EXPECT_TRUE(ws_set_num(main, row, col, row * col));

    xq::worktable_t& table = worktable(main);
    add_checks(table.data(), {7 /* whole */, xq::range_t(1, 4, 5, 4), "0", "$F$5"}, xq::range_t(1, 6, 5, 6), "F1>250");
    table.data().autoFilter = filter_over(xq::range_t(1, 4, 5, 6));
    if (xq::mta::tabledef_t* sales = table.get_tabledef_manager().get_tabledef("Sales")) {
        sales->set_auto_filter(filter_over(xq::range_t(20, 4, 23, 6)));
        std::deque<xq::mta::tabledef_column_t> columns;
        for (std::size_t i = 0; i < sales->get_column_num(); ++i)
            columns.push_back(sales->get_column(i));
        columns[2].calculated_formula = "$D$5*2";
        columns[2].totalsRowFunction = xq::mta::totals_row_func_enum::custom;
        columns[2].totals_formula = "SUM($F$1:$F$5)";
        sales->set_columns(columns);
    }
    // Frozen above row 2, the view scrolled to F2, F3:F5 and D1 selected.
    xq::sheet_view& view = table.get_worksheet__()->data().sheet_views.at(0);
    view.topLeftCell = xq::coord_t(2, 6);
    xq::view_pane& pane = view.pane.emplace();
    pane.state = 0;
    pane.activePane = 2;
    pane.ySplit = 1;
    pane.topLeftCell = xq::coord_t(2, 1);
    view.selections.assign(1, xq::view_selection());
    view.selections[0].pane = 2;
    view.selections[0].activeCell = xq::coord_t(3, 6);
    view.selections[0].sqref = {xq::range_t(3, 6, 5, 6), xq::range_t(1, 4, 1, 4)};

    const auto before = dir.path / "edits-before.xlsx";
    EXPECT_EQ(doc_save(doc, before.string().c_str()), 1) << api_test::last_message();
    EXPECT_EQ(ws_insert_row(main, 1, 2), 1);
    EXPECT_EQ(ws_delete_col(main, 5, 5), 1);
    const auto after = dir.path / "edits-after.xlsx";
    EXPECT_EQ(doc_save(doc, after.string().c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return {before, after};
}

int sheet_index(xq_workbook* wb, const std::string& name)
{
    for (int index = 0; index < wb_sheet_count(wb); ++index)
        if (name == wb_sheet_name(wb, index))
            return index;
    ADD_FAILURE() << "no sheet " << name;
    return -1;
}

xq_worksheet* sheet_named(xq_workbook* wb, const std::string& name)
{
    return wb_get_sheet(wb, sheet_index(wb, name));
}

// An openpyxl-written workbook whose sheet Data holds the array formula G2:G4*{1,2} over H2:I4,
// with G2:G4 set anew so that only a recalculation shows the right products; beside it the
// sheets each edit reaches, and Main reading them: a 3-D span Two:Four (and Four:Five,
// Three:Five, Five:Rates), local names on Rates and Old, a table Sales with a column formula, a validation
// and a conditional format on Checks, two merges on Merged, a formula with a line break on
// Breaks, spans over Sheet1:Sheet3 in every form (its ends the other way round too), one over the
// one sheet Single, a reference to the sheet Q1, named like a cell, and the names Span3D and
// SpanSum holding spans over Sheet3:Sheet1 (typed so) and Two:Four. Saved as
// sheet-edits-before.xlsx, then after renaming and deleting sheets, deleting table, checked and
// merged lines, inserting rows above the line break and on Single, trying edits that cut the
// array and inserting a row above it, as sheet-edits-after.xlsx. check_sheet_edits.py holds
// what other applications must read in both.
std::pair<std::filesystem::path, std::filesystem::path> write_sheet_edits(const scratch_dir& dir)
{
    xq_document* doc = doc_load(XQ_OUTSIDE_SCRIPTS "/../api/data/array-formula.xlsx");
    EXPECT_NE(doc, nullptr) << api_test::last_message();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_get_sheet(wb, 0);
    for (int row = 2; row <= 4; ++row)
        EXPECT_TRUE(ws_set_num(data, row, 7, row + 2));
    xq_worksheet* main = wb_add_worksheet(wb, "Main");
    double value = 1;
    for (const char* name : {"Two", "Three", "Four", "Five"}) {
        EXPECT_TRUE(ws_set_num(wb_add_worksheet(wb, name), 1, 1, value));
        value *= 10;
    }

    xq_worksheet* rates = wb_add_worksheet(wb, "Rates");
    EXPECT_TRUE(ws_set_num(rates, 1, 1, 5));
    EXPECT_EQ(wb_set_defined_name(wb, "Rate", "Rates!$A$1", "Rates"), 1) << api_test::last_message();
    xq_worksheet* old = wb_add_worksheet(wb, "Old");
    EXPECT_TRUE(ws_set_num(old, 1, 1, 3));
    EXPECT_EQ(wb_set_defined_name(wb, "Factor", "Old!$A$1", "Old"), 1) << api_test::last_message();

    xq_worksheet* table = wb_add_worksheet(wb, "Table");
    for (int row = 2; row <= 4; ++row)
        for (int col = 1; col <= 2; ++col)
            EXPECT_TRUE(ws_set_num(table, row, col, row * (col == 1 ? 1 : 10)));
    xq_tabledef* added = ws_add_tabledef(table, "Sales", 1, 1, 4, 3);
    EXPECT_NE(added, nullptr) << api_test::last_message();
    for (int col = 0; col < 3 && added; ++col)
        EXPECT_EQ(td_set_col_name(added, col, ("Q" + std::to_string(col + 1)).c_str()), 1);
    if (xq::mta::tabledef_t* sales = worktable(table).get_tabledef_manager().get_tabledef("Sales")) {
        std::deque<xq::mta::tabledef_column_t> columns;
        for (std::size_t i = 0; i < sales->get_column_num(); ++i)
            columns.push_back(sales->get_column(i));
        columns[2].calculated_formula = "Sales[[#This Row],[Q1]]*2";
        sales->set_columns(columns);
    }
    for (int row = 2; row <= 4; ++row)
        EXPECT_TRUE(ws_set_formula(table, row, 3, "Sales[[#This Row],[Q1]]*2")) << api_test::last_message();

    xq_worksheet* checks = wb_add_worksheet(wb, "Checks");
    add_checks(worktable(checks).data(), {1 /* custom */, xq::range_t(2, 1, 10, 1), "ISNUMBER(A2)", ""},
               xq::range_t(2, 2, 10, 2), "B2>A2+$D$12");

    xq_worksheet* merged = wb_add_worksheet(wb, "Merged");
    EXPECT_TRUE(ws_set_text(merged, 3, 1, "kept"));
    EXPECT_TRUE(ws_set_text(merged, 7, 1, "gone"));
    EXPECT_EQ(ws_merge(merged, 3, 1, 4, 3), 1) << api_test::last_message();
    EXPECT_EQ(ws_merge(merged, 7, 1, 8, 2), 1) << api_test::last_message();

    xq_worksheet* breaks = wb_add_worksheet(wb, "Breaks");
    EXPECT_TRUE(ws_set_num(breaks, 3, 1, 3));
    EXPECT_TRUE(ws_set_num(breaks, 4, 1, 4));
    EXPECT_TRUE(ws_set_formula(breaks, 1, 3, "A3\n+A4")) << api_test::last_message();

    for (int sheet = 1; sheet <= 3; ++sheet) {
        xq_worksheet* numbered = wb_add_worksheet(wb, ("Sheet" + std::to_string(sheet)).c_str());
        EXPECT_TRUE(ws_set_num(numbered, 1, 1, sheet));
        EXPECT_TRUE(ws_set_num(numbered, 5, 2, sheet * 10));
    }
    EXPECT_TRUE(ws_set_num(wb_add_worksheet(wb, "Single"), 1, 1, 7));
    EXPECT_TRUE(ws_set_num(wb_add_worksheet(wb, "Q1"), 1, 1, 4));

    EXPECT_EQ(wb_set_defined_name(wb, "Span3D", "Sheet3:Sheet1!$A$1", nullptr), 1) << api_test::last_message();
    EXPECT_EQ(wb_set_defined_name(wb, "SpanSum", "SUM(Two:Four!$A$1)", nullptr), 1) << api_test::last_message();
    const char* formulas[] = {"SUM(Two:Four!A1)",      "SUM(Four:Five!A1)+1",         "SUM(Three:Five!A1)",
                              "Rates!Rate*2",          "Old!Factor*2+1",              "SUM(Sales[Q1])",
                              "SUM(Sales[Q2])",        "SUM(Data!H2:I4)",             "SUM(Five:Rates!A1)",
                              "SUM(Sheet1:Sheet3!A1)", "SUM('Sheet1':'Sheet3'!A1:A1)*2", "COUNT(Sheet1:Sheet3!5:5)",
                              "SUM(Single:Single!A1)", "SUM(Sheet3:Sheet1!B5)", "Q1!A1*2",
                              "SUM(Span3D)",           "SpanSum*2"};
    for (int row = 1; row <= static_cast<int>(std::size(formulas)); ++row)
        EXPECT_TRUE(ws_set_formula(main, row, 1, formulas[row - 1])) << formulas[row - 1] << api_test::last_message();

    const auto before = dir.path / "sheet-edits-before.xlsx";
    EXPECT_EQ(doc_save(doc, before.string().c_str()), 1) << api_test::last_message();
    // LibreOffice does not read a span quoted whole, as spreadsheet programs write it
    // ('First one:Three'!A1 shows #NAME? there): the end is renamed to a name needing no quotes.
    wb_rename_sheet(wb, sheet_index(wb, "Two"), "First");
    wb_delete_sheet(wb, sheet_index(wb, "Four"));
    wb_delete_sheet(wb, sheet_index(wb, "Five"));
    wb_rename_sheet(wb, sheet_index(wb, "Rates"), "Tax Rates");
    wb_delete_sheet(wb, sheet_index(wb, "Old"));
    EXPECT_EQ(ws_delete_col(sheet_named(wb, "Table"), 1, 1), 1) << api_test::last_message();
    EXPECT_EQ(ws_delete_row(sheet_named(wb, "Checks"), 2, 2), 1) << api_test::last_message();
    merged = sheet_named(wb, "Merged");
    EXPECT_EQ(ws_insert_col(merged, 2, 1), 1) << api_test::last_message();
    EXPECT_EQ(ws_delete_row(merged, 4, 4), 1) << api_test::last_message();
    EXPECT_EQ(ws_delete_row(merged, 6, 7), 1) << api_test::last_message();
    EXPECT_EQ(ws_delete_col(merged, 3, 3), 1) << api_test::last_message();
    EXPECT_EQ(ws_insert_row(sheet_named(wb, "Breaks"), 1, 2), 1) << api_test::last_message();
    wb_rename_sheet(wb, sheet_index(wb, "Sheet3"), "Sheet9");
    wb_delete_sheet(wb, sheet_index(wb, "Sheet1"));
    EXPECT_EQ(ws_insert_row(sheet_named(wb, "Single"), 1, 1), 1) << api_test::last_message();
    data = sheet_named(wb, "Data");
    EXPECT_EQ(ws_delete_row(data, 3, 3), 0);
    EXPECT_EQ(ws_delete_col(data, 9, 9), 0);
    EXPECT_EQ(ws_insert_row(data, 3, 1), 0);
    EXPECT_EQ(ws_insert_row(data, 1, 1), 1) << api_test::last_message();
    const auto after = dir.path / "sheet-edits-after.xlsx";
    EXPECT_EQ(doc_save(doc, after.string().c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return {before, after};
}

} // namespace

TEST(OpenpyxlReads, ReferencesShiftedWithTheirCells)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_reference_edits.py", {"openpyxl", write_edits(dir).second.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(OpenpyxlReads, SheetEditsFollowedAndArraysKeptWhole)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_sheet_edits.py", {"openpyxl", write_sheet_edits(dir).second.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

// Both workbook pairs go through one LibreOffice run: its start is most of the cost.
TEST(LibreOfficeShows, TheSameValuesAfterRowsAndColumnsMoved)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto [before, after] = write_edits(dir);
    const auto [sheets_before, sheets_after] = write_sheet_edits(dir);
    const std::vector<std::string> shown_sheets = {"Data", "Main", "Table", "Merged", "Breaks"};
    const std::vector<std::string> main_other = {"Main", "Other"};
    const auto missing = outside_test::convert_to_csv({before, after, sheets_before, sheets_after},
                                                      {main_other, main_other, shown_sheets, shown_sheets}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto shown = run_check("check_reference_edits.py", {"shown", dir.path.string()});
    EXPECT_EQ(shown.status, 0) << shown.output;
    const auto sheets_shown = run_check("check_sheet_edits.py", {"shown", dir.path.string()});
    EXPECT_EQ(sheets_shown.status, 0) << sheets_shown.output;
}
