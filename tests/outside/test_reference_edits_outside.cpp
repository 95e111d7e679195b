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
    xq::data_validation validation;
    validation.type = 7; // whole
    validation.sqref = {xq::range_t(1, 4, 5, 4)};
    validation.formula1 = "0";
    validation.formula2 = "$F$5";
    table.data().validations.emplace().validations.push_back(validation);
    xq::conditional_format format;
    format.sqref = {xq::range_t(1, 6, 5, 6)};
    xq::cf_rule& rule = format.rules.emplace_back();
    rule.type = 10; // expression
    rule.priority = 1;
    rule.formulas = {"F1>250"};
    table.data().conditional_formats.push_back(format);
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

} // namespace

TEST(OpenpyxlReads, ReferencesShiftedWithTheirCells)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_reference_edits.py", {"openpyxl", write_edits(dir).second.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, TheSameValuesAfterRowsAndColumnsMoved)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto [before, after] = write_edits(dir);
    const auto missing = outside_test::convert_to_csv({before, after}, {{"Main", "Other"}, {"Main", "Other"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto shown = run_check("check_reference_edits.py", {"shown", dir.path.string()});
    EXPECT_EQ(shown.status, 0) << shown.output;
}
