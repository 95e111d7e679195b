/*
 * Exercises the C API for worksheet pictures: placing them over a span of cells, at one cell or at
 * an absolute pixel position, refusing bad arguments, reading anchors back, removing them and
 * setting a sheet background. Each test builds a pictured fixture, calls the ws_ functions, then
 * saves and reads the package's drawing, relationship, media and sheet parts as text. Expected XML
 * is matched by counting substrings, so exact EMU values and anchor shapes are asserted.
 * Round-trip tests load a copy of a saved file and save it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "common/zip_test_support.h"
#include "document/document_support.h"
#include "support/picture_bytes.h"

using api_test::add_worksheet;
using api_test::last_message;

namespace {

// A new document with one sheet and a PNG and a JPEG file beside it.
struct pictured {
    // Members initialize in declaration order, so the sheet is added to an existing document and
    // both files exist before any test runs; the PNG is 40 x 20 pixels and the JPEG 64 x 32, the
    // sizes the expected EMU values below derive from.
    xq_document* doc = create_document();
    xq_worksheet* ws = add_worksheet(doc);
    std::string png = picture_test::write_file("picture.png", picture_test::png(40, 20));
    std::string jpeg = picture_test::write_file("picture.jpg", picture_test::jpeg(64, 32));
    zip_test::scratch_dir dir;

    // Only p.doc is released here; documents a test loads itself are released by hand.
    ~pictured() { doc_release(doc); }

    // Saves into the scratch directory and opens the package; a failed save is reported with the
    // last message but does not stop the test.
    document_test::saved_package save(const std::string& name = "pictures.xlsx")
    {
        const auto path = dir.path / name;
        EXPECT_EQ(doc_save(doc, path.string().c_str()), 1) << last_message();
        return document_test::saved_package(path);
    }
    std::string drawing() { return save().text("xl/drawings/drawing1.xml"); }
};

// Counts non-overlapping matches, since each search resumes past the end of the last match: "aa"
// in "aaaa" counts 2.
std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Counts entries under xl/media/, to show that removed pictures take their stored files with them.
std::size_t media_count(const document_test::saved_package& saved)
{
    return static_cast<std::size_t>(std::count_if(saved.names.begin(), saved.names.end(),
                                                  [](const std::string& n) { return n.starts_with("xl/media/"); }));
}

} // namespace

TEST(Pictures, ACellImageSpansItsCellsExactly)
{
    pictured p;
    // Arguments are first row, first column, last row, last column, all 1-based; a positive id
    // means success, and 3 is the anchor type reported for a cell-spanning picture.
    const int id = ws_add_cell_image(p.ws, p.png.c_str(), 2, 2, 4, 3);
    ASSERT_GT(id, 0) << last_message();
    EXPECT_EQ(ws_image_anchor_type(p.ws, id), 3);
    int row = 0, col = 0;
    EXPECT_TRUE(ws_get_anchored_cell(p.ws, id, &row, &col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 2);
    // Offsets are taken and not used; reversed corners give the same picture.
    const int offset = ws_add_image_with_two_cells(p.ws, p.jpeg.c_str(), 4, 3, 2, 2, 5, 6, 7, 8);
    // The two-cell call takes the corners in the other order plus four offsets, here 5 to 8; its
    // id must exceed the first one.
    ASSERT_GT(offset, id) << last_message();
    EXPECT_EQ(ws_image_num(p.ws), 2);
    // Indexes are zero-based in the order pictures were added; one past the last gives -1.
    EXPECT_EQ(ws_get_image_id(p.ws, 1), offset);
    EXPECT_EQ(ws_get_image_id(p.ws, 2), -1);

    // Drawing rows and columns are zero-based and the to corner is the cell after the span: rows 2
    // to 4 and columns 2 to 3 give from col 1 row 1, to col 3 row 4, all offsets 0, so both
    // pictures must match this text exactly.
    const std::string anchor = "<xdr:twoCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff>"
                               "<xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>3</xdr:col>"
                               "<xdr:colOff>0</xdr:colOff><xdr:row>4</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>";
    auto saved = p.save();
    EXPECT_EQ(count_of(saved.text("xl/drawings/drawing1.xml"), anchor), 2u);
    EXPECT_EQ(media_count(saved), 2u);
}

TEST(Pictures, RefusalsGiveMinusOneAndTheirMessage)
{
    pictured p;
    // Five text bytes under a .png name: the file loads from disk but is not an image.
    const std::string not_picture = picture_test::write_file("not-a-picture.png", {'h', 'e', 'l', 'l', 'o'});
    const char* png = p.png.c_str();
    xq_worksheet* ws = p.ws;
    const struct {
        const char* what;
        std::function<int()> add;
        const char* message;
    } cases[] = {
        {"row after the last", [&] { return ws_add_cell_image(ws, png, 1, 1, 1048576, 2); },
         "Row or column is out of range."},
        {"column after the last", [&] { return ws_add_cell_image(ws, png, 1, 1, 2, 16384); },
         "Row or column is out of range."},
        {"largest int row", [&] { return ws_add_image_with_two_cells(ws, png, 1, 1, 2147483647, 2, 0, 0, 0, 0); },
         "Row or column is out of range."},
        {"null path, cell", [&] { return ws_add_cell_image(ws, nullptr, 1, 1, 2, 2); },
         "The image file cannot be empty."},
        {"null path, one cell", [&] { return ws_add_image_with_one_cell(ws, nullptr, 1, 1, 0, 0, 1.0, 0, 0); },
         "The image file cannot be empty."},
        {"null path, absolute", [&] { return ws_add_absolute_image(ws, nullptr, 1, 1, 0, 0, 1.0); },
         "The image file cannot be empty."},
        {"width without height", [&] { return ws_add_image_with_one_cell(ws, png, 1, 1, 100, 0, 1.0, 0, 0); },
         "Incorrect image size or scaling factor."},
        {"scale 0", [&] { return ws_add_image_with_one_cell(ws, png, 1, 1, 0, 0, 0.0, 0, 0); },
         "Incorrect image size or scaling factor."},
        {"row past the sheet", [&] { return ws_add_image_with_one_cell(ws, png, 1048577, 1, 0, 0, 1.0, 0, 0); },
         "Incorrect image size or scaling factor."},
        {"negative position", [&] { return ws_add_absolute_image(ws, png, -1, 1, 0, 0, 1.0); },
         "Incorrect image dimensions or scaling factor."},
        {"missing file", [&] { return ws_add_cell_image(ws, "/nonexistent/picture.png", 1, 1, 2, 2); },
         "Failed to load file: /nonexistent/picture.png"},
    };
    // Each call must give -1 and its exact message, so a refusal for a reason other than the one
    // named shows up.
    for (const auto& c : cases) {
        EXPECT_EQ(c.add(), -1) << c.what;
        EXPECT_EQ(last_message(), c.message) << c.what;
    }
    // Unreadable picture data is refused with some message; after all refusals the sheet has no
    // picture and saving writes no drawing part.
    EXPECT_EQ(ws_add_cell_image(ws, not_picture.c_str(), 1, 1, 2, 2), -1);
    EXPECT_FALSE(last_message().empty());
    EXPECT_EQ(ws_image_num(ws), 0);
    EXPECT_FALSE(p.save().has("xl/drawings/drawing1.xml"));
}

TEST(Pictures, OneCellAndAbsolutePicturesInPixels)
{
    pictured p;
    // Row 3, column 2 at an explicit 100 x 50 pixels; anchor type 2 is reported for this one-cell
    // placement, and 1 below for the absolute one at x 10, y 20.
    const int sized = ws_add_image_with_one_cell(p.ws, p.png.c_str(), 3, 2, 100, 50, 1.0, 0, 0);
    // Without a size the picture's own 40 x 20 pixels, scaled; offsets in pixels.
    const int halved = ws_add_image_with_one_cell(p.ws, p.png.c_str(), 6, 1, 0, 0, 0.5, 2, 3);
    const int placed = ws_add_absolute_image(p.ws, p.jpeg.c_str(), 10, 20, 0, 0, 1.0);
    for (const int id : {sized, halved, placed})
        ASSERT_GT(id, 0) << last_message();
    EXPECT_EQ(ws_image_anchor_type(p.ws, sized), 2);
    EXPECT_EQ(ws_image_anchor_type(p.ws, placed), 1);
    int x = 0, y = 0;
    EXPECT_TRUE(ws_get_absolute_coord(p.ws, placed, &x, &y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    const std::string drawing = p.drawing();
    // Sizes are EMU at 9525 per pixel: 100 x 50 pixels give cx 952500 and cy 476250, and row 3 is
    // written as the zero-based row 2.
    EXPECT_EQ(count_of(drawing, "<xdr:row>2</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"
                                R"(<xdr:ext cx="952500" cy="476250"/>)"),
              1u)
        << drawing;
    // Row 6, column 1 become row 5, column 0; offsets of 2 and 3 pixels become 19050 and 28575; 40
    // x 20 pixels at scale 0.5 are 20 x 10, so 190500 by 95250.
    EXPECT_EQ(count_of(drawing, "<xdr:from><xdr:col>0</xdr:col><xdr:colOff>19050</xdr:colOff><xdr:row>5</xdr:row>"
                                R"(<xdr:rowOff>28575</xdr:rowOff></xdr:from><xdr:ext cx="190500" cy="95250"/>)"),
              1u)
        << drawing;
    // x 10 and y 20 pixels give 95250 and 190500; the JPEG's 64 x 32 pixels give 609600 by 304800.
    EXPECT_EQ(count_of(drawing, R"(<xdr:pos x="95250" y="190500"/><xdr:ext cx="609600" cy="304800"/>)"), 1u)
        << drawing;
}

// Past 2^31 EMU (225,457 pixels) a position or size was written and then refused on loading; a
// two-cell picture gained editAs="oneCell" on its first round trip.
TEST(Pictures, FarPicturesAndTwoCellAnchorsComeBackAsSaved)
{
    pictured p;
    // x 300000, y 250000 and width 240000 pixels give 2857500000, 2381250000 and 2286000000 EMU,
    // each past the signed 32-bit limit; height 10 stays 95250.
    const int far = ws_add_absolute_image(p.ws, p.png.c_str(), 300000, 250000, 240000, 10, 1.0);
    ASSERT_GT(far, 0) << last_message();
    ASSERT_GT(ws_add_cell_image(p.ws, p.jpeg.c_str(), 2, 2, 4, 3), 0) << last_message();
    const auto first = p.dir.path / "first.xlsx";
    ASSERT_EQ(doc_save(p.doc, first.string().c_str()), 1) << last_message();
    EXPECT_NE(document_test::saved_package(first).text("xl/drawings/drawing1.xml").find(
                  R"(<xdr:pos x="2857500000" y="2381250000"/><xdr:ext cx="2286000000" cy="95250"/>)"),
              std::string::npos);

    // A copy: the saved document keeps its own path open.
    const auto copy = p.dir.path / "copy.xlsx";
    std::filesystem::copy_file(first, copy);
    xq_document* loaded = load_document(copy.string().c_str());
    ASSERT_NE(loaded, nullptr) << last_message();
    xq_worksheet* ws = wb_get_sheet(doc_get_workbook(loaded), 0);
    ASSERT_EQ(ws_image_num(ws), 2);
    int x = 0, y = 0;
    const int again = ws_get_image_id(ws, 0);
    // The absolute picture was added first, so it is index 0 after loading and must come back with
    // anchor type 1 and its pixel position.
    ASSERT_EQ(ws_image_anchor_type(ws, again), 1);
    EXPECT_TRUE(ws_get_absolute_coord(ws, again, &x, &y));
    EXPECT_EQ(x, 300000);
    EXPECT_EQ(y, 250000);
    const auto second = p.dir.path / "second.xlsx";
    ASSERT_EQ(doc_save(loaded, second.string().c_str()), 1) << last_message();
    doc_release(loaded);
    const std::string drawing = document_test::saved_package(second).text("xl/drawings/drawing1.xml");
    // Exactly one two-cell anchor, the cell picture, with no editAs added by the round trip, and
    // the far width written unchanged.
    EXPECT_EQ(count_of(drawing, "<xdr:twoCellAnchor>"), 1u) << drawing;
    EXPECT_EQ(count_of(drawing, "editAs"), 0u) << drawing;
    EXPECT_EQ(count_of(drawing, R"(<xdr:ext cx="2286000000" cy="95250"/>)"), 1u) << drawing;
}

TEST(Pictures, ReadsOfAnUnknownIdOrTheWrongAnchorFail)
{
    pictured p;
    const int cell = ws_add_cell_image(p.ws, p.png.c_str(), 1, 1, 2, 2);
    const int placed = ws_add_absolute_image(p.ws, p.png.c_str(), 5, 5, 0, 0, 1.0);
    ASSERT_GT(cell, 0);
    ASSERT_GT(placed, 0);
    int a = -7, b = -7;

    // An unknown id gives anchor type 0, the coordinate reads fail, and each sets the same
    // message.
    EXPECT_EQ(ws_image_anchor_type(p.ws, 999), 0);
    EXPECT_EQ(last_message(), "No such image id.");
    EXPECT_FALSE(ws_get_anchored_cell(p.ws, 999, &a, &b));
    EXPECT_EQ(last_message(), "No such image id.");
    EXPECT_FALSE(ws_get_absolute_coord(p.ws, 999, &a, &b));
    EXPECT_EQ(last_message(), "No such image id.");

    // A failure must not read as cell A0 or position 0, 0.
    EXPECT_FALSE(ws_get_anchored_cell(p.ws, placed, &a, &b));
    EXPECT_EQ(last_message(), "This image is not anchored with cells.");
    EXPECT_FALSE(ws_get_absolute_coord(p.ws, cell, &a, &b));
    EXPECT_EQ(last_message(), "This image is not absolutely anchored.");
    // The -7 sentinels must survive both wrong-anchor reads, so a caller never sees a failed read
    // as a real cell or position.
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, -7);
    // Null outputs are allowed.
    EXPECT_TRUE(ws_get_anchored_cell(p.ws, cell, nullptr, nullptr));
    EXPECT_TRUE(ws_get_absolute_coord(p.ws, placed, nullptr, nullptr));
}

TEST(Pictures, RemovedPicturesLeaveNoAnchorAndNoMedia)
{
    pictured p;
    const int kept = ws_add_cell_image(p.ws, p.png.c_str(), 1, 1, 2, 2);
    const int by_id = ws_add_cell_image(p.ws, p.jpeg.c_str(), 3, 3, 4, 4);
    const int by_cell = ws_add_image_with_one_cell(p.ws, p.jpeg.c_str(), 6, 6, 0, 0, 1.0, 0, 0);
    const int by_cell_too = ws_add_cell_image(p.ws, p.png.c_str(), 6, 6, 7, 7);
    const int by_position = ws_add_absolute_image(p.ws, p.jpeg.c_str(), 30, 40, 0, 0, 1.0);
    for (const int id : {kept, by_id, by_cell, by_cell_too, by_position})
        ASSERT_GT(id, 0) << last_message();

    // by_id goes by id; the cell remove then takes both pictures anchored at row 6, column 6,
    // leaving kept and by_position.
    ws_delete_image(p.ws, by_id);
    ws_remove_image(p.ws, 6, 6);
    // No picture sits at 30, 41, so nothing goes and the count stays 2; the exact position 30, 40
    // then removes the absolute picture.
    ws_remove_absolute_image(p.ws, 30, 41);
    EXPECT_EQ(ws_image_num(p.ws), 2);
    ws_remove_absolute_image(p.ws, 30, 40);
    EXPECT_EQ(ws_image_num(p.ws), 1);
    EXPECT_EQ(ws_get_image_id(p.ws, 0), kept);
    ws_delete_image(p.ws, by_id);
    EXPECT_EQ(last_message(), "No such image id.");

    auto saved = p.save();
    const std::string drawing = saved.text("xl/drawings/drawing1.xml");
    EXPECT_EQ(count_of(drawing, "<xdr:twoCellAnchor>"), 1u);
    // The remaining anchor carries the id the API returned for kept, and the drawing keeps one
    // relationship for its one media entry.
    EXPECT_EQ(count_of(drawing, "cNvPr id=\"" + std::to_string(kept) + "\""), 1u);
    EXPECT_EQ(count_of(drawing, "<xdr:oneCellAnchor>") + count_of(drawing, "<xdr:absoluteAnchor>"), 0u) << drawing;
    EXPECT_EQ(media_count(saved), 1u);
    EXPECT_EQ(count_of(saved.text("xl/drawings/_rels/drawing1.xml.rels"), "<Relationship "), 1u);

    // The last picture takes the drawing with it.
    ws_delete_image(p.ws, kept);
    auto emptied = p.save("emptied.xlsx");
    // With no picture left the save writes no drawing part, no media and no drawing element in the
    // sheet.
    EXPECT_FALSE(emptied.has("xl/drawings/drawing1.xml"));
    EXPECT_EQ(media_count(emptied), 0u);
    EXPECT_EQ(emptied.text("xl/worksheets/sheet1.xml").find("<drawing"), std::string::npos);
}

TEST(Pictures, TheBackgroundIsTheSheetsPicture)
{
    pictured p;
    ws_set_bg_picture(p.ws, nullptr);
    EXPECT_EQ(last_message(), "The image file name cannot be empty.");
    ws_set_bg_picture(p.ws, "/nonexistent/background.png");
    EXPECT_EQ(last_message(), "Failed to load file: /nonexistent/background.png");
    ws_set_bg_picture(p.ws, p.png.c_str());
    // A second background replaces the first; it counts among the sheet's pictures, so there is
    // exactly one.
    ws_set_bg_picture(p.ws, p.jpeg.c_str());
    EXPECT_EQ(ws_image_num(p.ws), 1);

    auto saved = p.save();
    // The background is a picture element of the sheet part, not a drawing, and only the JPEG is
    // kept as media.
    EXPECT_NE(saved.text("xl/worksheets/sheet1.xml").find("<picture r:id="), std::string::npos);
    EXPECT_FALSE(saved.has("xl/drawings/drawing1.xml"));
    EXPECT_EQ(media_count(saved), 1u);
    EXPECT_TRUE(saved.has("xl/media/image1.jpeg") || saved.has("xl/media/image1.jpg"))
        << testing::PrintToString(saved.names);

    // Deleted by the id at index 0 like any picture, the background leaves no picture element and
    // no media.
    ws_delete_image(p.ws, ws_get_image_id(p.ws, 0));
    EXPECT_EQ(ws_image_num(p.ws), 0);
    auto emptied = p.save("emptied.xlsx");
    EXPECT_EQ(emptied.text("xl/worksheets/sheet1.xml").find("<picture"), std::string::npos);
    EXPECT_EQ(media_count(emptied), 0u);
}

// A loaded background replaced by a picture of another type is named as a new picture, not
// after the entry it was read from.
TEST(Pictures, AReplacedLoadedBackgroundIsNamedAfterItsType)
{
    pictured p;
    ws_set_bg_picture(p.ws, p.png.c_str());
    ASSERT_TRUE(p.save().has("xl/media/image1.png"));
    // A copy: the file saved is still the creating document's.
    const auto copy = p.dir.path / "copy.xlsx";
    std::filesystem::copy_file(p.dir.path / "pictures.xlsx", copy);
    xq_document* loaded = load_document(copy.string().c_str());
    ASSERT_NE(loaded, nullptr) << last_message();
    // The background loaded from image1.png is replaced with the JPEG, and the saved package must
    // hold that one media entry only.
    ws_set_bg_picture(wb_get_sheet(doc_get_workbook(loaded), 0), p.jpeg.c_str());
    const auto path = p.dir.path / "replaced.xlsx";
    EXPECT_EQ(doc_save(loaded, path.string().c_str()), 1) << last_message();
    doc_release(loaded);
    const document_test::saved_package saved(path);
    EXPECT_EQ(media_count(saved), 1u);
    EXPECT_TRUE(saved.has("xl/media/image1.jpeg") || saved.has("xl/media/image1.jpg"))
        << testing::PrintToString(saved.names);
}

// Ids are the workbook's; another sheet's picture is not this sheet's to delete.
TEST(Pictures, ASheetDeletesOnlyItsOwnPictures)
{
    pictured p;
    xq_worksheet* other = add_worksheet(p.doc);
    const int id = ws_add_cell_image(other, p.png.c_str(), 1, 1, 2, 2);
    ASSERT_GT(id, 0);
    EXPECT_EQ(ws_image_num(p.ws), 0);
    // The id belongs to the other sheet: deleting it here is refused and the picture stays, so the
    // save still writes a drawing.
    ws_delete_image(p.ws, id);
    EXPECT_EQ(last_message(), "No such image id.");
    EXPECT_EQ(ws_image_num(other), 1);
    const auto saved = p.save();
    EXPECT_TRUE(std::any_of(saved.names.begin(), saved.names.end(),
                            [](const std::string& n) { return n.starts_with("xl/drawings/drawing"); }))
        << testing::PrintToString(saved.names);
}
