#include "outside/outside_tools.h"

#include <filesystem>
#include <string>

#include "api/api_support.h"
#include "api/sheet_edits.h"
#include "common/zip_test_support.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;

namespace {

// data/lo-strasse-sheets.xlsx was written once by LibreOffice 7.4 through its Python bridge, with
// `check_strasse_sheets.py make`: sheets Data, Straße and STRASSE, formulas on each naming the two
// (cells, ranges, whole columns and rows, 3-D spans) and defined names Straße and STRASSE.
const std::string fixture = std::string(XQ_TEST_DATA_DIR) + "/lo-strasse-sheets.xlsx";

} // namespace

// Each edit applied to Straße (sheet 1) and to STRASSE (sheet 2) by the library and by LibreOffice:
// LibreOffice calculates the library's file as its own edit of the fixture.
TEST(LibreOfficeShows, StrasseSheetsEditedAsLibreOfficeEditsThem)
{
    XQ_NEED_LIBREOFFICE();
    if (outside_test::run_program({outside_test::python_with_openpyxl(), "-c", "import uno"}).status != 0)
        GTEST_SKIP() << "LibreOffice's Python bridge is not installed (python3-uno)";
    zip_test::scratch_dir dir;
    for (const sheet_edits_test::sheet_edit& edit : sheet_edits_test::sheet_edits)
        for (int sheet = 1; sheet <= (&edit == sheet_edits_test::sheet_edits ? 1 : 2); ++sheet) {
            xq_document* doc = doc_load(fixture.c_str());
            ASSERT_NE(doc, nullptr) << api_test::last_message();
            edit.apply(doc_get_workbook(doc), sheet);
            const auto path = dir.path / (std::string(edit.name) + "-" + std::to_string(sheet) + ".xlsx");
            EXPECT_EQ(doc_save(doc, path.c_str()), 1) << api_test::last_message();
            doc_release(doc);
        }
    // Loaded and saved, the workbook keeps both sheets and both names.
    const std::string book = api_test::entry_text((dir.path / "none-1.xlsx").string(), "xl/workbook.xml");
    for (const char* kept : {"sheetId=\"2\" name=\"Straße\"", "sheetId=\"3\" name=\"STRASSE\"",
                             "<definedName name=\"STRASSE\">STRASSE!$B$2</definedName>",
                             "<definedName name=\"Straße\">Straße!$A$1</definedName>"})
        EXPECT_NE(book.find(kept), std::string::npos) << kept << "\n" << book;
    const auto checked = run_check("check_strasse_sheets.py", {"edited", fixture, dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
