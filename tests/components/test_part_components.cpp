/*
 * Tests how part components handle the XML and child parts they receive. A style sheet is handed
 * over once through deliver. Table and comment parts fill a worktable only when the file format
 * routes them there. An image part answers every node with erase. A drawing's set_image turns
 * anchors keyed by relationship id into images placed by the worktable's image manager. The sheet
 * helper builds a one-worksheet document in a chosen format. The drawing helper stacks a drawing
 * part and its image part, both read as rId1, on a standard-package worktable. Each test builds
 * its own fixtures.
 */
#include "components_support.h"

#include <initializer_list>
#include <vector>

#include "mta/table/utils/drawing/image/table_image.h"
#include "support/part_feed.h"
#include "support/picture_bytes.h"
#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/core/components/include/workbook_style.h"

using components_test::document;
using components_test::T;
namespace sxml = xq::xml::sxml;
using xq::mta::image::image_anchor_type_enum;
using picture_test::png;

namespace {

// A worksheet with its worktable; the format decides where the sheet's child parts hang.
struct sheet {
    document doc;
    xq::worksheet_t* worksheet;
    xq::worktable_t* table;

    explicit sheet(xq::file_format_enum format)
    {
        doc.workbook.set_file_format(format);
        worksheet = doc.workbook.add_worksheet("A", UINT64_MAX);
        // Both formats get a worktable here, so a test can check whether a child part's content
        // reached it.
        table = worksheet->add_worktable({});
    }
};

// The answers a part gives to the nodes of the XML, in order.
std::vector<int> answers(xq::xml_part_t& part, std::initializer_list<const char*> names)
{
    // The vector is sized once and never grows, so the address of nodes[0], used as every child's
    // parent, stays valid for the whole loop.
    std::vector<sxml::xml_node_t> nodes(names.size());
    std::vector<int> result;
    std::size_t i = 0;
    for (const char* name : names) {
        // The first name becomes the root at depth 1. Every later name is a depth-2 element under
        // it, fed in list order.
        nodes[i].type = i == 0 ? sxml::node_root : sxml::node_element;
        // The name field is a non-const char*, so the literal is cast; nothing may write through
        // it.
        nodes[i].name = const_cast<char*>(name);
        nodes[i].parent = i == 0 ? nullptr : &nodes[0];
        nodes[i].depth = i == 0 ? 1 : 2;
        result.push_back(read_node(part, &nodes[i]));
        ++i;
    }
    // Feeding the root again with closed set stands for its end tag. The result therefore holds
    // one answer more than there are names: {"root", "child"} gives three.
    nodes[0].closed = 1;
    result.push_back(read_node(part, &nodes[0]));
    return result;
}

xq::drawings_t::image_info one_cell_at(std::int32_t row, std::int32_t col)
{
    xq::drawings_t::image_info info;
    // An anchor of 1 is placed as a one-cell anchor at (row, col), as the placing test checks.
    info.anchor = 1;
    info.cell_row = row;
    info.cell_col = col;
    return info;
}

xq::drawings_t::image_info two_cells(std::int32_t from_row, std::int32_t from_col, std::int32_t to_row,
                                     std::int32_t to_col)
{
    // The anchor field keeps its default. The placing test reads that default back as 2 and places
    // it as a two-cell anchor from the from corner.
    xq::drawings_t::image_info info;
    info.from_row = from_row;
    info.from_col = from_col;
    info.to_row = to_row;
    info.to_col = to_col;
    return info;
}

// A drawing with its picture's image part, read under the relationship id rId1.
struct drawing {
    sheet s{xq::file_format_enum::standard_package};
    // Members are initialised in declaration order: s exists before the drawing part is created on
    // its worktable, and that part exists before component and image are taken from it.
    xq::xml_part_t* part = s.table->part_().create_child_part(T("drawing"), "rId1");
    xq::drawings_t& component = *static_cast<xq::drawings_t*>(part->get_component());
    // The image's id rId1 is the key set_image looks anchors up by: anchors stored under any other
    // id are never used for this image.
    xq::xml_part_t* image = part->create_child_part(T("image"), "rId1");
    std::vector<unsigned char> picture = png(40, 20);

    std::int32_t place(const xq::xml_part_t& image_part)
    {
        // In these tests the result is a new image id above 0 when placed, -1 when no anchor
        // matches or the image is refused, and 0 when the anchor is of no known kind.
        return component.set_image(image_part, picture.data(), static_cast<std::uint32_t>(picture.size()));
    }
    // Counts the images the table's image manager holds under this worktable's id.
    std::uint64_t placed() const { return s.table->get_image_manager()->image_count(s.table->get_id()); }
};

} // namespace

TEST(PartComponents, StyleSheetIsDeliveredOnce)
{
    document doc;
    xq::workbook_style_t* styles = doc.workbook.add_workbook_styles_();
    ASSERT_NE(styles, nullptr);
    // Before any XML is read there is nothing to hand over.
    EXPECT_EQ(styles->deliver(), nullptr);
    feed_part(styles->part_(), "<styleSheet><fonts count=\"0\"/></styleSheet>");
    const xq::mta::style_sheet* read = styles->get_style_sheet();
    ASSERT_NE(read, nullptr);
    // deliver passes ownership of the same sheet get_style_sheet returned and empties the
    // component, so the next get_style_sheet and deliver both return null.
    const std::unique_ptr<xq::mta::style_sheet> taken = styles->deliver();
    EXPECT_EQ(taken.get(), read);
    EXPECT_EQ(styles->get_style_sheet(), nullptr);
    EXPECT_EQ(styles->deliver(), nullptr);
}

// Tables and comments are read into a worktable: under a worksheet part (a grid-entity
// package) the parent's component is a worksheet, and the parts read nothing.
TEST(PartComponents, TableAndCommentPartsReadOnlyUnderAWorktable)
{
    const char* table_xml = "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" name=\"T\" "
                            "ref=\"A1:A2\"><tableColumns count=\"1\"><tableColumn id=\"1\" name=\"c\"/></tableColumns>"
                            "</table>";
    const char* comments_xml = "<comments><authors><author>Me</author></authors><commentList><comment ref=\"A1\" "
                               "authorId=\"0\"><text><t>note</t></text></comment></commentList></comments>";
    for (const auto format : {xq::file_format_enum::grid_entity, xq::file_format_enum::standard_package}) {
        sheet s(format);
        const bool standard = format == xq::file_format_enum::standard_package;
        xq::xml_part_t* table = s.worksheet->part_().create_child_part(T("table"), "rId1");
        xq::xml_part_t* comments = s.worksheet->part_().create_child_part(T("comments"), "rId2");
        // Under the standard package the child parts are moved to the worktable part; under grid
        // entity they stay on the worksheet part.
        const xq::xml_part_t* parent = standard ? &s.table->part_() : &s.worksheet->part_();
        ASSERT_EQ(table->get_parent(), parent);
        ASSERT_EQ(comments->get_parent(), parent);
        feed_part(*table, table_xml);
        feed_part(*comments, comments_xml);
        EXPECT_EQ(s.table->get_tabledef_manager().get_tabledef("T") != nullptr, standard);
        // The comment's ref A1 is looked up as (1, 1); grid entity reads nothing, so that text is
        // empty.
        EXPECT_EQ(s.table->get_comments().get_text(1, 1), standard ? "note" : "");
    }
}

TEST(PartComponents, ImagePartTakesEveryNode)
{
    drawing d;
    // Three erase answers: the root, the child, and the closing root.
    EXPECT_EQ(answers(*d.image, {"root", "child"}), (std::vector<int>{sxml::erase, sxml::erase, sxml::erase}));
}

TEST(PartComponents, SetImagePlacesOneAnchorPerCall)
{
    drawing d;
    feed_part(*d.part, "<xdr:wsDr xmlns:xdr=\"d\"/>");
    // Several anchors can share one id: two are stored under rId1 and one under rId2.
    d.component.anchors().emplace("rId1", one_cell_at(2, 2));
    d.component.anchors().emplace("rId1", two_cells(3, 1, 5, 4));
    d.component.anchors().emplace("rId2", one_cell_at(9, 9));

    // The first call uses the earlier rId1 anchor, the one-cell at (2, 2), and removes only that
    // entry; the two-cell anchor under rId1 remains.
    const std::int32_t first = d.place(*d.image);
    ASSERT_GT(first, 0);
    EXPECT_EQ(d.placed(), 1u);
    const auto* images = d.s.table->get_image_manager();
    EXPECT_EQ(images->get_anchor_type(first), image_anchor_type_enum::one_cell);
    EXPECT_EQ(images->get_anchor_cell(first), xq::coord_t(2, 2));
    ASSERT_EQ(d.component.anchors().count("rId1"), 1u);
    EXPECT_EQ(d.component.anchors().find("rId1")->second.anchor, 2);

    // The second call takes the remaining rId1 anchor. A two-cell anchor reports its from corner
    // (3, 1) as its cell, and the image gets a larger id.
    const std::int32_t second = d.place(*d.image);
    ASSERT_GT(second, first);
    EXPECT_EQ(images->get_anchor_type(second), image_anchor_type_enum::two_cell);
    EXPECT_EQ(images->get_anchor_cell(second), xq::coord_t(3, 1));
    EXPECT_EQ(d.component.anchors().count("rId1"), 0u);
    // Only the rId2 anchor is left, because nothing was read under that id.
    EXPECT_EQ(d.component.anchors().size(), 1u);
}

TEST(PartComponents, SetImageWithoutAnchorPlacesNothing)
{
    drawing d;
    // With no anchors at all, and then with an anchor only under rId2, the image read as rId1
    // finds nothing. The unmatched anchor stays stored.
    EXPECT_EQ(d.place(*d.image), -1);
    d.component.anchors().emplace("rId2", one_cell_at(2, 2));
    EXPECT_EQ(d.place(*d.image), -1);
    EXPECT_EQ(d.placed(), 0u);
    EXPECT_EQ(d.component.anchors().size(), 1u);
}

TEST(PartComponents, SetImageOutcomes)
{
    // An anchor of no known kind is used up and placed nowhere.
    drawing unknown;
    xq::drawings_t::image_info odd = one_cell_at(2, 2);
    odd.anchor = 7;
    unknown.component.anchors().emplace("rId1", odd);
    EXPECT_EQ(unknown.place(*unknown.image), 0);
    EXPECT_TRUE(unknown.component.anchors().empty());
    EXPECT_EQ(unknown.placed(), 0u);

    // A picture the image manager refuses keeps its anchor.
    drawing refused;
    // The same one-cell anchor that places at (2, 2) is refused at row 0.
    refused.component.anchors().emplace("rId1", one_cell_at(0, 2));
    EXPECT_EQ(refused.place(*refused.image), -1);
    EXPECT_EQ(refused.component.anchors().size(), 1u);
    EXPECT_EQ(refused.placed(), 0u);
}

TEST(PartComponents, DrawingUnderAWorksheetPlacesNothing)
{
    sheet grid(xq::file_format_enum::grid_entity);
    xq::xml_part_t* part = grid.worksheet->part_().create_child_part(T("drawing"), "rId1");
    // Under grid entity the drawing part stays on the worksheet part, not a worktable.
    ASSERT_EQ(part->get_parent(), &grid.worksheet->part_());
    xq::xml_part_t* image = part->create_child_part(T("image"), "rId1");
    auto& component = *static_cast<xq::drawings_t*>(part->get_component());
    component.anchors().emplace("rId1", one_cell_at(2, 2));
    const std::vector<unsigned char> picture = png(40, 20);
    // Even with an anchor stored under the image's own id, nothing is placed and the anchor is
    // kept.
    EXPECT_EQ(component.set_image(*image, picture.data(), static_cast<std::uint32_t>(picture.size())), -1);
    EXPECT_EQ(component.anchors().size(), 1u);
}
