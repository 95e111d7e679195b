/*
 * Reads parts of sample workbooks through shared_xml_assignment and checks the records it fills:
 * the run fonts of a rich sharedStrings part and the autoFilter of a table part. Each test drives
 * parse with a callback that hands the reader only the nodes it should see and erases the rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace {

using namespace readers_test;

// The run fonts of libxlsxwriter's rich strings: one font per rPr, read child by child.
TEST(RealFiles, RichStringRunFonts)
{
    xq::shared_xml_assignment reader;
    std::vector<xq::mta::font_t> fonts;
    // The parent test comes first, so each child of an rPr fills the font that its own rPr pushed.
    // Only an rPr that is not closed pushes a font, which gives one entry per rPr.
    parse(entry_of("lxw-rich-strings.xlsx", "xl/sharedStrings.xml"), [&](const xml_node_t* n) {
        if (n->parent && xq::element_is(n->parent, "rPr"))
            return reader.assignment_richtext_rPr(n, fonts.back());
        if (xq::element_is(n, "rPr") && !n->closed)
            fonts.emplace_back();
        return erase;
    });
    // The file holds ten rPr elements. Index 0 is the bold Calibri run, index 2 the italic one,
    // index 3 the red one and index 5 the 18-point one.
    ASSERT_EQ(fonts.size(), 10u);
    const xq::mta::font_t& bold = fonts[0];
    EXPECT_TRUE(bold.b);
    EXPECT_FALSE(bold.i);
    EXPECT_EQ(bold.sz, 11);
    EXPECT_EQ(bold.name, "Calibri");
    EXPECT_EQ(bold.family, xq::mta::font_family_enum::swiss);
    EXPECT_EQ(bold.scheme, xq::mta::font_scheme_enum::minor);
    EXPECT_TRUE(bold.color.has_theme());
    EXPECT_EQ(bold.color.theme(), 1);
    EXPECT_TRUE(fonts[2].i);
    const xq::mta::font_t& red = fonts[3];
    // An rgb colour holds no theme, so has_theme is false here, unlike the first font.
    EXPECT_EQ(red.color.rgb(), 0xFFFF0000u);
    EXPECT_FALSE(red.color.has_theme());
    EXPECT_EQ(fonts[5].sz, 18);
}

TEST(RealFiles, TableAutoFilter)
{
    xq::shared_xml_assignment reader;
    std::unique_ptr<xq::mta::auto_filter_t> filter;
    parse(entry_of("opx-table.xlsx", "xl/tables/table1.xml"), [&](const xml_node_t* n) {
        // Only nodes whose parent_level(n, 2) is an autoFilter reach assignment_autoFilter, and
        // the reader creates the filter record on the way. Every other node is erased.
        const xml_node_t* top = xq::shared_xml_assignment::parent_level(n, 2);
        return xq::element_is(top, "autoFilter") ? reader.assignment_autoFilter(n, filter) : erase;
    });
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->ref.to_string(), "(1,1,5,4)");
    // The table's autoFilter has no filterColumn children, so no columns are read.
    EXPECT_TRUE(filter->columns.empty());
}

} // namespace
