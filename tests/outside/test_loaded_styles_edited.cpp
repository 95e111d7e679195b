#include "outside/outside_tools.h"

#include <filesystem>
#include <string>

#include "api/api_support.h"
#include "common/zip_test_support.h"
#include "xqcells/xqcells.h"

using api_test::plain_style;
using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// A workbook written by LibreOffice, whose cell formats leave out the apply attributes, edited
// the ways the README shows: a cell's own style taken, made bold and put back; one cell's style
// copied to another through a new handle and through the scratch one, also a style without a fill
// over a filled cell; a bold-only style applied over a formatted cell. check_edited_styles.py holds what must still show.
std::filesystem::path edit_ledger(const scratch_dir& dir)
{
    const auto path = dir.path / "edited.xlsx";
    const std::string source = std::string(XQ_TEST_DATA_DIR) + "/libreoffice-ledger.xlsx";
    xq_document* doc = load_document(source.c_str());
    EXPECT_NE(doc, nullptr) << run_msg();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_get_sheet(wb, 0);

    xq_style* date = ws_get_cell_style(ws, 1, 1);
    style_set_bold(date, 1);
    ws_set_cell_style(ws, 1, 1, date);
    style_release(date);

    xq_style* currency = ws_get_cell_style(ws, 2, 1);
    EXPECT_TRUE(ws_set_num(ws, 2, 2, 99.5));
    ws_set_cell_style(ws, 2, 2, currency);
    style_release(currency);

    xq_style* bold = plain_style(wb);
    style_set_bold(bold, 1);
    ws_set_cell_style(ws, 3, 1, bold);
    style_release(bold);

    EXPECT_TRUE(ws_set_num(ws, 4, 2, 45000.5));
    ws_set_cell_style(ws, 4, 2, ws_cell_style(ws, 4, 1));

    // A style without a fill copied over a filled cell takes the fill away.
    EXPECT_TRUE(ws_set_num(ws, 5, 1, 45000.5));
    ws_set_cell_style(ws, 5, 1, ws_cell_style(ws, 1, 1));
    ws_set_cell_style(ws, 5, 1, ws_cell_style(ws, 4, 1));

    EXPECT_EQ(doc_save(doc, path.c_str()), 1) << run_msg();
    doc_release(doc);
    return path;
}

} // namespace

TEST(OpenpyxlReads, LoadedStylesKeepTheirFormatsWhenEdited)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_edited_styles.py", {"openpyxl", edit_ledger(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, LoadedStylesKeepTheirFormatsWhenEdited)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto edited = edit_ledger(dir);
    const auto missing = outside_test::convert_to_csv({edited}, {{"Ledger"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    // LibreOffice saves the file again, so that its own reading of the fills can be checked.
    const zip_test::scratch_dir profile;
    const auto resaved = outside_test::run_program(
        {outside_test::soffice(), "--headless", "-env:UserInstallation=file://" + profile.path.string(),
         "--convert-to", "xlsx", "--outdir", (dir.path / "resaved").string(), edited.string()});
    ASSERT_TRUE(std::filesystem::exists(dir.path / "resaved" / "edited.xlsx")) << resaved.output;
    const auto checked = run_check("check_edited_styles.py", {"shown", dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
