#include "document/document_support.h"

#include <string>
#include <vector>

#include "document/package_builder.h"
#include "support/picture_bytes.h"

using document_test::managed_document;
using document_test::matches;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

// A loaded worksheet drawing written back: the pictures from the model, every other anchor
// (charts, shapes, groups, connectors) as it was read, in the file's order, its relationships
// under the ids the save gave them.
namespace {

const std::string ns_xdr = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
const std::string ns_a = "http://schemas.openxmlformats.org/drawingml/2006/main";

void load_and_save(const std::filesystem::path& from, const std::filesystem::path& to)
{
    managed_document doc;
    doc.load(from.string().c_str(), false);
    doc.save(to.string().c_str(), xq::file_format_enum::standard_package);
}

const std::string shape =
    "<xdr:twoCellAnchor editAs=\"oneCell\"><xdr:from><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1"
    "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff>"
    "<xdr:row>4</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to><xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr>"
    "<xdr:cNvPr id=\"2\" name=\"TextBox 1\"/><xdr:cNvSpPr txBox=\"1\"/></xdr:nvSpPr><xdr:spPr><a:prstGeom "
    "prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr><xdr:txBody><a:bodyPr/><a:p><a:r><a:t>Note &amp; more</a:t>"
    "</a:r></a:p></xdr:txBody></xdr:sp><xdr:clientData/></xdr:twoCellAnchor>";
const std::string connector =
    "<xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"0\"/><xdr:ext cx=\"952500\" cy=\"0\"/><xdr:cxnSp macro=\"\">"
    "<xdr:nvCxnSpPr><xdr:cNvPr id=\"4\" name=\"Straight Connector 3\"/><xdr:cNvCxnSpPr/></xdr:nvCxnSpPr>"
    "<xdr:spPr><a:prstGeom prst=\"line\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:cxnSp><xdr:clientData/>"
    "</xdr:absoluteAnchor>";
const std::string group =
    "<xdr:oneCellAnchor><xdr:from><xdr:col>7</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>0"
    "</xdr:rowOff></xdr:from><xdr:ext cx=\"952500\" cy=\"952500\"/><xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id=\"5\" "
    "name=\"Group 4\"/><xdr:cNvGrpSpPr/></xdr:nvGrpSpPr><xdr:grpSpPr/><xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr>"
    "<xdr:cNvPr id=\"6\" name=\"Oval 5\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:prstGeom prst=\"ellipse\">"
    "<a:avLst/></a:prstGeom></xdr:spPr></xdr:sp></xdr:grpSp><xdr:clientData/></xdr:oneCellAnchor>";
const std::string picture =
    "<xdr:oneCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>6</xdr:row><xdr:rowOff>0"
    "</xdr:rowOff></xdr:from><xdr:ext cx=\"190500\" cy=\"190500\"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"3\" "
    "name=\"Picture 2\"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip xmlns:r=\"" +
    document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
    "\" r:embed=\"rId7\"/></xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/></xdr:oneCellAnchor>";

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
    if (with_picture) {
        const std::vector<unsigned char> png = picture_test::png(20, 20);
        package.entries["xl/media/image1.png"] = std::string(png.begin(), png.end());
        package.default_type("png", "image/png");
        package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId7", "image", "../media/image1.png"});
    }
    return package;
}

} // namespace

TEST(SavedDrawings, ShapesGroupsAndConnectorsKeepTheirPlacesAmongThePictures)
{
    struct drawing_case {
        std::string anchors;
        bool with_picture;
    };
    const drawing_case cases[] = {
        {shape + picture + group + connector, true},
        // A drawing of shapes only has no part of its own below it, and stays all the same.
        {shape + connector, false},
    };
    for (const drawing_case& c : cases) {
        scratch_dir dir;
        with_drawing(c.anchors, c.with_picture).write(dir.path / "in.xlsx");
        load_and_save(dir.path / "in.xlsx", dir.path / "out.xlsx");
        saved_package saved(dir.path / "out.xlsx");
        ASSERT_TRUE(saved.has("xl/drawings/drawing1.xml"));
        EXPECT_NE(saved.text("xl/worksheets/sheet1.xml").find("<drawing r:id="), std::string::npos);
        const std::string drawing = saved.text("xl/drawings/drawing1.xml");
        const std::size_t shape_at = drawing.find(shape);
        const std::size_t connector_at = drawing.find(connector);
        EXPECT_NE(shape_at, std::string::npos) << drawing;
        EXPECT_NE(connector_at, std::string::npos) << drawing;
        EXPECT_LT(shape_at, connector_at);
        if (c.with_picture) {
            const std::size_t picture_at = drawing.find("<xdr:pic>");
            const std::size_t group_at = drawing.find(group);
            EXPECT_LT(shape_at, picture_at) << drawing;
            EXPECT_LT(picture_at, group_at) << drawing;
            EXPECT_LT(group_at, connector_at) << drawing;
        }

        // A second load and save writes the same drawing.
        load_and_save(dir.path / "out.xlsx", dir.path / "again.xlsx");
        EXPECT_EQ(saved_package(dir.path / "again.xlsx").text("xl/drawings/drawing1.xml"), drawing);
    }
}

TEST(SavedDrawings, ChartsStayReferencedFromTheirAnchors)
{
    scratch_dir dir;
    load_and_save(std::string(XQ_TEST_DATA_DIR) + "/real-world/123233_charts.xlsx", dir.path / "out.xlsx");
    saved_package saved(dir.path / "out.xlsx");
    const std::string drawing = saved.text("xl/drawings/drawing1.xml");
    const std::vector<std::string> ids = matches(drawing, "<c:chart [^>]*r:id=\"([^\"]+)\"");
    ASSERT_EQ(ids.size(), 4u) << drawing;
    const std::string rels = saved.text("xl/drawings/_rels/drawing1.xml.rels");
    for (const std::string& id : ids) {
        const std::vector<std::string> targets =
            matches(rels, "<Relationship Id=\"" + id + "\" Type=\"[^\"]*/chart\" Target=\"([^\"]+)\"");
        ASSERT_EQ(targets.size(), 1u) << id << " in " << rels;
        EXPECT_TRUE(saved.has(document_test::resolved("xl/drawings/", targets[0]))) << targets[0];
    }
}
