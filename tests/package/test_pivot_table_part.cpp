/*
 * Tests the pivot table part from end to end. feed_part parses a pivotTableDefinition into the
 * part's pivot_table_t component, and written() outputs it again through the standard-package
 * writer. The result is compared with the input element by element through the sxml parser, so
 * spacing, attribute order and quoting do not matter. UpdateRef shifts the location's range for
 * rows or columns inserted or deleted before it, and IntersectedWith tells whether such a change
 * touches the range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/include/a1.h"
#include "common/include/xml/sxml_parser.h"
#include "package_support.h"
#include "support/part_feed.h"
#include "xqsheet/core/components/include/pivot_table.h"
#include "xqsheet/xml/xl_xml/writers/part_writers.h"

using package_test::error_of;
using package_test::package_tree;
namespace sxml = xq::xml::sxml;

namespace {

// The writer puts this declaration first; tests strip it before comparing, since the input has
// none.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// Builds one fixed definition around the given location element. It includes escaped entities and
// a prefixed extension element, so a round trip must keep both as read.
std::string pivot_xml(const std::string& location)
{
    return "<pivotTableDefinition xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "name=\"PivotTable1\" cacheId=\"4\" dataCaption=\"Values\">" +
           location +
           "<pivotFields count=\"2\"><pivotField axis=\"axisRow\" showAll=\"0\"><items count=\"2\">"
           "<item x=\"0\"/><item t=\"default\"/></items></pivotField><pivotField dataField=\"1\" showAll=\"0\"/>"
           "</pivotFields><rowFields count=\"1\"><field x=\"0\"/></rowFields>"
           "<dataFields count=\"1\"><dataField name=\"Sum of B &amp; &quot;C&quot;\" fld=\"1\"/></dataFields>"
           "<extLst><ext uri=\"{962EF5D1}\"><x14:note xmlns:x14=\"urn:x14\">a &lt; b</x14:note></ext></extLst>"
           "</pivotTableDefinition>";
}

// Every element as the parser hands it over: name, attributes in sorted order, text.
std::vector<std::string> elements(const std::string& xml)
{
    // Each element is reported once, when it closes, so children come before their parents.
    // Returning erase lets the parser drop nodes already recorded.
    sxml::sxml_parser parser(sxml::validate_prefixes | sxml::validate_closing_tags | sxml::no_data_nodes);
    parser.init();
    std::vector<std::string> seen;
    std::string buffer = xml;
    std::size_t tail = 0;
    sxml::xml_node_t* current = nullptr;
    const sxml::SXML_NODE_HANDLER handler = [&](const sxml::xml_node_t* node) {
        if (!node->closed)
            return sxml::erase;
        std::vector<std::string> attributes;
        for (const sxml::node_attr_t* a = node->first_attribute; a; a = a->next)
            attributes.push_back(std::string(a->name) + "=" + a->value);
        // Sorting makes the comparison ignore attribute order.
        std::sort(attributes.begin(), attributes.end());
        std::string line = node->name;
        for (const auto& a : attributes)
            line += " " + a;
        if (node->value)
            line += " [" + std::string(node->value) + "]";
        seen.push_back(line);
        return sxml::erase;
    };
    parser.parse("pivot.xml", buffer.data(), buffer.size(), tail, current, handler);
    parser.parse("pivot.xml", nullptr, 0, tail, current, handler);
    return seen;
}

// Members are initialised in order: tree, then the part added under a new worktable, then its
// component. Reordering them would use members not yet built.
struct pivot {
    package_tree tree;
    xq::xml_part_t* part = tree.add(tree.add_worktable(), "pivotTable");
    // Relies on the component of a pivotTable part being a pivot_table_t.
    xq::pivot_table_t& component = *static_cast<xq::pivot_table_t*>(part->get_component());

    // Binds a writer that appends to a local string, creates the standard-package handler, outputs
    // and unbinds, returning every byte written.
    std::string written()
    {
        std::string out;
        part->set_xml_writer([&](const char* bytes, std::uint32_t n) { out.append(bytes, n); });
        xq::create_output_resolver(*part, xq::file_format_enum::standard_package);
        part->output();
        part->release_xml_writer();
        return out;
    }
};

} // namespace

TEST(PivotTablePart, WrittenBackAsRead)
{
    pivot p;
    const std::string xml = pivot_xml("<location ref=\"A3:B7\" firstHeaderRow=\"1\" firstDataRow=\"1\"/>");
    // An entry put in the relationship list before writing must be gone after it.
    p.part->rels_items().push_back({true, "t", "rId1", "../pivotCache/pivotCacheDefinition1.xml"});
    // With the flag set the part keeps its parsed root, which the next line checks.
    feed_part(*p.part, xml, true);
    ASSERT_NE(p.part->kept_root(), nullptr);
    EXPECT_EQ(xq::to_range_string(p.component.location()), "A3:B7");

    const std::string out = p.written();
    ASSERT_TRUE(out.starts_with(declaration)) << out;
    // The written elements, minus the declaration, must equal those read, escapes and extension
    // included.
    EXPECT_EQ(elements(out.substr(declaration.size())), elements(xml));
    // The saver lists the children instead.
    EXPECT_TRUE(p.part->rels_items().empty());
}

TEST(PivotTablePart, LocationFollowsInsertedRows)
{
    pivot p;
    // A location with content is read at its start tag and again at its end.
    feed_part(*p.part, pivot_xml("<location ref=\"A3:B7\"><extLst/></location>"), true);
    // Inserting 2 rows at row 1 moves A3:B7 down to A5:B9. The written location carries the new
    // ref and keeps its extLst child.
    EXPECT_EQ(p.component.UpdateRef(1, 1, 1, 2), 0);
    EXPECT_EQ(elements(p.written().substr(declaration.size())),
              elements(pivot_xml("<location ref=\"A5:B9\"><extLst/></location>")));
}

TEST(PivotTablePart, NothingKeptWritesNothing)
{
    pivot p;
    // With grid_entity there is no handler. written() then makes the standard one, but with
    // nothing read it writes nothing.
    xq::create_output_resolver(*p.part, xq::file_format_enum::grid_entity);
    EXPECT_EQ(p.part->get_output_handler(), nullptr);
    EXPECT_EQ(p.written(), "");
}

TEST(PivotTablePart, LocationWithoutRefFails)
{
    pivot p;
    // A closed location element built by hand with no attributes; read_node returns error without
    // throwing.
    sxml::xml_node_t location{};
    location.type = sxml::node_element;
    location.name = const_cast<char*>("location");
    location.closed = 1;
    EXPECT_EQ(read_node(*p.part, &location), sxml::error);

    // Through feed_part the missing ref becomes a thrown error, and a ref that is not a range also
    // fails.
    const std::string message = error_of([&] { feed_part(*p.part, pivot_xml("<location firstHeaderRow=\"1\"/>")); });
    EXPECT_NE(message.find("An error occurred while assigning node"), std::string::npos) << message;
    EXPECT_NE(error_of([&] { feed_part(*p.part, pivot_xml("<location ref=\"3A:?\"/>")); }), "");
}

TEST(PivotTablePart, UpdateRefMovesTheLocationBeforeAChange)
{
    struct row {
        int mode, dimension, index, count, answer;
        const char* after;
    };
    // Mode 1 inserts and 2 deletes; dimension 1 is rows and 2 columns; 0 means done and -1 refused
    // with the range unchanged. Deleting 2 rows at row 1 moves A3:B7 up to A1:B5. Rows 2 to 3
    // reach into row 3, so the range stays. A count of INT32_MAX would run past the largest
    // coordinate and is refused.
    const row rows[] = {
        {1, 1, 1, 2, 0, "A5:B9"},          // rows inserted above
        {1, 1, 3, 2, 0, "A3:B7"},          // at the first row: stays
        {1, 2, 1, 1, 0, "A3:B7"},          // columns: at the first column, stays
        {2, 1, 1, 2, 0, "A1:B5"},          // rows deleted above
        {2, 1, 2, 2, 0, "A3:B7"},          // reaching into it: stays
        {3, 1, 1, 2, -1, "A3:B7"},         // no such mode
        {1, 3, 1, 2, -1, "A3:B7"},         // no such dimension
        {1, 1, 1, INT32_MAX, -1, "A3:B7"}, // past the coordinates
    };
    for (const auto& r : rows) {
        pivot p;
        feed_part(*p.part, pivot_xml("<location ref=\"A3:B7\"/>"));
        EXPECT_EQ(p.component.UpdateRef(r.mode, r.dimension, r.index, r.count), r.answer)
            << r.mode << " " << r.dimension << " " << r.index << " " << r.count;
        EXPECT_EQ(xq::to_range_string(p.component.location()), r.after) << r.mode << " " << r.dimension << " " << r.index;
    }
}

TEST(PivotTablePart, IntersectedWith)
{
    pivot p;
    feed_part(*p.part, pivot_xml("<location ref=\"A3:B7\"/>"));
    struct row {
        int mode, index, count;
        bool expected;
    };
    // A3:B7 spans rows 3 to 7. Inserting at rows 4 to 7 falls inside, and inserting at 3 or 8 does
    // not. Deleting rows 3 to 7 (index 3, count 5) covers the whole range and gives false, while
    // deletions that overlap part of it give true.
    const row rows[] = {
        {1, 4, 1, true},  {1, 7, 1, true},  {1, 3, 1, false}, {1, 8, 1, false}, // insertion inside only
        {2, 3, 2, true},  {2, 5, 1, true},  {2, 1, 3, true},  {2, 6, 2, true},  // deletions that touch it
        {2, 3, 5, false}, {2, 1, 1, false}, {2, 8, 2, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(p.component.IntersectedWith(r.mode, 1, r.index, r.count), r.expected)
            << r.mode << " " << r.index << " " << r.count;
    // On columns, A to B, inserting at column 2 falls inside and at column 1 does not, as for
    // rows.
    EXPECT_TRUE(p.component.IntersectedWith(1, 2, 2, 1));
    EXPECT_FALSE(p.component.IntersectedWith(1, 2, 1, 1));
}
