#include <gtest/gtest.h>

#include "common/include/general_error.h"
#include "xqsheet/document/concrete_resolver/package_names.h"

namespace {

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
    for (const char* good : {"xl/workbook.xml", "[Content_Types].xml", "_rels/.rels", "a"})
        EXPECT_TRUE(xq::is_part_name(good)) << good;
    for (const char* bad : {"", "/xl/workbook.xml", "../evil.txt", "xl/../../evil2.txt", "xl//workbook.xml",
                            "./xl/workbook.xml", "xl/", "C:/evil.txt", "c:", "xl\\workbook.xml"})
        EXPECT_FALSE(xq::is_part_name(bad)) << bad;
}

TEST(PackageNames, RelationshipsEntries)
{
    EXPECT_EQ(xq::relationships_entry_of("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(xq::relationships_entry_of("xl/worksheets/sheet1.xml"), "xl/worksheets/_rels/sheet1.xml.rels");
    EXPECT_EQ(xq::relationships_entry_of("book.xml"), "_rels/book.xml.rels");
}

} // namespace
