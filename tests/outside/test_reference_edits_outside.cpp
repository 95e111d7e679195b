#include "outside/outside_tools.h"

#include <string>

#include "api/api_support.h"
#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "common/zip_test_support.h"
#include "support/picture_bytes.h"
#include "xqsheet/core/components/include/worktable.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

xq::worktable_t& worktable(xq_worksheet* sheet)
{
    return static_cast<xq::iWorksheet_impl*>(sheet)->get_iworktable_impl().get_worktable();
}

// Sheet Data: numbers in A1:C5 with formulas, a name, a validation, a conditional format, a
// comment, a link and a picture over them; saved as edits-before.xlsx, then with two rows
// inserted above everything and column B deleted through it all as edits-after.xlsx.
// check_reference_edits.py holds what other applications must read in both.
std::pair<std::filesystem::path, std::filesystem::path> write_edits(const scratch_dir& dir)
{
    const std::string png = picture_test::write_file("edits.png", picture_test::png(4, 4));
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    xq_worksheet* other = wb_add_worksheet(wb, "Other");
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 3; ++col)
            EXPECT_TRUE(ws_set_num(data, row, col, row * (col == 1 ? 1 : col == 2 ? 10 : 100)));
    EXPECT_TRUE(ws_set_num(other, 1, 1, 7));
    EXPECT_EQ(wb_set_defined_name(wb, "Total", "Data!$C$1:$C$5", nullptr), 1) << api_test::last_message();
    EXPECT_EQ(wb_set_defined_name(wb, "_xlnm.Print_Area", "Data!$A$1:$E$8", "Data"), 1) << api_test::last_message();
    const char* formulas[] = {"A1+C1",          "SUM(A1:A5)", "SUM(A1:C5)",   "B1*2",
                              "Other!A1*2",     "SUM(Total)", "$A$5*C$2",     "SUM(C:C)"};
    for (int row = 1; row <= 8; ++row)
        EXPECT_TRUE(ws_set_formula(data, row, 5, formulas[row - 1])) << formulas[row - 1] << api_test::last_message();
    EXPECT_TRUE(ws_set_formula(other, 2, 1, "Data!C3+Data!A1"));
    EXPECT_EQ(ws_add_hyperlink(data, "Other!A1", 3, 1, 3, 1), 1);
    EXPECT_GT(ws_add_cell_image(data, png.c_str(), 2, 3, 3, 4), 0);

    xq::worktable_t& table = worktable(data);
    table.get_comments().add(2, 3, "on C2", "me");
    xq::data_validation validation;
    validation.type = 7; // whole
    validation.sqref = {xq::range_t(1, 1, 5, 1)};
    validation.formula1 = "0";
    validation.formula2 = "$C$5";
    table.data().validations.emplace().validations.push_back(validation);
    xq::conditional_format format;
    format.sqref = {xq::range_t(1, 3, 5, 3)};
    xq::cf_rule& rule = format.rules.emplace_back();
    rule.type = 10; // expression
    rule.priority = 1;
    rule.formulas = {"C1>250"};
    table.data().conditional_formats.push_back(format);

    const auto before = dir.path / "edits-before.xlsx";
    EXPECT_EQ(doc_save(doc, before.string().c_str()), 1) << api_test::last_message();
    EXPECT_EQ(ws_insert_row(data, 1, 2), 1);
    EXPECT_EQ(ws_delete_col(data, 2, 2), 1);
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
    const auto missing = outside_test::convert_to_csv({before, after}, {{"Data", "Other"}, {"Data", "Other"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto shown = run_check("check_reference_edits.py", {"shown", dir.path.string()});
    EXPECT_EQ(shown.status, 0) << shown.output;
}
