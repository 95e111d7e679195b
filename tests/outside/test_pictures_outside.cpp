/*
 * Builds a workbook with pictures through the C interface and has openpyxl and LibreOffice check
 * what they read of it. write_pictures first runs check_pictures.py in make mode to produce the
 * PNG and JPEG it places, then saves pictures.xlsx in the scratch directory. Each test passes that
 * file, or what LibreOffice made of it, to the same script in another mode. Both tests skip when
 * the openpyxl Python cannot import PIL, because openpyxl drops pictures without it.
 */
#include "outside/outside_tools.h"

#include <string>

#include "api/api_support.h"
#include "common/zip_test_support.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// Pictures through the public interface: a PNG over two cells, a JPEG in one cell with its
// offsets and half its size, a PNG at a position, and on a second sheet a background beside a
// picture. The picture files are real ones made by Pillow, which openpyxl needs to read them.
std::filesystem::path write_pictures(const scratch_dir& dir)
{
    // The make step writes picture.png and picture.jpg into dir. A nonzero status is only
    // recorded, and the paths below are used either way.
    const auto made = run_check("check_pictures.py", {"make", dir.path.string()});
    EXPECT_EQ(made.status, 0) << made.output;
    const std::string png = (dir.path / "picture.png").string();
    const std::string jpeg = (dir.path / "picture.jpg").string();

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* pictures = wb_add_worksheet(wb, "Pictures");
    EXPECT_TRUE(ws_set_text(pictures, 1, 1, "pictures"));
    // Every image call returns an id, and a value above zero is the success test. last_message
    // supplies the library's error text when the call fails.
    EXPECT_GT(ws_add_cell_image(pictures, png.c_str(), 2, 2, 4, 3), 0) << api_test::last_message();
    EXPECT_GT(ws_add_image_with_one_cell(pictures, jpeg.c_str(), 6, 5, 0, 0, 0.5, 2, 3), 0) << api_test::last_message();
    EXPECT_GT(ws_add_absolute_image(pictures, png.c_str(), 10, 20, 100, 50, 1.0), 0) << api_test::last_message();
    xq_worksheet* backdrop = wb_add_worksheet(wb, "Backdrop");
    EXPECT_TRUE(ws_set_text(backdrop, 1, 1, "backdrop"));
    // The background setter returns nothing to test here, so only the checking script can see
    // whether it was kept.
    ws_set_bg_picture(backdrop, jpeg.c_str());
    EXPECT_GT(ws_add_image_with_one_cell(backdrop, png.c_str(), 1, 1, 0, 0, 1.0, 0, 0), 0) << api_test::last_message();

    const auto path = dir.path / "pictures.xlsx";
    // doc_save returns 1 on success. The document is released and the path returned even on
    // failure, so the check that follows reports what went wrong.
    EXPECT_EQ(doc_save(doc, path.string().c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return path;
}

bool pillow_missing()
{
    // Uses the same Python that has openpyxl, and any nonzero exit of the import counts as Pillow
    // missing.
    return outside_test::run_program({outside_test::python_with_openpyxl(), "-c", "import PIL"}).status != 0;
}

} // namespace

TEST(OpenpyxlReads, PicturesWithTheirAnchors)
{
    XQ_NEED_OPENPYXL();
    if (pillow_missing())
        GTEST_SKIP() << "openpyxl keeps no picture without Pillow (python3-pil)";
    scratch_dir dir;
    const auto checked = run_check("check_pictures.py", {"openpyxl", write_pictures(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, SheetsWithPicturesAndKeepsThemInItsExport)
{
    XQ_NEED_LIBREOFFICE();
    if (pillow_missing())
        GTEST_SKIP() << "openpyxl keeps no picture without Pillow (python3-pil)";
    scratch_dir dir;
    const auto written = write_pictures(dir);
    // convert_to_csv returns the outputs it could not produce. The list must be empty before the
    // shown mode reads the CSV files from dir.
    const auto missing = outside_test::convert_to_csv({written}, {{"Pictures", "Backdrop"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto shown = run_check("check_pictures.py", {"shown", dir.path.string()});
    EXPECT_EQ(shown.status, 0) << shown.output;

    // The export gets its own directory because LibreOffice names its output pictures.xlsx, the
    // same as the written file, which it would otherwise overwrite. The separate profile keeps
    // this run's user settings apart.
    const scratch_dir exported;
    const scratch_dir profile;
    const auto converted = outside_test::run_program({outside_test::soffice(), "--headless",
                                                      "-env:UserInstallation=file://" + profile.path.string(),
                                                      "--convert-to", "xlsx", "--outdir", exported.path.string(),
                                                      written.string()});
    const auto export_path = exported.path / "pictures.xlsx";
    // The converter's exit status is not checked, only that the exported file exists, with the
    // run's output shown if it does not.
    ASSERT_TRUE(std::filesystem::exists(export_path)) << converted.output;
    const auto checked = run_check("check_pictures.py", {"export", export_path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
