/*
 * Checks the vmlDrawing and printerSettings parts of a worksheet. The vml_part fixture builds a
 * package with a worktable and a vmlDrawing child. Feeding VML text through feed_part fills the
 * part's vml_drawing_t component with one record per note, while the drawing is kept as a tree on
 * the part. The note and vml helpers build shapes and a root element that declares the v, o and x
 * prefixes. Later tests move records with update_cell_comments and check that a printer settings
 * part writes its raw buffer back unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "package_support.h"
#include "support/part_feed.h"
#include "xqsheet/core/components/include/vml_drawing.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/xml/xl_xml/writers/part_writers.h"

using package_test::error_of;
using package_test::package_tree;
namespace sxml = xq::xml::sxml;
using shapes_t = std::vector<std::pair<std::int32_t, std::int32_t>>;

namespace {

// A Note shape anchored by row and column text, passed as raw strings so tests can give bad ones.
std::string note(const char* row, const char* col)
{
    return std::string("<v:shape id=\"_x0000_s1025\" type=\"#_x0000_t202\"><v:fill color2=\"#ffffe1\"/>"
                       "<x:ClientData ObjectType=\"Note\"><x:MoveWithCells/><x:Row>") +
           row + "</x:Row><x:Column>" + col + "</x:Column></x:ClientData></v:shape>";
}

std::string vml(const std::string& shapes)
{
    return "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout v:ext=\"edit\">"
           "<o:idmap v:ext=\"edit\" data=\"1\"/></o:shapelayout>" +
           shapes + "</xml>";
}

// Members are initialised in declaration order. The tree exists before part is added to it, and
// part exists before its component is cast to a VML drawing.
struct vml_part {
    package_tree tree;
    xq::xml_part_t* part = tree.add(tree.add_worktable(), "vmlDrawing");
    xq::vml_drawing_t& component = *static_cast<xq::vml_drawing_t*>(part->get_component());

    // The cells of the recorded notes, in order.
    shapes_t shapes() const
    {
        // Collects each record's row and column pair in the component's order.
        shapes_t cells;
        for (const auto& shape : component.shapes())
            cells.emplace_back(shape.row, shape.col);
        return cells;
    }
};

} // namespace

TEST(VmlDrawingPart, NotesAreRecordedAndTheWholeDrawingKept)
{
    vml_part p;
    // Before any feed the part holds nothing.
    EXPECT_TRUE(p.part->empty());
    // A note in the first row or column is a note too; a text box's client data is no note, and
    // a note without its column has no cell.
    const std::string text_box = "<v:shape id=\"_x0000_s1030\"><x:ClientData ObjectType=\"Text\"><x:Row>5</x:Row>"
                                 "<x:Column>5</x:Column></x:ClientData></v:shape>";
    const std::string no_column = "<v:shape><x:ClientData ObjectType=\"Note\"><x:Row>9</x:Row></x:ClientData></v:shape>";
    const std::string shown = "<v:shape><x:ClientData ObjectType=\"Note\"><x:Row>4</x:Row><x:Column>4</x:Column>"
                              "<x:Visible/></x:ClientData></v:shape>";
    feed_part(*p.part,
              vml(note("0", "4") + text_box + note("3", "0") + no_column + note(" 3 ", "2") + note("7", "1") + shown),
              true);
    // Seven shapes give five records. The text box and the note without a column are left out, the
    // padded row " 3 " reads as 3, and a row or column of 0 is kept.
    EXPECT_EQ(p.shapes(), (shapes_t{{0, 4}, {3, 0}, {3, 2}, {7, 1}, {4, 4}}));
    std::vector<bool> visible;
    std::vector<std::int32_t> serials;
    for (const auto& shape : p.component.shapes()) {
        visible.push_back(shape.visible);
        // Serials run from 0 to 4 over the recorded notes only, so the two skipped shapes take no
        // serial.
        serials.push_back(shape.serial);
        // Each note leaves the kept tree for its packed markup, which gives back its shape.
        sxml::xml_pool_t pool;
        sxml::namespace_scope bindings;
        // The bindings take the namespace declarations up to the kept root, so the v: and x:
        // prefixes of the packed markup resolve.
        bindings.reach(p.part->kept_root());
        const sxml::xml_node_t* unpacked = xq::unpack_kept_tree(pool, shape.markup, p.part->kept_root(), bindings);
        ASSERT_NE(unpacked, nullptr);
        EXPECT_STREQ(unpacked->name, "v:shape");
    }
    // Only the last note carries x:Visible.
    EXPECT_EQ(visible, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(serials, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    ASSERT_NE(p.part->kept_root(), nullptr);
    EXPECT_FALSE(p.part->empty());
}

TEST(VmlDrawingPart, BadRowTextFailsTheLoad)
{
    // A non-number, an empty row and a number past the 32-bit range each make the feed fail with a
    // message.
    for (const char* row : {"x", "", "99999999999"}) {
        vml_part p;
        EXPECT_NE(error_of([&] { feed_part(*p.part, vml(note(row, "1"))); }), "") << row;
    }
}

TEST(VmlDrawingPart, RecordsFollowInsertedAndDeletedLines)
{
    struct row {
        int mode, dimension, index, count;
        shapes_t after;
    };
    const row rows[] = {
        {1, 1, 3, 2, {{5, 2}, {9, 1}}}, // inserted at the record's own line (x:Row 3 is line 4)
        {1, 1, 5, 2, {{3, 2}, {9, 1}}}, // inserted below it
        {2, 1, 4, 2, {{5, 1}}},         // deleting its line removes it
        {2, 1, 1, 2, {{1, 2}, {5, 1}}}, // deleted above
        {2, 1, 5, 1, {{3, 2}, {6, 1}}}, // deleted between
        {1, 2, 1, 3, {{3, 5}, {7, 4}}}, // columns
        {2, 2, 3, 1, {{7, 1}}},         // the column of the first record
    };
    for (const auto& r : rows) {
        vml_part p;
        feed_part(*p.part, vml(note("3", "2") + note("7", "1")));
        // A return of 0 means the change was accepted.
        EXPECT_EQ(p.component.update_cell_comments(r.mode, r.dimension, r.index, r.count), 0);
        EXPECT_EQ(p.shapes(), r.after) << r.mode << " " << r.dimension << " " << r.index << " " << r.count;
    }
}

TEST(VmlDrawingPart, RefusedChangesChangeNothing)
{
    vml_part p;
    feed_part(*p.part, vml(note("3", "2") + note("5", "2")));
    // Mode 3, dimension 0 and dimension 3 are each refused with -1.
    EXPECT_EQ(p.component.update_cell_comments(3, 1, 1, 1), -1);
    EXPECT_EQ(p.component.update_cell_comments(1, 0, 1, 1), -1);
    EXPECT_EQ(p.component.update_cell_comments(2, 3, 1, 1), -1);
    // The second record would pass the coordinate range, so the first does not move either.
    EXPECT_EQ(p.component.update_cell_comments(1, 1, 1, INT32_MAX - 3), -1);
    // After the four refusals, both records are where they were loaded.
    EXPECT_EQ(p.shapes(), (shapes_t{{3, 2}, {5, 2}}));
}

TEST(PrinterSettingsPart, WritesExactlyItsBytes)
{
    package_tree tree;
    xq::xml_part_t* part = tree.add(tree.add_worktable(), "printerSettings");
    // The explicit length keeps the NUL bytes that a C-string constructor would stop at.
    const std::string bytes("\x00\x01<not xml>\xff\r\n\x00", 14);
    std::copy(bytes.begin(), bytes.end(), part->alloc_data_buffer(bytes.size()));
    // A null node is answered with leave, so the buffer's bytes are not parsed as XML.
    EXPECT_EQ(part->assign_node(nullptr), sxml::leave);

    std::string out;
    part->set_xml_writer([&](const char* data, std::uint32_t n) { out.append(data, n); });
    // The resolver gives the part its output handler, which output() needs.
    xq::create_output_resolver(*part, xq::file_format_enum::standard_package);
    ASSERT_NE(part->get_output_handler(), nullptr);
    part->output();
    // Releasing the writer after output drops the lambda that holds a reference to the local
    // string.
    part->release_xml_writer();
    EXPECT_EQ(out, bytes);
}
