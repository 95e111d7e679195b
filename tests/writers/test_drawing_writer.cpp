/*
 * Checks the drawing part written for a sheet's pictures. Pictures are added from one in-memory
 * PNG through the worktable's image calls, and then the book is saved. `anchors_of` strips the
 * declaration and `wsDr` wrapper so each test compares only the anchors, and `marker` and
 * `picture_element` rebuild the expected markup. Sizes and positions given in pixels are written
 * as EMU at 9525 per pixel, while offsets taken from a file pass through unchanged.
 */
#include "writers/writers_support.h"

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "support/picture_bytes.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

using writers_test::book;
using writers_test::saved_package;
using zip_test::scratch_dir;
using edit_as = xq::mta::image::edit_as_enum;

namespace {

// One 40 by 20 PNG, shared by every test and passed together with its byte count.
const std::vector<unsigned char> picture = picture_test::png(40, 20);
const auto picture_size = static_cast<std::uint32_t>(picture.size());

// The drawing's content between the wsDr start and end tags.
std::string anchors_of(const std::string& drawing)
{
    const std::string start = "<xdr:wsDr"
                              R"( xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing")"
                              R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)";
    // The wrapper is checked with EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_EQ(drawing.substr(0, writers_test::declaration.size() + start.size()),
              std::string(writers_test::declaration) + start);
    EXPECT_TRUE(drawing.ends_with("</xdr:wsDr>")) << drawing;
    const std::size_t from = writers_test::declaration.size() + start.size();
    // Removes both the prefix and the closing tag, so a drawing with no anchors yields an empty
    // string.
    return drawing.substr(from, drawing.size() - from - std::string("</xdr:wsDr>").size());
}

std::string drawing_of(book& doc, const std::string& entry = "xl/drawings/drawing1.xml")
{
    scratch_dir dir;
    saved_package saved(doc.save_to(dir));
    // If the entry is missing, the package's entry names are printed to show what was written.
    EXPECT_TRUE(saved.has(entry)) << testing::PrintToString(saved.names);
    return anchors_of(saved.text(entry));
}

std::string picture_element(int id, const std::string& rid)
{
    // The expected name is "picture" and the id, and the blip embeds the given relationship id.
    return "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"" + std::to_string(id) + "\" name=\"picture " + std::to_string(id)
           + "\"/>"
             R"(<xdr:cNvPicPr><a:picLocks noChangeAspect="1"/></xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill>)"
             R"(<a:blip xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" r:embed=")"
           + rid
           + R"("/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>)"
             R"(<xdr:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic><xdr:clientData/>)";
}

std::string marker(const char* element, int col, long long col_off, int row, long long row_off)
{
    return std::string("<") + element + "><xdr:col>" + std::to_string(col) + "</xdr:col><xdr:colOff>"
           + std::to_string(col_off) + "</xdr:colOff><xdr:row>" + std::to_string(row) + "</xdr:row><xdr:rowOff>"
           + std::to_string(row_off) + "</xdr:rowOff></" + element + ">";
}

// Rows and columns count from 1, as the markers at 0 for row 1 show. The four in-cell offsets are
// all 0.
int two_cells(xq::worktable_t& table, edit_as edit, int from_row, int from_col, int to_row, int to_col,
              xq::image_part_t* shared = nullptr)
{
    return table.add_mem_image_with_two_cells(edit, picture.data(), picture_size, from_row, from_col, to_row, to_col,
                                              0, 0, 0, 0, shared);
}

// Collects the first capture group of every match, in order of appearance.
std::vector<std::string> matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

} // namespace

TEST(DrawingWriter, EachAnchorKindInPixelsTimes9525)
{
    book doc;
    xq::worktable_t& table = doc.table();
    const int stretched = two_cells(table, edit_as::two_cell, 1, 1, 5, 3);
    const int one_cell_mode = two_cells(table, edit_as::one_cell, 2, 2, 3, 3);
    const int absolute_mode = two_cells(table, edit_as::absolute, 2, 2, 3, 3);
    // A 100 by 50 pixel picture at row 4, column 2 is written from column 1, row 3, with cx
    // 100×9525=952500 and cy 50×9525=476250.
    const int sized =
        table.add_mem_image_with_one_cell(picture.data(), picture_size, 4, 2, 100, 50, 1.0, 0, 0, nullptr);
    // Position 10,20 and size 30,40 in pixels become x 95250, y 190500, cx 285750 and cy 381000.
    const int placed = table.add_mem_absolute_image(picture.data(), picture_size, 10, 20, 30, 40, 1.0, nullptr);
    for (const int id : {stretched, one_cell_mode, absolute_mode, sized, placed})
        ASSERT_GT(id, 0);

    // A two-cell anchor in two_cell mode leaves out `editAs`, while the other modes name theirs.
    // Relationship ids follow the order of adding, rId1 to rId5.
    EXPECT_EQ(drawing_of(doc),
              "<xdr:twoCellAnchor>" + marker("xdr:from", 0, 0, 0, 0) + marker("xdr:to", 2, 0, 4, 0)
                  + picture_element(stretched, "rId1") + "</xdr:twoCellAnchor>"
                  + R"(<xdr:twoCellAnchor editAs="oneCell">)" + marker("xdr:from", 1, 0, 1, 0)
                  + marker("xdr:to", 2, 0, 2, 0) + picture_element(one_cell_mode, "rId2") + "</xdr:twoCellAnchor>"
                  + R"(<xdr:twoCellAnchor editAs="absolute">)" + marker("xdr:from", 1, 0, 1, 0)
                  + marker("xdr:to", 2, 0, 2, 0) + picture_element(absolute_mode, "rId3") + "</xdr:twoCellAnchor>"
                  + "<xdr:oneCellAnchor>" + marker("xdr:from", 1, 0, 3, 0) + R"(<xdr:ext cx="952500" cy="476250"/>)"
                  + picture_element(sized, "rId4") + "</xdr:oneCellAnchor>"
                  + R"(<xdr:absoluteAnchor><xdr:pos x="95250" y="190500"/><xdr:ext cx="285750" cy="381000"/>)"
                  + picture_element(placed, "rId5") + "</xdr:absoluteAnchor>");
}

// Past 225457 pixels the EMU no longer fit 32 bits.
TEST(DrawingWriter, AHugePictureKeepsItsSize)
{
    book doc;
    ASSERT_GT(doc.table().add_mem_image_with_one_cell(picture.data(), picture_size, 1, 1, 300000, 250000, 1.0, 0, 0,
                                                      nullptr),
              0);
    ASSERT_GT(doc.table().add_mem_absolute_image(picture.data(), picture_size, 300000, 1, 1, 1, 1.0, nullptr), 0);
    const std::string anchors = drawing_of(doc);
    // 300000×9525=2857500000, which is above the signed 32-bit maximum of 2147483647, and it is
    // written in full.
    EXPECT_NE(anchors.find(R"(<xdr:ext cx="2857500000" cy="2381250000"/>)"), std::string::npos) << anchors;
    EXPECT_NE(anchors.find(R"(<xdr:pos x="2857500000" y="9525"/>)"), std::string::npos) << anchors;
}

// A loaded drawing's offsets inside its cells are EMU as read, and written back as they are.
TEST(DrawingWriter, OffsetsInsideTheAnchorCellsAreKept)
{
    book doc;
    // Each corner takes its row offset first, then its column offset: 11 and 12 for from, 13 and
    // 14 for to, as the expected markers show.
    ASSERT_GT(doc.table().add_mem_image_with_two_cells(edit_as::two_cell, picture.data(), picture_size, 2, 3, 6, 7, 11,
                                                       12, 13, 14, nullptr),
              0);
    // Offsets 95250 and 190500 are already EMU and are written without being multiplied.
    ASSERT_GT(doc.table().add_mem_image_with_one_cell(picture.data(), picture_size, 9, 9, 10, 10, 1.0, 95250, 190500,
                                                      nullptr),
              0);
    const std::string anchors = drawing_of(doc);
    EXPECT_NE(anchors.find(marker("xdr:from", 2, 12, 1, 11) + marker("xdr:to", 6, 14, 5, 13)), std::string::npos)
        << anchors;
    EXPECT_NE(anchors.find(marker("xdr:from", 8, 190500, 8, 95250)), std::string::npos) << anchors;
}

TEST(DrawingWriter, PicturesOfOneImagePartShareItsRelationship)
{
    book doc;
    xq::worktable_t& table = doc.table();
    ASSERT_GT(two_cells(table, edit_as::two_cell, 1, 1, 2, 2), 0);
    xq::xml_part_t* drawing = static_cast<xq::worktable_part_t&>(table.part_()).get_drawings_part();
    ASSERT_NE(drawing, nullptr);
    // The drawing part's first child is the image part just added. Passing it to the second
    // picture reuses that part rather than storing the bytes again.
    auto* shown = static_cast<xq::image_part_t*>(drawing->get_child_parts().begin()->get());
    ASSERT_GT(two_cells(table, edit_as::two_cell, 4, 4, 5, 5, shown), 0);

    scratch_dir dir;
    saved_package saved(doc.save_to(dir));
    // Both pictures embed rId1, the drawing has a single relationship, and only one media file is
    // saved.
    EXPECT_EQ(matches(saved.text("xl/drawings/drawing1.xml"), R"re(r:embed="([^"]*)")re"),
              (std::vector<std::string>{"rId1", "rId1"}));
    EXPECT_EQ(matches(saved.text("xl/drawings/_rels/drawing1.xml.rels"), R"re(Id="([^"]*)")re"),
              std::vector<std::string>{"rId1"});
    EXPECT_EQ(std::count_if(saved.names.begin(), saved.names.end(),
                            [](const std::string& name) { return name.starts_with("xl/media/"); }),
              1);
}

// The image store serves the whole workbook; ids count across its sheets.
TEST(DrawingWriter, EachSheetWritesItsOwnPicturesOnly)
{
    book doc({"One", "Two"});
    const int first = two_cells(doc.table(0), edit_as::two_cell, 1, 1, 2, 2);
    const int second = two_cells(doc.table(1), edit_as::two_cell, 3, 3, 4, 4);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    // Each sheet's drawing lists only the picture added on that sheet.
    const std::string one = drawing_of(doc, "xl/drawings/drawing1.xml");
    const std::string two = drawing_of(doc, "xl/drawings/drawing2.xml");
    EXPECT_EQ(matches(one, R"re(cNvPr id="(\d+)")re"), std::vector<std::string>{std::to_string(first)});
    EXPECT_EQ(matches(two, R"re(cNvPr id="(\d+)")re"), std::vector<std::string>{std::to_string(second)});
}

TEST(DrawingWriter, ABackgroundAloneLeavesTheDrawingEmpty)
{
    book doc;
    xq::worktable_t& table = doc.table();
    // The drawings part is created on its own, so a drawing is written; the background picture
    // adds no anchor to it.
    table.create_drawings_part_if_not_exists__();
    ASSERT_GE(table.set_background_picture(picture.data(), picture_size, false), 0);
    EXPECT_EQ(drawing_of(doc), "");
}
