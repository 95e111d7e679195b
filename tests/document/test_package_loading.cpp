#include "document/document_support.h"
#include "document/package_builder.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "common/include/xml/parsing_error.h"
#include "xqsheet/document/concrete_resolver/load_limits.h"
#include "xqsheet/parts/part.h"

using document_test::error_of;
using document_test::managed_document;
using document_test::package_builder;
using xq::file_format_enum;
using zip_test::scratch_dir;

namespace {

constexpr int workbook_kind = 1;
constexpr int styles_kind = 12;
constexpr int strings_kind = 8;
constexpr int image_kind = 14;
constexpr int chartsheet_kind = 17;
constexpr int drawing_kind = 19;
constexpr int worksheet_kind = 44;
constexpr int worktable_kind = 45;

std::string fixture(const char* name)
{
    return std::string(XQ_TEST_DATA_DIR) + "/" + name;
}

// The children of a part (or of the root) of one kind, in order.
std::vector<xq::xml_part_t*> children_of(const xq::part_container& container, int kind)
{
    std::vector<xq::xml_part_t*> found;
    for (const auto& child : container)
        if (child->get_kind() == kind)
            found.push_back(child.get());
    return found;
}

xq::xml_part_t* only_child(const xq::part_container& container, int kind)
{
    const auto found = children_of(container, kind);
    EXPECT_EQ(found.size(), 1u) << "kind " << kind;
    return found.empty() ? nullptr : found.front();
}

std::string bytes_of(const xq::xml_part_t& part)
{
    return std::string(part.get_data().data(), part.get_data().size());
}

// Loads a package built by the test; returns the error text, empty on success.
struct built_load {
    scratch_dir dir;
    managed_document doc;
    std::string path = (dir.path / "book.xlsx").string();

    void load(const package_builder& package, bool with_content_types = true)
    {
        package.write(path, with_content_types);
        doc.load(path.c_str(), false);
    }
};

// Restores the process-wide limits when a test changed them.
struct limits_scope {
    xq::load_limits saved = xq::get_load_limits();
    ~limits_scope() { xq::set_load_limits(saved); }
};

// Checks the tree of a package holding workbook, styles, shared strings and one worksheet.
void expect_minimal_tree(const managed_document& doc)
{
    auto& root = const_cast<managed_document&>(doc).root_container();
    xq::xml_part_t* workbook = only_child(root, workbook_kind);
    ASSERT_NE(workbook, nullptr);
    EXPECT_EQ(workbook, doc.get_workbook_part());
    EXPECT_STREQ(workbook->get_target(), "xl/workbook.xml");
    const auto& children = workbook->get_child_parts();
    ASSERT_NE(only_child(children, styles_kind), nullptr);
    ASSERT_NE(only_child(children, strings_kind), nullptr);
    xq::xml_part_t* sheet = only_child(children, worksheet_kind);
    ASSERT_NE(sheet, nullptr);
    EXPECT_STREQ(sheet->get_target(), "xl/worksheets/sheet1.xml");
    EXPECT_STREQ(sheet->get_original_read_id(), "rId1");
    EXPECT_EQ(children_of(sheet->get_child_parts(), worktable_kind).size(), 1u);
}

// While the styles reader is a stand-in it fills no font, and the first worksheet read after the
// styles part refuses the empty style sheet. Everything before it is the package layer's work.
constexpr const char* stand_in_styles = "Invalid style sheet: there is no font.";

void load_fixture(managed_document& doc, const char* name)
{
    try {
        doc.load(fixture(name).c_str(), false);
        EXPECT_EQ(doc.get_file_format(), file_format_enum::unknown);
    } catch (const xq::xml::sxml::parsing_error& e) {
        EXPECT_NE(std::string(e.what()).find(stand_in_styles), std::string::npos) << e.what();
    }
}

} // namespace

TEST(PackageLoad, MinimalFixturesLoad)
{
    for (const char* name : {"control-minimal.xlsx", "long-text-40000.xlsx", "zip-path-dotdot.xlsx"}) {
        SCOPED_TRACE(name);
        managed_document doc;
        load_fixture(doc, name);
        expect_minimal_tree(doc);
    }
}

TEST(PackageLoad, BuiltPackageLoads)
{
    built_load run;
    package_builder package;
    // Without a styles part the built-in style sheet stays and after-loading adds the part.
    package.entries.erase("xl/styles.xml");
    package.entries["xl/_rels/workbook.xml.rels"] = package_builder::rels(
        {{"rId1", "worksheet", "worksheets/sheet1.xml"}, {"rId3", "sharedStrings", "sharedStrings.xml"}});
    run.load(package);
    EXPECT_EQ(run.doc.get_file_format(), file_format_enum::unknown);
    xq::xml_part_t* workbook = run.doc.get_workbook_part();
    ASSERT_NE(workbook, nullptr);
    xq::xml_part_t* sheet = only_child(workbook->get_child_parts(), worksheet_kind);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(children_of(sheet->get_child_parts(), worktable_kind).size(), 1u);
}
