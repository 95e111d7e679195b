/*
 * Checks the reader of a sheet's drawing part. Each test feeds anchor XML into a drawing part
 * added to a test sheet, then inspects the drawings component that part owns, whose anchors are
 * keyed by the relationship id of each picture. Cell markers come out counted from one, and
 * extents are divided by 9525, in both the prefixed and the default-namespace spelling. Malformed
 * anchors must end the load with a message. An image part read in later must be placed once for
 * every anchor naming its id, and those anchors are then used up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mta/table/utils/drawing/image/table_image.h"
#include "sheet_parts.h"
#include "support/picture_bytes.h"
#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"

namespace {

using readers_test::feed_failure;
using readers_test::sheet_parts;
using info_t = xq::drawings_t::image_info;

// Namespace URIs of the drawing, DrawingML main and relationship vocabularies; drawing_xml binds
// them to xdr, a and r, or in the unprefixed form makes the first the default namespace and binds
// the last to rel.
const std::string xdr_ns = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
const std::string a_ns = "http://schemas.openxmlformats.org/drawingml/2006/main";
const std::string r_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A drawing of the anchors, written with the usual prefixes; unprefixed, its elements take the
// drawing vocabulary as default namespace, as openpyxl writes them, and the relationship
// attributes another prefix.
std::string drawing_xml(std::string body, bool unprefixed = false)
{
    // Prefixed form: the body goes in as written.
    if (!unprefixed)
        return "<xdr:wsDr xmlns:xdr=\"" + xdr_ns + "\" xmlns:a=\"" + a_ns + "\" xmlns:r=\"" + r_ns + "\">" + body +
               "</xdr:wsDr>";
    // Strips every xdr: prefix, closing tags included, so those elements fall into the default
    // namespace declared below; the a: prefix is left alone.
    for (std::size_t at; (at = body.find("xdr:")) != std::string::npos;)
        body.erase(at, 4);
    // Renames r:embed to rel:embed so the attribute is found through a different prefix bound to
    // the same namespace; the replacement contains no r:embed, so the loop ends.
    for (std::size_t at; (at = body.find("r:embed")) != std::string::npos;)
        body.replace(at, 7, "rel:embed");
    return "<wsDr xmlns=\"" + xdr_ns + "\" xmlns:a=\"" + a_ns + "\" xmlns:rel=\"" + r_ns + "\">" + body + "</wsDr>";
}

// A picture whose blip embeds the given relationship id; the reader records its anchor under this
// id.
std::string pic(const char* id)
{
    return std::string("<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"1\" name=\"Picture 1\"/><xdr:cNvPicPr/></xdr:nvPicPr>"
                       "<xdr:blipFill><a:blip r:embed=\"") +
           id + "\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:xfrm><a:off x=\"1\" y=\"2\"/>"
                "<a:ext cx=\"3\" cy=\"4\"/></a:xfrm></xdr:spPr></xdr:pic>";
}

// A from or to marker at the given zero-based col and row with zero offsets; the reader stores
// both plus one.
std::string marker(const char* name, int col, int row)
{
    return std::string("<xdr:") + name + "><xdr:col>" + std::to_string(col) + "</xdr:col><xdr:colOff>0</xdr:colOff>"
           "<xdr:row>" + std::to_string(row) + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:" + name + ">";
}

// Two-cell anchor from col 1, row 2 to col 4, row 10, editAs oneCell, picture rId1.
const std::string two_cell = "<xdr:twoCellAnchor editAs=\"oneCell\">" + marker("from", 1, 2) + marker("to", 4, 10) +
                             pic("rId1") + "<xdr:clientData/></xdr:twoCellAnchor>";
// One-cell anchor at col 0, row 0 with an extent of 952500 by 476250, picture rId2.
const std::string one_cell = "<xdr:oneCellAnchor>" + marker("from", 0, 0) +
                             "<xdr:ext cx=\"952500\" cy=\"476250\"/>" + pic("rId2") + "<xdr:clientData/>"
                             "</xdr:oneCellAnchor>";
// Absolute anchor with no cell markers, picture rId3; its height 95249 falls one short of a whole
// multiple of 9525.
const std::string absolute = "<xdr:absoluteAnchor><xdr:pos x=\"9525\" y=\"19050\"/><xdr:ext cx=\"95250\" cy=\"95249\"/>" +
                             pic("rId3") + "<xdr:clientData/></xdr:absoluteAnchor>";
// A shape with no picture, which must leave no anchor behind.
const std::string shape_only = "<xdr:twoCellAnchor editAs=\"absolute\">" + marker("from", 7, 7) + marker("to", 8, 8) +
                               "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"Box\"/><xdr:cNvSpPr/></xdr:nvSpPr>"
                               "<xdr:spPr/></xdr:sp><xdr:clientData/></xdr:twoCellAnchor>";

// Member order matters: part is added to sheet and component is taken from part, so they must
// initialise in the order declared.
struct drawing_fixture {
    sheet_parts sheet;
    xq::xml_part_t* part = sheet.add("drawing", "rId1");
    xq::drawings_t& component = *static_cast<xq::drawings_t*>(part->get_component());

    // Feeds the XML to the fixture's one part and copies the component's anchors, in its iteration
    // order, as id and info pairs.
    std::vector<std::pair<std::string, info_t>> read(const std::string& xml)
    {
        feed_part(*part, xml);
        return {component.anchors().begin(), component.anchors().end()};
    }
};

} // namespace

TEST(DrawingReader, AnchorsOfEachKindAreRecordedWhateverThePrefix)
{
    for (const bool unprefixed : {false, true}) {
        SCOPED_TRACE(unprefixed ? "default namespace" : "prefixed");
        drawing_fixture d;
        // The shape-only anchor is skipped, so three of the four remain.
        const auto anchors = d.read(drawing_xml(two_cell + one_cell + absolute + shape_only, unprefixed));
        ASSERT_EQ(anchors.size(), 3u);

        const auto& [id2, two] = anchors[0];
        EXPECT_EQ(id2, "rId1");
        // Anchor kinds are numbered absolute 0, one-cell 1, two-cell 2; editAs oneCell is 1.
        EXPECT_EQ(two.anchor, 2);
        EXPECT_EQ(two.edit_as, 1);
        // Markers count from one: from (col 1, row 2) becomes col 2, row 3, and to (4, 10) becomes
        // col 5, row 11.
        EXPECT_EQ(two.from_row, 3);
        EXPECT_EQ(two.from_col, 2);
        EXPECT_EQ(two.to_row, 11);
        EXPECT_EQ(two.to_col, 5);

        const auto& [id1, one] = anchors[1];
        EXPECT_EQ(id1, "rId2");
        EXPECT_EQ(one.anchor, 1);
        // The one-cell extent is divided by 9525, so 952500 gives 100 and 476250 gives 50; its
        // cell 0,0 becomes 1,1, while from_row stays 0.
        EXPECT_EQ(one.cell_row, 1);
        EXPECT_EQ(one.cell_col, 1);
        EXPECT_EQ(one.cell_width, 100);
        EXPECT_EQ(one.cell_height, 50);
        EXPECT_EQ(one.from_row, 0);

        const auto& [id0, abs] = anchors[2];
        EXPECT_EQ(id0, "rId3");
        EXPECT_EQ(abs.anchor, 0);
        EXPECT_EQ(abs.x, 1);
        EXPECT_EQ(abs.y, 2);
        // Sizes are truncated: 95250 / 9525 = 10, and 95249 / 9525 = 9.9999 gives 9.
        EXPECT_EQ(abs.abs_width, 10);
        EXPECT_EQ(abs.abs_height, 9);
        EXPECT_EQ(abs.abs_scale, 1.0);
    }
}

TEST(DrawingReader, EditAsAndRepeatedIds)
{
    drawing_fixture d;
    std::string plain = two_cell;
    // Removes the 17-character editAs attribute so the anchor takes the default.
    plain.replace(plain.find(" editAs=\"oneCell\""), 17, "");
    // A second anchor reusing rId1 with from row 20; both entries share one id and are told apart
    // by from_row.
    std::string twice = "<xdr:twoCellAnchor editAs=\"twoCell\">" + marker("from", 0, 20) + marker("to", 1, 21) +
                        "<xdr:pic><xdr:blipFill><a:blip r:embed=\"rId1\"/></xdr:blipFill></xdr:pic></xdr:twoCellAnchor>";
    // An anchor wrapped for another consumer is passed over whole.
    const std::string wrapped = "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
                                "<mc:Choice Requires=\"a14\">" + two_cell + "</mc:Choice></mc:AlternateContent>";
    // The wrapped copy adds nothing, so two anchors remain, both keyed rId1 and in document order.
    const auto anchors = d.read(drawing_xml(plain + wrapped + twice));
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_EQ(anchors[0].first, "rId1");
    // Without editAs an anchor is twoCell, the schema's default.
    EXPECT_EQ(anchors[0].second.edit_as, 2);
    EXPECT_EQ(anchors[0].second.from_row, 3);
    EXPECT_EQ(anchors[1].first, "rId1");
    EXPECT_EQ(anchors[1].second.edit_as, 2);
    // Row 20 counted from zero becomes 21; editAs twoCell is 2, the same as the default.
    EXPECT_EQ(anchors[1].second.from_row, 21);
}

TEST(DrawingReader, MalformedAnchorsEndTheLoad)
{
    struct row {
        std::string body;
        const char* message;
    };
    // Each row pairs a bad anchor with text its failure must contain: a blip with no embed id, a
    // fractional or missing position coordinate, a missing or unparsable extent, and an empty or
    // non-numeric marker row.
    const row rows[] = {
        {"<xdr:oneCellAnchor><xdr:pic><xdr:blipFill><a:blip/></xdr:blipFill></xdr:pic></xdr:oneCellAnchor>",
         "Errors were detected in drawing file."},
        {"<xdr:absoluteAnchor><xdr:pos x=\"1.5\" y=\"0\"/></xdr:absoluteAnchor>",
         "Incorrect image positioning coordinates."},
        {"<xdr:absoluteAnchor><xdr:pos x=\"0\"/></xdr:absoluteAnchor>", "Incorrect image positioning coordinates."},
        {"<xdr:oneCellAnchor><xdr:ext cx=\"10\"/></xdr:oneCellAnchor>", "Incorrect image length and width."},
        {"<xdr:oneCellAnchor><xdr:ext cx=\"10\" cy=\"99999999999x\"/></xdr:oneCellAnchor>",
         "Incorrect image length and width."},
        {"<xdr:twoCellAnchor><xdr:from><xdr:row/></xdr:from></xdr:twoCellAnchor>",
         "failed to convert string to number(empty string)."},
        {"<xdr:twoCellAnchor><xdr:from><xdr:row>x</xdr:row></xdr:from></xdr:twoCellAnchor>",
         "failed to convert string to number: x"},
    };
    for (const auto& r : rows) {
        // A fresh fixture per row, so one failed load cannot affect the next.
        drawing_fixture d;
        EXPECT_NE(feed_failure(*d.part, drawing_xml(r.body)).find(r.message), std::string::npos) << r.body;
    }
}

TEST(DrawingReader, ReadImagePartIsPlacedWithEachOfItsAnchors)
{
    drawing_fixture d;
    std::string again = one_cell;
    // A second one-cell anchor for rId2, moved to col 6.
    again.replace(again.find("<xdr:col>0</xdr:col>"), 20, "<xdr:col>6</xdr:col>");
    // rId9 names no image part of the drawing: its anchor waits and places nothing.
    std::string orphan = absolute;
    orphan.replace(orphan.find("rId3"), 4, "rId9");
    // Three anchors: two naming rId2 and one naming rId9.
    d.read(drawing_xml(one_cell + again + orphan));
    ASSERT_EQ(d.component.anchors().size(), 3u);

    const std::vector<unsigned char> picture = picture_test::png(100, 50);
    // Creates the image part under the drawing as rId2 and hands it back as read in; this is the
    // step that places pictures.
    auto* image = static_cast<xq::image_part_t*>(
        d.part->create_child_part("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image", "rId2"));
    image->set_image_data(picture.data(), static_cast<std::uint32_t>(picture.size()));
    d.part->handle_readin_subpart(*image);

    const auto& images = *d.sheet.table.get_image_manager();
    // One image for each anchor naming rId2: both are placed and both anchors are used up, leaving
    // only rId9's, and the image part stays as the drawing's one child.
    ASSERT_EQ(images.image_count(d.sheet.table.get_id()), 2u);
    EXPECT_EQ(d.component.anchors().size(), 1u);
    EXPECT_EQ(d.component.anchors().count("rId9"), 1u);
    EXPECT_EQ(d.part->get_child_parts().size(), 1u);
    for (std::uint64_t i = 0; i < 2; ++i) {
        xq::image_id_t id = -1;
        ASSERT_NE(images.get_table_image_by_index(d.sheet.table.get_id(), i, &id), nullptr);
        EXPECT_TRUE(image->has_image_id(id));
        // Both images belong to the one image part; their cells are row 1 with col 0+1 and 6+1, in
        // the order the anchors were written.
        EXPECT_EQ(images.get_anchor_cell(id), xq::coord_t(1, i == 0 ? 1 : 7));
    }
}

TEST(DrawingReader, CellNumbersCountFromOneWithoutOverflow)
{
    drawing_fixture d;
    // Marker text is trimmed and signed: ' 7 ' gives 8, -1 gives 0 and +3 gives 4; offsets are
    // kept as written, and rowOff 9000000000 needs a 64-bit field.
    const auto anchors = d.read(drawing_xml(
        "<xdr:twoCellAnchor><xdr:from><xdr:col> 7 </xdr:col><xdr:row>-1</xdr:row><xdr:colOff>-19050</xdr:colOff>"
        "</xdr:from><xdr:to><xdr:col>2147483647</xdr:col><xdr:row>+3</xdr:row><xdr:rowOff>9000000000</xdr:rowOff>"
        "</xdr:to>" + pic("rId1") + "</xdr:twoCellAnchor>"));
    ASSERT_EQ(anchors.size(), 1u);
    const info_t& a = anchors[0].second;
    EXPECT_EQ(a.from_col, 8);
    EXPECT_EQ(a.from_row, 0);
    EXPECT_EQ(a.from_col_off, -19050);
    // Col 2147483647, the largest int, stays 2147483647 rather than wrapping when one is added.
    EXPECT_EQ(a.to_col, 2147483647);
    EXPECT_EQ(a.to_row, 4);
    EXPECT_EQ(a.to_row_off, 9000000000);
}
