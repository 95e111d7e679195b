/*
 * Tests how parts are created from relationship types. create_child_part and the root's
 * create_part look up the kind, check that it may sit under the parent, and build the kind's class
 * with its settings. They return the existing child for kinds allowed once, and throw
 * part_container_error, leaving the tree as it was, for unknown types or wrong places. The T, P
 * and X helpers build full relationship type strings. The pass-through classes are checked for the
 * constants they report and for their content-type and extension tables looked up by id.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "package_support.h"
#include "xqsheet/parts/internal/include/typed_pass_through_parts.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"

using package_test::error_of;
using package_test::P;
using package_test::package_tree;
using package_test::T;
using package_test::X;

namespace {

// Counts every part below a container at every depth. For root → workbook → worksheet → worktable
// this gives 1 + 1 + 1 + 0 = 3.
std::size_t tree_size(const xq::part_container& container)
{
    std::size_t n = container.size();
    for (const auto& child : container)
        n += tree_size(child->get_child_parts());
    return n;
}

TEST(PartFactory, BuildsTheClassOfTheKindWithItsSettings)
{
    package_tree tree;
    ASSERT_NE(tree.workbook, nullptr);
    // The tree's workbook is kind 1, has no parent, and was created with read id "rId1".
    EXPECT_EQ(tree.workbook->get_kind(), 1);
    EXPECT_EQ(tree.workbook->get_parent(), nullptr);
    EXPECT_STREQ(tree.workbook->get_original_read_id(), "rId1");

    // The second argument becomes the child's original read id.
    xq::xml_part_t* sheet = tree.workbook->create_child_part(T("worksheet"), "rId7");
    ASSERT_NE(dynamic_cast<xq::worksheet_part_t*>(sheet), nullptr);
    EXPECT_EQ(sheet->get_parent(), tree.workbook);
    // The parent type is the parent's kind, here the workbook's 1.
    EXPECT_EQ(sheet->get_parent_type(), 1);
    EXPECT_EQ(sheet->get_kind(), 44);
    // Worksheets are multiple, so each call makes a new part.
    EXPECT_TRUE(sheet->is_multiple());
    EXPECT_STREQ(sheet->get_original_read_id(), "rId7");
    // The content type comes from the class constant of kind 44.
    EXPECT_EQ(sheet->get_content_type(), "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    EXPECT_EQ(tree.workbook->get_child_parts().size(), 1u);
    // Pictures go to the worktable; the worksheet part places none.
    EXPECT_FALSE(static_cast<xq::worksheet_part_t*>(sheet)->add_image("picture.png", 1, 1, 1.0));
    EXPECT_EQ(sheet->get_child_parts().size(), 0u);

    // Parts without a content-type constant start with none.
    xq::xml_part_t* custom = tree.workbook->create_child_part(T("customXml"), nullptr);
    // A null read id leaves the original read id empty.
    EXPECT_TRUE(custom->get_content_type().empty());
    EXPECT_STREQ(custom->get_original_read_id(), "");

    // A light load hands its flag down to the parts the workbook still makes in one.
    tree.workbook->set_full_load(false);
    xq::xml_part_t* strings = tree.workbook->create_child_part(T("sharedStrings"), nullptr);
    EXPECT_FALSE(strings->full_load());
}

// Styles is a single kind under the workbook, so a second add returns the first part and the child
// count stays 1.
TEST(PartFactory, SingleKindsGiveTheExistingChild)
{
    package_tree tree;
    xq::xml_part_t* styles = tree.add(tree.workbook, "styles");
    ASSERT_NE(dynamic_cast<xq::workbook_styles_part_t*>(styles), nullptr);
    EXPECT_FALSE(styles->is_multiple());
    EXPECT_EQ(tree.add(tree.workbook, "styles"), styles);
    EXPECT_EQ(tree.workbook->get_child_parts().size(), 1u);
    // The root holds one workbook.
    EXPECT_EQ(tree.root.create_part(nullptr, T("officeDocument"), "rId9", true), tree.workbook);
    // The second officeDocument call added nothing to the root.
    EXPECT_EQ(tree.root.size(), 1u);
}

TEST(PartFactory, RefusalsLeaveTheTreeUnchanged)
{
    package_tree tree;
    xq::xml_part_t* sheet = tree.add(tree.workbook, "worksheet");
    tree.add(sheet, "worktable");
    const std::size_t before = tree_size(tree.root);

    // Each case is a call that must throw part_container_error with exactly this text. An unknown
    // type names itself; a known type in a wrong place names the part and its would-be parent.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { tree.workbook->create_child_part("http://example.com/unknown", nullptr); },
         "Relationship type http://example.com/unknown does not exist."},
        {[&] { tree.add(tree.workbook, "table"); }, "TableDefinitionPart cannot be a subpart of WorkbookPart."},
        {[&] { tree.add(sheet, "image"); }, "ImagePart cannot be a subpart of WorksheetPart."},
        {[&] { tree.root.create_part(nullptr, T("table"), "rId2", true); },
         "TableDefinitionPart cannot be a subpart of the package root."},
        {[&] { tree.root.create_part(nullptr, T("styles"), "rId2", true); },
         "WorkbookStylesPart cannot be a subpart of the package root."},
        {[&] { tree.root.create_part(nullptr, T("image"), "rId2", true); },
         "ImagePart cannot be a subpart of the package root."},
        {[&] { tree.root.create_part(nullptr, P("digital-signature/signature"), "rId2", true); },
         "XmlSignaturePart cannot be a subpart of the package root."},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            // Reached only when the call did not throw.
            ADD_FAILURE() << "no error for: " << message;
        } catch (const xq::part_container_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        // The whole tree is recounted after every case, so a refused call may not leave a
        // half-made child anywhere.
        EXPECT_EQ(tree_size(tree.root), before) << message;
    }
}

TEST(PartFactory, TheRootTakesTheKindsPackagesPlaceThere)
{
    package_tree tree;
    // Kinds the root takes beside the workbook. Each becomes a root part with a null parent.
    const std::string accepted[] = {
        P("metadata/core-properties"),      T("extended-properties"),
        T("custom-properties"),             P("digital-signature/origin"),
        P("metadata/thumbnail"),            X("2006/relationships/ui/userCustomization"),
        X("2006/relationships/ui/extensibility"), X("2007/relationships/ui/extensibility"),
        X("2011/relationships/webextensiontaskpanes"),
    };
    for (const auto& type : accepted) {
        xq::xml_part_t* part = tree.root.create_part(nullptr, type, "rId2", true);
        ASSERT_NE(part, nullptr) << type;
        EXPECT_EQ(part->get_parent(), nullptr);
    }
    // One for the workbook plus one for each of the 9 accepted types, 10 in all.
    EXPECT_EQ(tree.root.size(), 1u + std::size(accepted));
}

TEST(PartFactory, SignaturesOnlyUnderTheirOrigin)
{
    package_tree tree;
    // The origin sits at the root, and signatures are accepted only under it.
    xq::xml_part_t* origin = tree.root.create_part(nullptr, P("digital-signature/origin"), "rId3", true);
    xq::xml_part_t* sig = origin->create_child_part(P("digital-signature/signature"), "rId1");
    EXPECT_EQ(sig->get_kind(), 73);
    // Signatures are multiple, so a second call with another id makes a new part.
    EXPECT_NE(origin->create_child_part(P("digital-signature/signature"), "rId2"), sig);
    // The same type under the workbook is refused.
    EXPECT_EQ(error_of([&] { tree.workbook->create_child_part(P("digital-signature/signature"), nullptr); }),
              "XmlSignaturePart cannot be a subpart of WorkbookPart.");
}

TEST(PartFactory, CommonPackagesWithPivotCachesAndChartsheets)
{
    package_tree tree;
    // Pivot cache definitions are multiple under the workbook, as the second add shows. Records
    // under a definition are kind 49.
    xq::xml_part_t* cache = tree.add(tree.workbook, "pivotCacheDefinition");
    EXPECT_EQ(cache->get_kind(), 48);
    EXPECT_EQ(tree.add(cache, "pivotCacheRecords")->get_kind(), 49);
    EXPECT_NE(tree.add(tree.workbook, "pivotCacheDefinition"), cache);

    xq::xml_part_t* chartsheet = tree.add(tree.workbook, "chartsheet");
    // A chartsheet's drawing is kind 19 and single, so adding it again returns the same part.
    xq::xml_part_t* drawing = tree.add(chartsheet, "drawing");
    EXPECT_EQ(drawing->get_kind(), 19);
    EXPECT_EQ(tree.add(chartsheet, "drawing"), drawing);
    xq::xml_part_t* chart = tree.add(drawing, "chart");
    // A chart style below a chart is kind 24.
    EXPECT_EQ(chart->create_child_part(X("2011/relationships/chartStyle"), "rId1")->get_kind(), 24);
}

TEST(PassThroughParts, CarryTheirConstants)
{
    package_tree tree;
    xq::xml_part_t* sheet = tree.add(tree.workbook, "worksheet");
    // folder, base and extension are the expected target_path_constant, target_constant and
    // target_file_extension_constant. A null expectation means the constant itself must be null,
    // not empty.
    struct constants_case {
        xq::xml_part_t* parent;
        std::string type;
        const char* content_type;
        const char* folder;
        const char* base;
        const char* extension;
        const char* target;
    };
    // get_target joins folder, a slash and the base. Some kinds then add ".xml", as
    // customDataProps and wsSortMap do, while others add nothing. A set extension constant does
    // not enter the target: the oleObject, with ".bin", targets "embeddings/embeddedObject".
    const constants_case cases[] = {
        {tree.workbook, T("theme"), "application/vnd.openxmlformats-officedocument.theme+xml", "theme", "theme", nullptr,
         "theme/theme.xml"},
        {tree.workbook, T("xmlMaps"), "application/xml", ".", "xmlMaps", nullptr, "./xmlMaps"},
        {tree.workbook, X("2007/relationships/customDataProps"), "application/vnd.ms-excel.customDataProperties+xml",
         "customData", "customDataProps", nullptr, "customData/customDataProps.xml"},
        {tree.workbook, X("2006/relationships/vbaProject"), "application/vnd.ms-office.vbaProject", ".", "vbaProject",
         nullptr, "./vbaProject"},
        {sheet, T("oleObject"), nullptr, "embeddings", "embeddedObject", ".bin", "embeddings/embeddedObject"},
        {sheet, X("2006/relationships/wsSortMap"), "application/vnd.ms-excel.wsSortMap+xml", ".", "wsSortMap", nullptr,
         "./wsSortMap.xml"},
        {nullptr, P("digital-signature/origin"), "application/vnd.openxmlformats-package.digital-signature-origin",
         "_xmlsignatures", "origin", ".sigs", "_xmlsignatures/origin"},
        {nullptr, P("metadata/thumbnail"), nullptr, "docProps", "thumbnail", ".bin", "docProps/thumbnail"},
    };
    const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    for (const auto& c : cases) {
        // A null parent means the part is made at the root, which takes an explicit read id.
        xq::xml_part_t* part = c.parent ? c.parent->create_child_part(c.type, nullptr)
                                        : tree.root.create_part(nullptr, c.type, "rId5", true);
        // The relationship type the class reports must equal the type it was created from.
        EXPECT_EQ(part->relationship_type_constant(), c.type);
        // Pass-through parts carry no component.
        EXPECT_EQ(part->get_component(), nullptr);
        // All of them report the main spreadsheet namespace.
        EXPECT_EQ(part->namespace_constant(), main_ns);
        if (c.content_type)
            EXPECT_STREQ(part->content_type_constant(), c.content_type);
        else
            EXPECT_EQ(part->content_type_constant(), nullptr);
        EXPECT_STREQ(part->target_path_constant(), c.folder);
        EXPECT_STREQ(part->target_constant(), c.base);
        if (c.extension)
            EXPECT_STREQ(part->target_file_extension_constant(), c.extension);
        else
            EXPECT_EQ(part->target_file_extension_constant(), nullptr);
        EXPECT_STREQ(part->get_target(), c.target);
    }
}

// Content types and extensions are looked up by id in per-class tables. An id outside a table,
// negative or past its end, gives null rather than throwing.
TEST(PassThroughParts, TypesById)
{
    package_tree tree;
    xq::xml_part_t* custom = tree.add(tree.workbook, "customXml");
    ASSERT_NE(dynamic_cast<xq::custom_xml_part_t*>(custom), nullptr);
    // Custom XML answers ids 0 to 3; 4 and -1 are outside its table.
    EXPECT_STREQ(custom->get_content_type_by_id(0), "application/xml");
    EXPECT_STREQ(custom->get_content_type_by_id(3), "application/inkml+xml");
    EXPECT_STREQ(custom->get_file_extension_by_id(3), ".xml");
    EXPECT_EQ(custom->get_content_type_by_id(4), nullptr);
    EXPECT_EQ(custom->get_file_extension_by_id(4), nullptr);
    EXPECT_EQ(custom->get_content_type_by_id(-1), nullptr);
    // The static by-type lookup still gives ".xml" for value 9, though the by-id lookup ends at 3.
    EXPECT_STREQ(xq::custom_xml_part_t::get_file_extension_by_type(xq::custom_xml_part_t::custom_xml_part_type_enum(9)),
                 ".xml");

    xq::xml_part_t* thumbnail = tree.root.create_part(nullptr, P("metadata/thumbnail"), "rId4", true);
    // The thumbnail's table reaches id 2 only.
    EXPECT_STREQ(thumbnail->get_content_type_by_id(2), "application/xml");
    EXPECT_EQ(thumbnail->get_content_type_by_id(3), nullptr);
    EXPECT_EQ(thumbnail->get_file_extension_by_id(3), nullptr);

    xq::xml_part_t* property = tree.add(tree.add(tree.workbook, "worksheet"), "customProperty");
    // A worksheet's custom property answers ids 0 and 1 only.
    EXPECT_STREQ(property->get_content_type_by_id(0),
                 "application/vnd.openxmlformats-officedocument.spreadsheetml.customProperty");
    EXPECT_STREQ(property->get_content_type_by_id(1), "application/xml");
    EXPECT_EQ(property->get_content_type_by_id(2), nullptr);
    EXPECT_EQ(property->get_file_extension_by_id(2), nullptr);

    // Other classes report nothing by id.
    EXPECT_EQ(tree.workbook->get_content_type_by_id(0), nullptr);
}

} // namespace
