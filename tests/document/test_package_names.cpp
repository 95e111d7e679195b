/*
 * Checks the package-name helpers against tables of inputs and expected results: resolving
 * relationship targets to entry names, validating part names, finding a part's relationships
 * entry, normalising saved names and computing relative targets. Each failing row is reported with
 * its inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/include/general_error.h"
#include "xqsheet/document/concrete_resolver/package_names.h"

namespace {

// A target starts from the source's folder, or from the root when it begins with "/". "." and
// empty segments vanish, and backslashes act as "/". For example, "xl/drawings/drawing1.xml" with
// "../media/image1.png" starts in "xl/drawings", climbs to "xl" and gives "xl/media/image1.png".
TEST(PackageNames, TargetsResolveAgainstTheSourceFolder)
{
    struct target_case {
        const char* source;
        const char* target;
        const char* entry;
    };
    const target_case cases[] = {
        {"xl/drawings/drawing1.xml", "../media/image1.png", "xl/media/image1.png"},
        {"", "/xl/styles.xml", "xl/styles.xml"},
        {"xl/workbook.xml", "/xl/styles.xml", "xl/styles.xml"},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "./worksheets/./sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "worksheets//sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/worksheets/sheet1.xml", "..\\media\\image1.png", "xl/media/image1.png"},
        {"xl/workbook.xml", "../docProps/app.xml", "docProps/app.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xq::resolve_target(c.source, c.target), c.entry) << c.source << " + " << c.target;
}

// Climbing above the root throws xq::loading_error, and its message ends with the target as given.
// "/../evil.txt" shows that a leading slash does not cancel the climb. Any other exception type
// escapes the catch and fails the test.
TEST(PackageNames, TargetsAboveTheRootAreRefused)
{
    const std::pair<const char*, const char*> cases[] = {
        {"xl/workbook.xml", "../../../../etc/passwd"},
        {"", "../evil.txt"},
        {"xl/workbook.xml", "..\\..\\evil.txt"},
        {"", "/../evil.txt"},
    };
    for (const auto& [source, target] : cases) {
        try {
            xq::resolve_target(source, target);
            ADD_FAILURE() << target << " was resolved";
        } catch (const xq::loading_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("The relationship target is outside the package: ") + target);
        }
    }
}

TEST(PackageNames, PartNames)
{
    // A part name must be relative, with non-empty segments and no "." or "..". It may not end in
    // a slash or contain a backslash or a drive colon. A lone "a" passes.
    for (const char* good : {"xl/workbook.xml", "[Content_Types].xml", "_rels/.rels", "a"})
        EXPECT_TRUE(xq::is_part_name(good)) << good;
    for (const char* bad : {"", "/xl/workbook.xml", "../evil.txt", "xl/../../evil2.txt", "xl//workbook.xml",
                            "./xl/workbook.xml", "xl/", "C:/evil.txt", "c:", "xl\\workbook.xml"})
        EXPECT_FALSE(xq::is_part_name(bad)) << bad;
    // A save writes these entries itself: a loaded part never keeps such a name.
    for (const char* kept : {"xl/workbook.xml", "xl/pivotCache/pivotCacheRecords1.xml", "customXml/item1.xml"})
        EXPECT_TRUE(xq::is_reusable_part_name(kept)) << kept;
    // The reusable check also refuses the content-types entry and any "_rels" folder, whatever
    // their letter case, and still refuses malformed names.
    for (const char* refused : {"[Content_Types].xml", "[content_types].XML", "_rels/.rels", "xl/_RELS/workbook.xml",
                                "xl/../../evil.txt", "/xl/workbook.xml", ""})
        EXPECT_FALSE(xq::is_reusable_part_name(refused)) << refused;
}

TEST(PackageNames, RelationshipsEntries)
{
    // The "_rels" folder sits beside the part and ".rels" follows the file name, so a part at the
    // root gives "_rels/book.xml.rels".
    EXPECT_EQ(xq::relationships_entry_of("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(xq::relationships_entry_of("xl/worksheets/sheet1.xml"), "xl/worksheets/_rels/sheet1.xml.rels");
    EXPECT_EQ(xq::relationships_entry_of("book.xml"), "_rels/book.xml.rels");
}

// The return value says whether the path stays inside the package, but the name is written either
// way, with climbs above the root dropped. "../webextensions/taskpanes.xml" yields
// "webextensions/taskpanes.xml" and false.
TEST(PackageNames, SavedNamesStayInsideThePackage)
{
    struct name_case {
        const char* path;
        const char* name;
        bool inside;
    };
    const name_case cases[] = {
        {"xl/worksheets/../table/../drawings/drawing1.xml", "xl/drawings/drawing1.xml", true},
        {"xl/./styles.xml", "xl/styles.xml", true},
        {"xl\\media\\image1.png", "xl/media/image1.png", true},
        {"../webextensions/taskpanes.xml", "webextensions/taskpanes.xml", false},
        {"..", "", false},
    };
    for (const auto& c : cases) {
        // Starting from "stale" shows that every case overwrites the output, even "..", which
        // leaves it empty.
        std::string name = "stale";
        EXPECT_EQ(xq::normalise_part_name(c.path, name), c.inside) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(PackageNames, TargetsRelativeToTheSourceFolder)
{
    // The path climbs from the source's folder to the shared folder, then descends. For "root.xml"
    // the source folder is the root, so nothing is climbed.
    EXPECT_EQ(xq::relative_target("xl/workbook.xml", "xl/worksheets/sheet1.xml"), "worksheets/sheet1.xml");
    EXPECT_EQ(xq::relative_target("xl/worksheets/sheet1.xml", "xl/drawings/drawing1.xml"), "../drawings/drawing1.xml");
    EXPECT_EQ(xq::relative_target("xl/drawings/drawing1.xml", "xl/drawings/charts/chart1.xml"), "charts/chart1.xml");
    EXPECT_EQ(xq::relative_target("xl/workbook.xml", "customXml/item1.xml"), "../customXml/item1.xml");
    EXPECT_EQ(xq::relative_target("root.xml", "xl/workbook.xml"), "xl/workbook.xml");
    // A folder named like the target's file is still climbed out of.
    EXPECT_EQ(xq::relative_target("a/b/c.xml", "a/b"), "../b");
}

} // namespace
