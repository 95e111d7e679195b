/*
 * Checks the path helpers of the package. normalise_part_name resolves dot segments, backslashes,
 * doubled and leading slashes, always overwrites its output, and returns whether the name stays
 * inside the package root. relative_target gives the target a relationships file writes,
 * relationships_entry_of gives the _rels entry of a part, and extension_of gives the text after a
 * file name's last dot.
 */
#include <gtest/gtest.h>

#include <string>

#include "xqsheet/parts/package_names.h"

TEST(PackageNames, NormalisedNamesStayInsideThePackage)
{
    struct name_case {
        const char* path;
        const char* name;
        bool inside;
    };
    const name_case cases[] = {
        {"xl/worksheets/../drawings/drawing1.xml", "xl/drawings/drawing1.xml", true},
        {"xl/./styles.xml", "xl/styles.xml", true},
        {"xl\\media\\image1.png", "xl/media/image1.png", true},
        {"/xl//workbook.xml", "xl/workbook.xml", true},
        {"../webextensions/taskpanes.xml", "webextensions/taskpanes.xml", false},
        {"xl/../../../../etc/passwd", "etc/passwd", false},
        {"..", "", false},
    };
    for (const auto& c : cases) {
        // Starting from stale shows that the output is replaced even when the result is false.
        std::string name = "stale";
        EXPECT_EQ(xq::normalise_part_name(c.path, name), c.inside) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(PackageNames, RelativeTargetsAndRelationshipsFiles)
{
    EXPECT_EQ(xq::relative_target("xl/workbook.xml", "xl/worksheets/sheet1.xml"), "worksheets/sheet1.xml");
    EXPECT_EQ(xq::relative_target("xl/worksheets/sheet1.xml", "xl/drawings/drawing1.xml"), "../drawings/drawing1.xml");
    EXPECT_EQ(xq::relative_target("xl/drawings/drawing1.xml", "xl/drawings/charts/chart1.xml"), "charts/chart1.xml");
    EXPECT_EQ(xq::relative_target("xl/workbook.xml", "customXml/item1.xml"), "../customXml/item1.xml");
    EXPECT_EQ(xq::relative_target("root.xml", "xl/workbook.xml"), "xl/workbook.xml");
    // A folder named like the target's file is still climbed out of.
    EXPECT_EQ(xq::relative_target("a/b/c.xml", "a/b"), "../b");

    // The rels entry sits in a _rels folder beside the part, under the part's own name plus .rels.
    EXPECT_EQ(xq::relationships_entry_of("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(xq::relationships_entry_of("xl/worksheets/sheet1.xml"), "xl/worksheets/_rels/sheet1.xml.rels");
    EXPECT_EQ(xq::relationships_entry_of("top.xml"), "_rels/top.xml.rels");
    EXPECT_EQ(xq::extension_of("xl/media/image1.PNG"), "PNG");
    // A leading dot and a dot in a folder name both give no extension.
    EXPECT_EQ(xq::extension_of("_rels/.rels"), "");
    EXPECT_EQ(xq::extension_of("a.b/file"), "");
}
