/*
 * Checks that create_part_reader gives a reader for every kind whose content is modelled in a
 * component. Kinds kept as they are, such as the theme and printer settings, get none. The
 * workbook and worktable come from package_tree and are checked on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "package_support.h"
#include "xqsheet/xml/xl_xml/assignment/part_readers.h"

using package_test::package_tree;

namespace {

// under_worktable picks the parent the part is added to, and path is the relationship type suffix
// given to tree.add.
struct reader_case {
    bool under_worktable; // else under the workbook part
    std::string_view path;
    bool has_reader;
};

// Every modelled kind is read into its component; a kind carried as it is gets no reader.
TEST(PartReaders, ModelledKindsGetAReaderOthersNone)
{
    const std::vector<reader_case> cases = {
        {false, "sharedStrings", true}, {false, "styles", true},      {false, "worksheet", true},
        {true, "drawing", true},        {true, "vmlDrawing", true},   {true, "comments", true},
        {true, "pivotTable", true},     {true, "table", true},        {true, "image", true},
        {false, "theme", false},        {true, "printerSettings", false},
    };
    for (const reader_case& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        // A fresh tree per case, so single kinds never return a part made by an earlier case.
        package_tree tree;
        xq::xml_part_t* part = tree.add(c.under_worktable ? tree.add_worktable() : tree.workbook, c.path);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(xq::create_part_reader(*part) != nullptr, c.has_reader);
    }
    package_tree tree;
    EXPECT_NE(xq::create_part_reader(*tree.workbook), nullptr);
    EXPECT_NE(xq::create_part_reader(*tree.add_worktable()), nullptr);
}

} // namespace
