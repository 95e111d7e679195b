#include "outside/outside_tools.h"

#include <filesystem>
#include <string>

#include "api/api_support.h"
#include "common/zip_test_support.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// Formulas and names that use defined names in another case of their letters, set before a row
// and a column are inserted, so that the names' references move; check_names_ignoring_case.py
// holds what other applications must read back and calculate. No formula has a cached result.
std::filesystem::path write_names(const scratch_dir& dir)
{
    const auto path = dir.path / "names_ignoring_case.xlsx";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    EXPECT_TRUE(ws_set_num(data, 1, 1, 21));
    EXPECT_TRUE(ws_set_num(data, 1, 2, 2));
    EXPECT_TRUE(wb_set_defined_name(wb, "Num", "Data!$A$1", nullptr)) << api_test::last_message();
    EXPECT_TRUE(wb_set_defined_name(wb, "Twice", "NUM*2", nullptr)) << api_test::last_message();
    EXPECT_TRUE(wb_set_defined_name(wb, "Loc", "Data!$B$1", "Data")) << api_test::last_message();
    int row = 1;
    for (const char* text : {"num*2", "NUM+Num", "twice+1", "LOC*10", "Data!loc+nUm"})
        EXPECT_TRUE(ws_set_formula(data, row++, 3, text)) << text << ": " << api_test::last_message();
    EXPECT_TRUE(ws_insert_row(data, 1, 1)) << api_test::last_message();
    EXPECT_TRUE(ws_insert_col(data, 1, 1)) << api_test::last_message();
    EXPECT_TRUE(doc_save(doc, path.c_str())) << api_test::last_message();
    doc_release(doc);
    return path;
}

} // namespace

TEST(OpenpyxlReads, NamesInAnotherCaseAsTyped)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_names_ignoring_case.py", {"openpyxl", write_names(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, NamesInAnotherCaseCalculated)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto missing = outside_test::convert_to_csv({write_names(dir)}, {{"Data"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_names_ignoring_case.py", {"shown", dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
