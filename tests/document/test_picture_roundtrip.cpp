/*
 * Loads a fixture workbook holding one picture, saves it as a standard package and checks the
 * saved drawing markup, its relationship and the media bytes. It then reloads the saved copy
 * through the C interface to check where the picture is anchored.
 */
#include "document/document_support.h"

#include <regex>
#include <string>

#include "xqcells/xqcells.h"

using document_test::managed_document;
using document_test::saved_package;
using zip_test::scratch_dir;

namespace {

// Loads source and saves it under dir/name; doc goes out of scope before the caller reads the file
// at the returned path.
std::string saved_copy(const std::string& source, const scratch_dir& dir, const std::string& name)
{
    managed_document doc;
    doc.load(source.c_str(), false);
    const auto path = dir.path / name;
    doc.save(path.string().c_str(), xq::file_format_enum::standard_package);
    return path.string();
}

// Returns capture group 1 of the first match, or an empty string when nothing matches.
std::string first_match(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : std::string();
}

} // namespace

// openpyxl's picture, one-cell anchored at B2 and 32 pixels square, is written back as openpyxl
// wrote it (its drawing vocabulary the default namespace) and read back in the same place.
TEST(PictureRoundTrip, OpenpyxlsPictureKeepsItsAnchorAndBytes)
{
    scratch_dir dir;
    const std::string once = saved_copy(XQ_TEST_DATA_DIR "/opx-image.xlsx", dir, "once.xlsx");
    saved_package saved(once);
    const std::string drawing = saved.text("xl/drawings/drawing1.xml");
    // Each side is 304800, which is 32 pixels at 9525 EMU per pixel; col 1 and row 1 are
    // zero-based for B2.
    EXPECT_NE(drawing.find("<oneCellAnchor><from><col>1</col><colOff>0</colOff><row>1</row><rowOff>0</rowOff></from>"
                           "<ext cx=\"304800\" cy=\"304800\"/><pic><nvPicPr><cNvPr id=\"1\" name=\"Image 1\" "
                           "descr=\"Picture\"/>"),
              std::string::npos)
        << drawing;
    // The check follows the embed id to its record and then to the media entry, so it holds
    // whatever number the saver gives the image.
    const std::string rid = first_match(drawing, R"re(r:embed="([^"]+)")re");
    ASSERT_FALSE(rid.empty()) << drawing;
    const std::string target = first_match(saved.text("xl/drawings/_rels/drawing1.xml.rels"),
                                           "Id=\"" + rid + "\" Type=\"[^\"]*\" Target=\"([^\"]+)\"");
    ASSERT_FALSE(target.empty());
    saved_package original(XQ_TEST_DATA_DIR "/opx-image.xlsx");
    EXPECT_EQ(saved.text("xl/media/" + target.substr(target.rfind('/') + 1)), original.text("xl/media/image1.png"));

    xq_document* again = load_document(once.c_str());
    ASSERT_NE(again, nullptr);
    xq_worksheet* ws = wb_get_sheet(doc_get_workbook(again), 0);
    ASSERT_EQ(ws_image_num(ws), 1);
    int row = 0, col = 0;
    // The anchored cell comes back one-based: row 2 and column 2 for B2.
    EXPECT_TRUE(ws_get_anchored_cell(ws, ws_get_image_id(ws, 0), &row, &col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 2);
    doc_release(again);
}
