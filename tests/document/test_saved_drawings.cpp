/*
 * Tests that a worksheet drawing survives a load and save. Each test builds a package with
 * package_builder through with_drawing (or opens a sample file) and loads it into a
 * managed_document. Some tests then edit the sheet's pictures through the worktable's image
 * manager. Each test saves, then reads the written parts back with saved_package and compares the
 * drawing XML and its relationships against the markup that went in. The anchors are built from
 * the string constants below, so every expected fragment is matched character for character and
 * must stay byte-identical to what the save writes.
 */
#include "document/document_support.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/package_builder.h"
#include "mta/table/utils/drawing/image/table_image.h"
#include "support/picture_bytes.h"
#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

using document_test::managed_document;
using document_test::matches;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

// A loaded worksheet drawing written back: the pictures from the model, every other anchor
// (charts, shapes, groups, connectors) as it was read, in the file's order, its relationships
// under the ids the save gave them.
namespace {

// Namespace of the worksheet drawing elements, bound to the xdr prefix on the wsDr root that
// with_drawing writes.
const std::string ns_xdr = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
// Namespace of the DrawingML elements, bound to the a prefix on the same root.
const std::string ns_a = "http://schemas.openxmlformats.org/drawingml/2006/main";

// Loads a file into a fresh managed_document and saves it as a standard package; the document is
// destroyed when the function returns, so each call starts from nothing.
void load_and_save(const std::filesystem::path& from, const std::filesystem::path& to)
{
    managed_document doc;
    doc.load(from.string().c_str(), false);
    doc.save(to.string().c_str(), xq::file_format_enum::standard_package);
}

// A text box anchored between two cells; its text holds an escaped ampersand, so the saved copy
// must keep the entity for drawing.find(shape) to match.
const std::string shape =
    "<xdr:twoCellAnchor editAs=\"oneCell\"><xdr:from><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1"
    "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff>"
    "<xdr:row>4</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to><xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr>"
    "<xdr:cNvPr id=\"2\" name=\"TextBox 1\"/><xdr:cNvSpPr txBox=\"1\"/></xdr:nvSpPr><xdr:spPr><a:prstGeom "
    "prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr><xdr:txBody><a:bodyPr/><a:p><a:r><a:t>Note &amp; more</a:t>"
    "</a:r></a:p></xdr:txBody></xdr:sp><xdr:clientData/></xdr:twoCellAnchor>";
// An absolutely placed straight connector of zero height, which the model does not read as a
// picture.
const std::string connector =
    "<xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"0\"/><xdr:ext cx=\"952500\" cy=\"0\"/><xdr:cxnSp macro=\"\">"
    "<xdr:nvCxnSpPr><xdr:cNvPr id=\"4\" name=\"Straight Connector 3\"/><xdr:cNvCxnSpPr/></xdr:nvCxnSpPr>"
    "<xdr:spPr><a:prstGeom prst=\"line\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:cxnSp><xdr:clientData/>"
    "</xdr:absoluteAnchor>";
// A group holding one oval; the whole group must come back as one unit in its original place.
const std::string group =
    "<xdr:oneCellAnchor><xdr:from><xdr:col>7</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>0"
    "</xdr:rowOff></xdr:from><xdr:ext cx=\"952500\" cy=\"952500\"/><xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id=\"5\" "
    "name=\"Group 4\"/><xdr:cNvGrpSpPr/></xdr:nvGrpSpPr><xdr:grpSpPr/><xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr>"
    "<xdr:cNvPr id=\"6\" name=\"Oval 5\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:prstGeom prst=\"ellipse\">"
    "<a:avLst/></a:prstGeom></xdr:spPr></xdr:sp></xdr:grpSp><xdr:clientData/></xdr:oneCellAnchor>";
// The only picture among the first test's anchors; it embeds rId7, the image relationship that
// with_drawing adds when asked for a picture.
const std::string picture =
    "<xdr:oneCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>6</xdr:row><xdr:rowOff>0"
    "</xdr:rowOff></xdr:from><xdr:ext cx=\"190500\" cy=\"190500\"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"3\" "
    "name=\"Picture 2\"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip xmlns:r=\"" +
    document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
    "\" r:embed=\"rId7\"/></xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/></xdr:oneCellAnchor>";

// rel_doc without its last character, used as the value of the r prefix in every anchor that names
// a relationship; the link lambda further down appends relationship type names to the whole
// rel_doc instead.
const std::string r_ns = document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1);

// Builds a one-sheet package whose sheet points through rId1 to drawing1.xml, whose wsDr root
// wraps the given anchors in their order.
package_builder with_drawing(const std::string& anchors, bool with_picture)
{
    package_builder package;
    package.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
                                                  document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
                                                  "\"><sheetData/><drawing r:id=\"rId1\"/></worksheet>";
    package.add_part("xl/drawings/drawing1.xml",
                     "<xdr:wsDr xmlns:xdr=\"" + ns_xdr + "\" xmlns:a=\"" + ns_a + "\">" + anchors + "</xdr:wsDr>",
                     "application/vnd.openxmlformats-officedocument.drawing+xml",
                     "xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "drawing", "../drawings/drawing1.xml"});
    // Only with a picture does the drawing get a relationships part; without one, the drawing part
    // has no relationships of its own.
    if (with_picture) {
        // A generated 20 by 20 PNG, stored as xl/media/image1.png and reached from the drawing
        // through rId7.
        const std::vector<unsigned char> png = picture_test::png(20, 20);
        package.entries["xl/media/image1.png"] = std::string(png.begin(), png.end());
        package.default_type("png", "image/png");
        package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId7", "image", "../media/image1.png"});
    }
    // Returned by value so each caller can add more entries or relationship records before
    // writing.
    return package;
}

} // namespace

// Checks that anchors the model does not own keep their order around the pictures, and that a
// second round trip changes nothing.
TEST(SavedDrawings, ShapesGroupsAndConnectorsKeepTheirPlacesAmongThePictures)
{
    // One input drawing: the anchors in file order, and whether a picture with its image part goes
    // with them.
    struct drawing_case {
        std::string anchors;
        bool with_picture;
    };
    // The first case interleaves shape, picture, group and connector; the second has neither
    // picture nor image part.
    const drawing_case cases[] = {
        {shape + picture + group + connector, true},
        // A drawing of shapes only has no part of its own below it, and stays all the same.
        {shape + connector, false},
    };
    // Each case writes into its own scratch directory, so the files of one case never meet
    // another's.
    for (const drawing_case& c : cases) {
        scratch_dir dir;
        with_drawing(c.anchors, c.with_picture).write(dir.path / "in.xlsx");
        load_and_save(dir.path / "in.xlsx", dir.path / "out.xlsx");
        saved_package saved(dir.path / "out.xlsx");
        // The drawing part must exist in the saved package, even when it holds no picture.
        ASSERT_TRUE(saved.has("xl/drawings/drawing1.xml"));
        // The sheet must still point at its drawing after the save.
        EXPECT_NE(saved.text("xl/worksheets/sheet1.xml").find("<drawing r:id="), std::string::npos);
        const std::string drawing = saved.text("xl/drawings/drawing1.xml");
        const std::size_t shape_at = drawing.find(shape);
        const std::size_t connector_at = drawing.find(connector);
        EXPECT_NE(shape_at, std::string::npos) << drawing;
        EXPECT_NE(connector_at, std::string::npos) << drawing;
        // Shape before connector holds in both cases, as in the input.
        EXPECT_LT(shape_at, connector_at);
        if (c.with_picture) {
            // The picture is searched for by its element only, because the model rewrites its
            // anchor and ids.
            const std::size_t picture_at = drawing.find("<xdr:pic>");
            const std::size_t group_at = drawing.find(group);
            // Expected order in the saved file: shape, picture, group, connector, the same order
            // as the input.
            EXPECT_LT(shape_at, picture_at) << drawing;
            EXPECT_LT(picture_at, group_at) << drawing;
            EXPECT_LT(group_at, connector_at) << drawing;
        }

        // A second load and save writes the same drawing.
        load_and_save(dir.path / "out.xlsx", dir.path / "again.xlsx");
        // The output of a second round trip must equal the first saved drawing byte for byte.
        EXPECT_EQ(saved_package(dir.path / "again.xlsx").text("xl/drawings/drawing1.xml"), drawing);
    }
}

// Checks that each chart frame in a sample workbook still names a chart relationship whose target
// part was written.
TEST(SavedDrawings, ChartsStayReferencedFromTheirAnchors)
{
    scratch_dir dir;
    load_and_save(std::string(XQ_TEST_DATA_DIR) + "/real-world/123233_charts.xlsx", dir.path / "out.xlsx");
    saved_package saved(dir.path / "out.xlsx");
    const std::string drawing = saved.text("xl/drawings/drawing1.xml");
    // The sample's drawing is expected to hold four chart references; each captured id is the r:id
    // of one of them.
    const std::vector<std::string> ids = matches(drawing, "<c:chart [^>]*r:id=\"([^\"]+)\"");
    ASSERT_EQ(ids.size(), 4u) << drawing;
    const std::string rels = saved.text("xl/drawings/_rels/drawing1.xml.rels");
    for (const std::string& id : ids) {
        // Exactly one relationship of chart type may carry each id.
        const std::vector<std::string> targets =
            matches(rels, "<Relationship Id=\"" + id + "\" Type=\"[^\"]*/chart\" Target=\"([^\"]+)\"");
        ASSERT_EQ(targets.size(), 1u) << id << " in " << rels;
        // The target is resolved relative to the drawing's folder before checking that the part
        // exists.
        EXPECT_TRUE(saved.has(document_test::resolved("xl/drawings/", targets[0]))) << targets[0];
    }
}

namespace {

// A picture with everything a load and save must keep: its name, alt text and title, a click
// hyperlink to a place in the workbook, its locks, cropping, colour state, position in the
// drawing, outline and shadow. The anchor is moved or removed through the model.
const std::string dressed_picture_from =
    "<xdr:twoCellAnchor editAs=\"oneCell\"><xdr:from><xdr:col>1</xdr:col><xdr:colOff>12700</xdr:colOff>"
    "<xdr:row>2</xdr:row><xdr:rowOff>25400</xdr:rowOff></xdr:from>";
// The end marker of the dressed picture, three columns right of and seven rows below its start.
const std::string dressed_picture_to =
    "<xdr:to><xdr:col>4</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>9</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>";
// Builds the dressed picture's anchor body, with the image and hyperlink relationship ids passed
// in. Callers pass the ids expected after a save to build the expected text, and the input ids to
// build the package.
std::string dressed_picture_body(const std::string& image_id, const std::string& link_id)
{
    return "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"7\" name=\"Logo\" descr=\"Company logo\" title=\"Logo\">"
           "<a:hlinkClick xmlns:r=\"" + r_ns + "\" r:id=\"" + link_id + "\"/></xdr:cNvPr><xdr:cNvPicPr>"
           "<a:picLocks noChangeAspect=\"1\" noChangeArrowheads=\"1\"/></xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill>"
           "<a:blip xmlns:r=\"" + r_ns + "\" r:embed=\"" + image_id + "\" cstate=\"print\"/><a:srcRect l=\"10000\" "
           "t=\"5000\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr bwMode=\"auto\"><a:xfrm>"
           "<a:off x=\"12700\" y=\"25400\"/><a:ext cx=\"1905000\" cy=\"1333500\"/></a:xfrm><a:prstGeom prst=\"rect\">"
           "<a:avLst/></a:prstGeom><a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></a:ln>"
           "<a:effectLst><a:outerShdw blurRad=\"50800\" dist=\"38100\" dir=\"2700000\"><a:prstClr val=\"black\">"
           "<a:alpha val=\"40000\"/></a:prstClr></a:outerShdw></a:effectLst></xdr:spPr></xdr:pic><xdr:clientData/>"
           "</xdr:twoCellAnchor>";
}
// A text box whose click opens a web page, and one whose click runs a macro (an empty id that
// names no relationship).
std::string linked_shape(const std::string& link_id)
{
    // The text box's click link is a relationship id; the caller gives it one pointing at an
    // external hyperlink.
    return "<xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"0\"/><xdr:ext cx=\"952500\" cy=\"190500\"/><xdr:sp macro=\"\" "
           "textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"8\" name=\"Link box\"><a:hlinkClick xmlns:r=\"" + r_ns +
           "\" r:id=\"" + link_id + "\"/></xdr:cNvPr><xdr:cNvSpPr txBox=\"1\"/></xdr:nvSpPr><xdr:spPr/></xdr:sp>"
           "<xdr:clientData/></xdr:absoluteAnchor>";
}
// A button whose macro attribute names a macro and whose hlinkClick has an empty r:id. The
// expected output keeps the empty id, and no relationship is added for it.
const std::string macro_shape =
    "<xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"190500\"/><xdr:ext cx=\"952500\" cy=\"190500\"/><xdr:sp "
    "macro=\"[0]!Run\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"9\" name=\"Button\"><a:hlinkClick xmlns:r=\"" + r_ns +
    "\" r:id=\"\"/></xdr:cNvPr><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr/></xdr:sp><xdr:clientData/></xdr:absoluteAnchor>";

// Builds the dressed picture (image rId7, link rId3), the linked text box (rId5) and the macro
// button, followed by the two hyperlink records.
package_builder with_dressed_picture()
{
    package_builder package = with_drawing(dressed_picture_from + dressed_picture_to +
                                               dressed_picture_body("rId7", "rId3") + linked_shape("rId5") +
                                               macro_shape,
                                           true);
    // rId3 targets a place inside the workbook, and rId5 an external page; the extra true on the
    // second record is passed only for the external target.
    const std::string rels = "xl/drawings/_rels/drawing1.xml.rels";
    package.add_record(rels, {"rId3", "hyperlink", "#Sheet1!A1"});
    package.add_record(rels, {"rId5", "hyperlink", "https://example.com/page", true});
    return package;
}

// Dereferences each step without checks: the loaded workbook must have a worksheet Sheet1 holding
// a worktable of the same name.
xq::worktable_t& sheet_of(managed_document& doc)
{
    return *doc.get_workbook()->get_worksheet("Sheet1")->get_worktable("Sheet1");
}

} // namespace

// A loaded picture keeps its markup and takes its place from the model; the links that the
// kept markup names are written back with it under new ids, after the image parts'.
TEST(SavedDrawings, LoadedPicturesKeepTheirPropertiesAndLinks)
{
    // The start marker after moving the picture down three rows: row 2 becomes 5, and the offsets
    // are unchanged.
    const std::string moved_from =
        "<xdr:from><xdr:col>1</xdr:col><xdr:colOff>12700</xdr:colOff><xdr:row>5</xdr:row><xdr:rowOff>25400</xdr:rowOff>"
        "</xdr:from>";
    // The end marker after the same move: row 9 becomes 12.
    const std::string moved_to =
        "<xdr:to><xdr:col>4</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>12</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>";
    // A 30 by 30 PNG, captured by the case that places a new picture.
    const std::vector<unsigned char> png = picture_test::png(30, 30, 1);
    // Each case names an edit on the loaded sheet and the expected results. picture is the
    // expected anchor text, with the empty string meaning none. picture_link and shape_link are
    // the ids the two hyperlinks should get. added means a new picture was placed.
    const struct {
        const char* name;
        std::function<void(xq::worktable_t&)> edit;
        std::string picture;
        std::string picture_link;
        std::string shape_link;
        bool added;
    } cases[] = {
        {"as loaded", [](xq::worktable_t&) {},
         dressed_picture_from + dressed_picture_to + dressed_picture_body("rId1", "rId2"), "rId2", "rId3", false},
        {"moved down three rows",
         [](xq::worktable_t& sheet) {
             // Edits the loaded picture's two-cell region in place, so the save writes the new
             // rows into the kept markup.
             auto& region = sheet.get_image_manager()->get_table_image_by_index(sheet.get_id(), 0)->two_cell;
             region.from_row += 3;
             region.to_row += 3;
         },
         moved_from + moved_to + dressed_picture_body("rId1", "rId2"), "rId2", "rId3", false},
        {"another placed: it follows, its part before the links",
         [&png](xq::worktable_t& sheet) {
             // Placing a picture from memory must return a positive result. The case expects the
             // new image part to take rId2, pushing the picture link to rId3 and the text box link
             // to rId4.
             ASSERT_GT(sheet.add_mem_image_with_one_cell(png.data(), static_cast<std::uint32_t>(png.size()), 20, 1, 0,
                                                         0, 1.0, 0, 0, nullptr),
                       0);
         },
         dressed_picture_from + dressed_picture_to + dressed_picture_body("rId1", "rId3"), "rId3", "rId4", true},
        {"removed, and its link with it",
         [](xq::worktable_t& sheet) { sheet.get_image_manager()->delete_table_image_by_index(sheet.get_id(), 0); }, "",
         "", "rId2", false},
    };
    // Every case starts from a freshly written and loaded package, so the edits never accumulate.
    for (const auto& c : cases) {
        scratch_dir dir;
        with_dressed_picture().write(dir.path / "in.xlsx");
        managed_document doc;
        doc.load((dir.path / "in.xlsx").string().c_str(), false);
        xq::worktable_t& sheet = sheet_of(doc);
        // Only the dressed picture is loaded as an image; the text box and the button are not.
        ASSERT_EQ(sheet.get_image_manager()->image_count(sheet.get_id()), 1u) << c.name;
        c.edit(sheet);
        doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
        saved_package saved(dir.path / "out.xlsx");
        const std::string drawing = saved.text("xl/drawings/drawing1.xml");
        const std::string rels = saved.text("xl/drawings/_rels/drawing1.xml.rels");
        // Builds the exact relationship element expected for a hyperlink: a target starting with #
        // is internal and gets no TargetMode, and any other target is marked External.
        const auto link = [](const std::string& id, const std::string& target) {
            return "<Relationship Id=\"" + id + "\" Type=\"" + document_test::rel_doc + "hyperlink\" Target=\"" + target +
                   "\"" + (target.starts_with('#') ? "" : " TargetMode=\"External\"") + "/>";
        };
        // The text box and the macro button must stay together, in that order, with the text box's
        // link renumbered to the case's shape_link.
        EXPECT_NE(drawing.find(linked_shape(c.shape_link) + macro_shape), std::string::npos) << c.name << "\n" << drawing;
        EXPECT_NE(rels.find(link(c.shape_link, "https://example.com/page")), std::string::npos) << c.name << "\n" << rels;
        // A picture element must be missing exactly when the loaded picture was removed and none
        // was placed.
        EXPECT_EQ(drawing.find("<xdr:pic>") == std::string::npos, c.picture.empty() && !c.added) << c.name;
        if (c.added)
            EXPECT_GT(drawing.find("name=\"picture "), drawing.find(macro_shape)) << c.name << "\n" << drawing;
        // When the picture is removed, its internal link to #Sheet1!A1 must be gone from the
        // relationships too.
        if (c.picture.empty()) {
            EXPECT_EQ(rels.find("#Sheet1!A1"), std::string::npos) << c.name << "\n" << rels;
            continue;
        }
        // The kept picture markup must come back in full, under the ids the save assigned.
        EXPECT_NE(drawing.find(c.picture), std::string::npos) << c.name << "\n" << drawing;
        EXPECT_NE(rels.find(link(c.picture_link, "#Sheet1!A1")), std::string::npos) << c.name << "\n" << rels;

        // Saved once more, from the same model and loaded anew, the drawing stays as it is.
        doc.save((dir.path / "again.xlsx").string().c_str(), xq::file_format_enum::standard_package);
        // A second save from the same, unchanged model must give the same drawing.
        EXPECT_EQ(saved_package(dir.path / "again.xlsx").text("xl/drawings/drawing1.xml"), drawing) << c.name;
        // Reloading the saved file and saving it again must reproduce both the drawing and its
        // relationships exactly.
        load_and_save(dir.path / "out.xlsx", dir.path / "reloaded.xlsx");
        saved_package reloaded(dir.path / "reloaded.xlsx");
        EXPECT_EQ(reloaded.text("xl/drawings/drawing1.xml"), drawing) << c.name;
        EXPECT_EQ(reloaded.text("xl/drawings/_rels/drawing1.xml.rels"), rels) << c.name;
    }
}

// Metafile pictures are measured from their headers and placed like any other: the anchor
// and the part stay. One whose bytes no probe knows is not placed, and its anchor is kept as
// read while the part it shows is still there.
TEST(SavedDrawings, PicturesOfEveryFormatKeepTheirAnchorAndPart)
{
    // An 88-byte buffer, with a few bytes set so that the loader measures it as an EMF picture.
    std::vector<unsigned char> emf(88, 0);
    emf[0] = 1;
    emf[40] = ' ';
    emf[41] = 'E';
    emf[42] = 'M';
    emf[43] = 'F';
    // A 40-byte buffer, whose leading bytes the loader should read as a WMF picture.
    std::vector<unsigned char> wmf{0xd7, 0xcd, 0xc6, 0x9a, 0, 0, 0, 0, 0, 0, 0xa0, 0x05, 0xa0, 0x05, 0xa0, 0x05};
    wmf.resize(40, 0);
    // Each case gives a media extension, its content type, the part's bytes, and how many images
    // the model should hold after loading.
    const struct {
        const char* extension;
        const char* type;
        std::vector<unsigned char> bytes;
        std::uint64_t placed;
    } cases[] = {
        {"emf", "image/x-emf", emf, 1},
        {"wmf", "image/x-wmf", wmf, 1},
        {"bin", "application/octet-stream", {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, 0},
    };
    // The drawing is built without the PNG, so each case's own media part is the only image.
    for (const auto& c : cases) {
        package_builder package = with_drawing(dressed_picture_from + dressed_picture_to +
                                                   dressed_picture_body("rId7", "rId3"),
                                               false);
        // The image part is named by the case's extension, and its extension gets a default
        // content type.
        const std::string media = std::string("xl/media/image1.") + c.extension;
        package.entries[media] = std::string(c.bytes.begin(), c.bytes.end());
        package.default_type(c.extension, c.type);
        package.add_record("xl/drawings/_rels/drawing1.xml.rels",
                           {"rId7", "image", std::string("../media/image1.") + c.extension});
        package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId3", "hyperlink", "#Sheet1!A1"});
        scratch_dir dir;
        package.write(dir.path / "in.xlsx");
        managed_document doc;
        doc.load((dir.path / "in.xlsx").string().c_str(), false);
        const xq::worktable_t& sheet = sheet_of(doc);
        // The bin case is not placed as an image, yet the checks below expect its anchor and bytes
        // back.
        EXPECT_EQ(sheet.get_image_manager()->image_count(sheet.get_id()), c.placed) << c.extension;
        doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
        saved_package saved(dir.path / "out.xlsx");
        const std::string drawing = saved.text("xl/drawings/drawing1.xml");
        // In every case the anchor must come back as read, with its image id renumbered to rId1
        // and its hyperlink to rId2.
        EXPECT_NE(drawing.find(dressed_picture_from + dressed_picture_to + dressed_picture_body("rId1", "rId2")),
                  std::string::npos)
            << c.extension << "\n" << drawing;
        // The saved rId1 relationship must be of image type, and its part must hold the original
        // bytes unchanged.
        const std::vector<std::string> targets = matches(saved.text("xl/drawings/_rels/drawing1.xml.rels"),
                                                         "<Relationship Id=\"rId1\" Type=\"[^\"]*/image\" Target=\"([^\"]+)\"");
        ASSERT_EQ(targets.size(), 1u) << c.extension;
        EXPECT_EQ(saved.text(document_test::resolved("xl/drawings/", targets[0])),
                  std::string(c.bytes.begin(), c.bytes.end()))
            << c.extension;
    }
}

namespace {

// The drawing part of the first sheet.
const xq::drawings_part_t& drawing_of(managed_document& doc)
{
    // Walks the workbook part, then worksheet parts, then worktable parts, then drawing parts, and
    // returns the first drawing found.
    for (const auto& sheet : doc.get_workbook_part()->get_child_parts())
        if (sheet->get_kind() == document_test::kinds::worksheet_kind)
            for (const auto& table : sheet->get_child_parts())
                if (table->get_kind() == document_test::kinds::worktable_kind)
                    for (const auto& drawing : table->get_child_parts())
                        if (drawing->get_kind() == document_test::kinds::drawing_kind)
                            return drawing->as<xq::drawings_part_t>();
    // Reached only when no sheet in the document has a drawing part.
    throw std::logic_error("no drawing");
}

} // namespace

// The plain cell and offset elements of the anchors' markers are left out of the kept tree,
// the first ones of each marker up to one the file writes otherwise; every anchor, a picture's
// or a shape's, is written back as it was read.
TEST(SavedDrawings, MarkersWithChildrenLeftOutAreWrittenAsRead)
{
    // Builds a two-cell shape anchor around a given start marker; its end marker and shape body
    // are the same in every case.
    const auto shape_with = [](const std::string& from) {
        return "<xdr:twoCellAnchor>" + from + "<xdr:to><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>4"
               "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to><xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr "
               "id=\"2\" name=\"Box\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr/></xdr:sp><xdr:clientData/>"
               "</xdr:twoCellAnchor>";
    };
    // left_out is how many leading children of the start marker the kept tree is expected to drop.
    // A child that the writer would print differently stops the run.
    const struct {
        const char* name;
        std::string anchor;
        std::size_t left_out;
    } cases[] = {
        {"plain", shape_with("<xdr:from><xdr:col>3</xdr:col><xdr:colOff>-12700</xdr:colOff><xdr:row>1</xdr:row>"
                             "<xdr:rowOff>9223372036854775807</xdr:rowOff></xdr:from>"),
         4},
        {"a row written with a leading zero",
         shape_with("<xdr:from><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>01</xdr:row><xdr:rowOff>0"
                    "</xdr:rowOff></xdr:from>"),
         2},
        {"a column with an attribute",
         shape_with("<xdr:from><xdr:col x=\"1\">3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0"
                    "</xdr:rowOff></xdr:from>"),
         0},
        {"out of order", shape_with("<xdr:from><xdr:colOff>0</xdr:colOff><xdr:col>3</xdr:col><xdr:row>1</xdr:row>"
                                    "<xdr:rowOff>0</xdr:rowOff></xdr:from>"),
         0},
        {"another prefix for the same namespace",
         shape_with("<xdr:from xmlns:d=\"" + ns_xdr + "\"><xdr:col>3</xdr:col><d:colOff>0</d:colOff><xdr:row>1"
                    "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"),
         1},
        {"a comment between", shape_with("<xdr:from><xdr:col>3</xdr:col><!-- c --><xdr:colOff>0</xdr:colOff><xdr:row>1"
                                         "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"),
         4},
        {"an extra child after them",
         shape_with("<xdr:from><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0"
                    "</xdr:rowOff><xdr:extra/></xdr:from>"),
         4},
        {"a picture", dressed_picture_from + dressed_picture_to + dressed_picture_body("rId7", "rId3"), 4},
    };
    // Each case gets the PNG and rId7 from with_drawing, plus the rId3 hyperlink used by the
    // picture case.
    for (const auto& c : cases) {
        scratch_dir dir;
        package_builder package = with_drawing(c.anchor, true);
        package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId3", "hyperlink", "#Sheet1!A1"});
        package.write(dir.path / "in.xlsx");
        managed_document doc;
        doc.load((dir.path / "in.xlsx").string().c_str(), false);
        const xq::drawings_part_t& part = drawing_of(doc);
        // The anchor is the first child of the kept drawing's root element; its own first child is
        // the start marker.
        const xq::xml::sxml::xml_node_t* anchor = xq::kept_document_element(part.kept_root())->first_child;
        ASSERT_NE(anchor, nullptr) << c.name;
        // A marker with nothing dropped has no record, which counts as zero.
        const xq::drawings_t::dropped_marker* dropped = part.drawings().dropped_children(anchor->first_child);
        EXPECT_EQ(dropped ? dropped->count : 0u, c.left_out) << c.name;

        doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
        // The expected text is the input anchor with its ids renumbered; the replaced spans are
        // r:embed="rId7" (14 characters) and r:id="rId3" (11 characters).
        std::string want = c.anchor;
        // The saved drawing names the image part and the link by the ids it gave them.
        if (const std::size_t at = want.find("r:embed=\"rId7\""); at != std::string::npos)
            want.replace(at, 14, "r:embed=\"rId1\"");
        if (const std::size_t at = want.find("r:id=\"rId3\""); at != std::string::npos)
            want.replace(at, 11, "r:id=\"rId2\"");
        // The saved drawing carries no comment, so the 10 characters of "<!-- c -->" are cut from
        // the expected text.
        if (const std::size_t at = want.find("<!-- c -->"); at != std::string::npos)
            want.erase(at, 10);
        const std::string drawing = saved_package(dir.path / "out.xlsx").text("xl/drawings/drawing1.xml");
        // Whatever was dropped from the kept tree must be written back so that the anchor reads
        // exactly as in the input.
        EXPECT_NE(drawing.find(want), std::string::npos) << c.name << "\n" << drawing;
    }
}

// Pictures of two image parts, in an order of their own among the anchors: each kept anchor
// finds its own picture and part, a removed picture's anchor goes and a picture placed since
// follows the loaded ones.
TEST(SavedDrawings, EachKeptAnchorFindsItsPictureAndPart)
{
    // A picture anchored at column 0 of the given row, with id row plus 2 and name P followed by
    // the row.
    const auto picture = [](int row, const std::string& image_id) {
        const std::string r = std::to_string(row);
        return "<xdr:oneCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + r +
               "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"190500\" cy=\"190500\"/><xdr:pic>"
               "<xdr:nvPicPr><xdr:cNvPr id=\"" + std::to_string(row + 2) + "\" name=\"P" + r + "\"/><xdr:cNvPicPr/>"
               "</xdr:nvPicPr><xdr:blipFill><a:blip xmlns:r=\"" + r_ns + "\" r:embed=\"" + image_id + "\"/>"
               "</xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/></xdr:oneCellAnchor>";
    };
    // The anchors alternate between two image parts: P1 and P3 use rId8, P2 and P4 use rId7.
    package_builder package = with_drawing(picture(1, "rId8") + picture(2, "rId7") + picture(3, "rId8") +
                                               picture(4, "rId7"),
                                           true);
    // A second PNG of a different size and seed, reached through rId8; the png content type is
    // already set by with_drawing.
    const std::vector<unsigned char> second = picture_test::png(40, 20, 2);
    package.entries["xl/media/image2.png"] = std::string(second.begin(), second.end());
    package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId8", "image", "../media/image2.png"});
    scratch_dir dir;
    package.write(dir.path / "in.xlsx");
    managed_document doc;
    doc.load((dir.path / "in.xlsx").string().c_str(), false);
    xq::worktable_t& sheet = sheet_of(doc);
    // Each of the four anchors is loaded as its own image.
    ASSERT_EQ(sheet.get_image_manager()->image_count(sheet.get_id()), 4u);
    // The picture read from the third anchor goes; another is placed.
    std::int32_t third = -1;
    for (std::uint64_t at = 0; at < 4; ++at) {
        std::int32_t id = -1;
        // The anchor written with row 3 (P3) is found by one_cell.row == 4, so the model counts
        // rows from one; the assertion on names below, which leaves out P3, bears this out.
        if (sheet.get_image_manager()->get_table_image_by_index(sheet.get_id(), at, &id)->one_cell.row == 4)
            third = id;
    }
    // The removed image is found by id, so a positive id must have been found.
    ASSERT_GT(third, 0);
    sheet.get_image_manager()->delete_table_image_by_id(third);
    const std::vector<unsigned char> png = picture_test::png(30, 30, 1);
    // Places a new picture, which the checks below expect to be written after the loaded ones.
    ASSERT_GT(sheet.add_mem_image_with_one_cell(png.data(), static_cast<std::uint32_t>(png.size()), 20, 1, 0, 0, 1.0,
                                                0, 0, nullptr),
              0);
    doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);

    saved_package saved(dir.path / "out.xlsx");
    const std::string drawing = saved.text("xl/drawings/drawing1.xml");
    const std::string rels = saved.text("xl/drawings/_rels/drawing1.xml.rels");
    // The four names must be P1, P2 and P4 in their loaded order, then the placed picture.
    const std::vector<std::string> names = matches(drawing, "name=\"([^\"]+)\"");
    ASSERT_EQ(names.size(), 4u) << drawing;
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), (std::vector<std::string>{"P1", "P2", "P4"}));
    EXPECT_TRUE(names[3].starts_with("picture ")) << names[3];
    // One embed per anchor, in anchor order; each one is resolved to its part's bytes below.
    const std::vector<std::string> embeds = matches(drawing, "r:embed=\"([^\"]+)\"");
    ASSERT_EQ(embeds.size(), 4u) << drawing;
    // Returns the bytes of the single image part an id names, or an empty string when the id
    // resolves to no part or to more than one.
    const auto bytes_of = [&](const std::string& id) {
        const std::vector<std::string> targets =
            matches(rels, "<Relationship Id=\"" + id + "\" Type=\"[^\"]*/image\" Target=\"([^\"]+)\"");
        return targets.size() == 1 ? saved.text(document_test::resolved("xl/drawings/", targets[0])) : std::string();
    };
    // P1 used rId8 and must still show the second PNG.
    EXPECT_EQ(bytes_of(embeds[0]), std::string(second.begin(), second.end()));
    // P2 and P4 both used rId7 and must show the same part, which differs from P1's.
    EXPECT_EQ(bytes_of(embeds[1]), bytes_of(embeds[2]));
    EXPECT_NE(bytes_of(embeds[0]), bytes_of(embeds[1]));
    // The placed picture must show the bytes it was placed from.
    EXPECT_EQ(bytes_of(embeds[3]), std::string(png.begin(), png.end()));
}
