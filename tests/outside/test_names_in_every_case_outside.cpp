#include "outside/outside_tools.h"

#include <filesystem>
#include <string>

#include "api/api_support.h"
#include "api/names_in_every_case.h"
#include "common/zip_test_support.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// Formulas naming the Latin, Greek and Cyrillic names, tables, columns and sheets in another case
// of their letters (column A of Data), each beside the value the library takes it for (column
// B) and its text (column C); check_names_in_every_case.py compares what LibreOffice calculates
// with column B. No formula has a cached result.
std::filesystem::path write_names(const scratch_dir& dir)
{
    const auto path = dir.path / "names_in_every_case.xlsx";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    names_test::add_scripts(wb);
    xq_worksheet* data = wb_get_sheet(wb, 0);
    int row = 1;
    for (const names_test::script& s : names_test::scripts) {
        for (const names_test::formula_case& f : names_test::formulas_of(s)) {
            // LibreOffice 7.4 has no LET.
            if (f.typed.starts_with("LET("))
                continue;
            EXPECT_EQ(ws_set_formula(data, row, 1, f.typed.c_str()), 1) << f.typed << ": " << api_test::last_message();
            EXPECT_EQ(ws_set_num(data, row, 2, f.value), 1);
            EXPECT_EQ(ws_set_text(data, row++, 3, f.typed.c_str()), 1);
        }
    }
    EXPECT_EQ(doc_save(doc, path.c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return path;
}

} // namespace

TEST(LibreOfficeShows, NamesInEveryCaseCalculated)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto missing = outside_test::convert_to_csv({write_names(dir)}, {{"Data"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_names_in_every_case.py", {"shown", dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
