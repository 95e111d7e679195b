/*
 * Drives the loading callbacks of the workbook components by hand. read_node receives nodes built
 * by the nodes fixture and returns erase or leave, and after_loading__ finishes the workbook once
 * its parts are read. The tests cover when a worksheet makes its worktable under each file format
 * and the light read used for external references. They also cover moving hyperlink relationships
 * and pending hyperlinks to the worktable, resolving pending defined names, handing a read style
 * sheet to a worktable, and creating the styles and shared strings parts a package lacks.
 */
#include "components_support.h"

#include "common/include/range.h"
#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/core/components/include/workbook_style.h"

using components_test::document;
using components_test::T;
namespace sxml = xq::xml::sxml;

namespace {

// A top-level element and one element below it, as the parser hands them over.
struct nodes {
    std::string root_name;
    std::string child_name;
    // The nodes point into root_name and child_name, which are declared first so they are built
    // before use. A copied nodes object still points into the original's strings and root.
    sxml::xml_node_t root{};
    sxml::xml_node_t child{};

    nodes(std::string top, std::string element) : root_name(std::move(top)), child_name(std::move(element))
    {
        root.type = sxml::node_root;
        root.name = root_name.data();
        child.type = sxml::node_element;
        child.name = child_name.data();
        child.parent = &root;
        root.first_child = &child;
        root.depth = 1;
        child.depth = 2;
    }
    const sxml::xml_node_t* closing()
    {
        // closing() hands the root over again with closed set, marking the end of the top-level
        // element.
        root.closed = 1;
        return &root;
    }
};

xq::pending_hyperlink link(int row, std::string r_id, std::string location)
{
    xq::pending_hyperlink result;
    // Each link covers the single cell in column 1 of its row, so row 1 is A1 in the warning
    // below.
    result.range = xq::range_t(row, 1, row, 1);
    result.r_id = std::move(r_id);
    result.location = std::move(location);
    return result;
}

} // namespace

TEST(LoadingSteps, StandardWorksheetMakesItsWorktableOnTheFirstNode)
{
    document doc;
    doc.workbook.set_file_format(xq::file_format_enum::standard_package);
    doc.add_sheets({"A"});
    xq::worksheet_t* sheet = doc.workbook.get_worksheet(std::uint64_t{0});
    nodes xml("worksheet", "sheetData");
    // Under the standard package format the first node makes the worktable, and the closing node
    // does not make a second.
    EXPECT_EQ(read_node(sheet->part_(), &xml.child), sxml::erase);
    ASSERT_NE(sheet->get_active_worktable(), nullptr);
    EXPECT_EQ(sheet->data().worktables.size(), 1u);
    EXPECT_EQ(read_node(sheet->part_(), xml.closing()), sxml::erase);
    EXPECT_EQ(sheet->data().worktables.size(), 1u);
}

TEST(LoadingSteps, GridEntityWorksheetReadsWithoutWorktable)
{
    document doc;
    doc.workbook.set_file_format(xq::file_format_enum::grid_entity);
    doc.add_sheets({"A"});
    xq::worksheet_t* sheet = doc.workbook.get_worksheet(std::uint64_t{0});
    // The settings reader gets the node directly and leaves a sheetViews container to the parser.
    nodes xml("worksheet", "sheetViews");
    EXPECT_EQ(read_node(sheet->part_(), &xml.child), sxml::leave);
    EXPECT_EQ(sheet->get_active_worktable(), nullptr);

    // The loader makes the worktable parts; the first one becomes the active worktable.
    xq::xml_part_t* first = sheet->part_().create_child_part(components_test::T("worktable"), "rId1");
    sheet->part_().create_child_part(components_test::T("worktable"), "rId2");
    // The first worktable part created becomes active, though data().worktables stays empty in
    // this format.
    EXPECT_EQ(sheet->get_active_worktable(), first->get_component());
    EXPECT_TRUE(sheet->data().worktables.empty());
}

TEST(LoadingSteps, LightLoadReadsOnlyWhatAnExternalReferenceNeeds)
{
    document doc;
    doc.part->set_full_load(false);
    nodes calc("workbook", "calcPr");
    // With full load off, calcPr is left to the parser and sheets is read; a null node also
    // returns leave.
    EXPECT_EQ(read_node(doc.workbook.part_(), &calc.child), sxml::leave);
    nodes sheets("workbook", "sheets");
    EXPECT_EQ(read_node(doc.workbook.part_(), &sheets.child), sxml::erase);
    EXPECT_EQ(read_node(doc.workbook.part_(), nullptr), sxml::leave);
}

TEST(LoadingSteps, HyperlinkRelationshipsMoveToTheWorktable)
{
    document doc;
    doc.workbook.set_file_format(xq::file_format_enum::standard_package);
    doc.add_sheets({"A"});
    xq::worksheet_t* sheet = doc.workbook.get_worksheet(std::uint64_t{0});
    xq::worktable_t* table = sheet->add_worktable({});
    auto& relationships = sheet->part_().rels_items();
    // Two hyperlink relationships around a drawing one: only the hyperlinks move to the worktable,
    // in their order.
    relationships.push_back({false, T("hyperlink"), "h1", "https://one.example/"});
    relationships.push_back({true, T("drawing"), "d1", "../drawings/drawing1.xml"});
    relationships.push_back({false, T("hyperlink"), "h2", "https://two.example/"});
    table->data().pending_hyperlinks = {link(1, "h1", ""), link(2, "", "Sheet2!A1")};

    EXPECT_TRUE(doc.workbook.after_loading__());
    const auto& moved = table->part_().rels_items();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].id, "h1");
    EXPECT_EQ(moved[1].id, "h2");

    const auto& links = table->get_hyperlink_manager();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links.location(0), "https://one.example/");
    // A link resolved through a relationship takes its target as location and counts as external;
    // a location-only link does not.
    EXPECT_TRUE(links.is_external(0));
    EXPECT_EQ(links.location(1), "Sheet2!A1");
    EXPECT_FALSE(links.is_external(1));
    EXPECT_TRUE(table->data().pending_hyperlinks.empty());
    // The worktable took the sheet's name, and the workbook a book view for its sheets.
    EXPECT_EQ(table->get_name(), "A");
}

TEST(LoadingSteps, HyperlinkWithoutRelationshipIsSkipped)
{
    document doc;
    doc.add_sheets({"A"});
    xq::worktable_t* table = doc.workbook.get_worksheet(std::uint64_t{0})->add_worktable({});
    table->data().pending_hyperlinks = {link(1, "rId9", ""), link(2, "", "A!B2")};
    EXPECT_TRUE(doc.workbook.after_loading__());
    // A link whose relationship id is absent is dropped with a warning, while the location-only
    // link is still added.
    EXPECT_EQ(last_message(), "The hyperlink at A1 names the missing relationship rId9: it is skipped.");
    ASSERT_EQ(table->get_hyperlink_manager().size(), 1u);
    EXPECT_EQ(table->get_hyperlink_manager().location(0), "A!B2");
}

TEST(LoadingSteps, AfterLoadingCompletesTheWorkbook)
{
    document doc;
    xq::Sheet entry;
    entry.name = "Data";
    entry.sheetId = 1;
    entry.r_id = "rId1";
    doc.workbook.data().sheets.push_back(entry);
    xq::xml_part_t* sheet_part = doc.part->create_child_part(T("worksheet"), "rId1");
    static_cast<xq::worksheet_t*>(sheet_part->get_component())->add_worktable({});

    auto& names = doc.workbook.pending_defined_names();
    names.push_back({"Everywhere", "Data!$A$1", -1, {}});
    names.push_back({"NoSheet", "Data!$A$1", 4, {}});
    names.push_back({"Local", "Data!$B$2", 0, {}});

    // The name with sheet 4 has no such sheet in this one-sheet workbook and fails, so the call
    // returns false. The other two are still defined, and the pending list is emptied either way.
    EXPECT_FALSE(doc.workbook.after_loading__());
    EXPECT_EQ(last_message(), "Failed to parse definition name.");
    EXPECT_TRUE(doc.workbook.pending_defined_names().empty());
    const xq::worktable_t* table = doc.workbook.get_any_worktable();
    EXPECT_EQ(table->get_defined_name_num(), 2u);
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), 0);
    // Missing styles and shared strings are made as parts.
    EXPECT_EQ(doc.part->get_child_parts().size(), 3u);
}

TEST(LoadingSteps, OnlyTheFirstWorktableReadAfterTheStylesTakesTheSheet)
{
    document doc;
    doc.add_sheets({"A", "B"});
    xq::worktable_t* first = doc.workbook.get_worksheet(std::uint64_t{0})->add_worktable({});
    xq::worktable_t* second = doc.workbook.get_worksheet(std::uint64_t{1})->add_worktable({});

    xq::workbook_style_t* styles = doc.workbook.add_workbook_styles_();
    ASSERT_NE(styles, nullptr);
    // A second call returns the same styles object rather than making another.
    EXPECT_EQ(doc.workbook.add_workbook_styles_(), styles);
    nodes style_xml("styleSheet", "fonts");
    // The first style node creates the style_sheet, which the test then sizes before sending the
    // closing node.
    read_node(styles->part_(), &style_xml.child);
    ASSERT_NE(styles->get_style_sheet(), nullptr);
    // The smallest sheet the style manager accepts, told apart by its three fonts.
    xq::mta::style_sheet& read = *styles->get_style_sheet();
    read.fonts.resize(3);
    read.fills.resize(1);
    read.borders.resize(1);
    read.cellStyleXfs.resize(1);
    read.cellXfs.resize(1);
    read_node(styles->part_(), style_xml.closing());

    nodes sheet_xml("worksheet", "sheetData");
    ASSERT_NE(first->get_style_manager()->get_style_sheet().fonts.size(), 3u);
    // Reading the first worktable's sheetData hands the style sheet over: the worktable now has
    // three fonts, the styles object holds none, and deliver() returns null.
    read_node(first->part_(), &sheet_xml.child);
    EXPECT_EQ(first->get_style_manager()->get_style_sheet().fonts.size(), 3u);
    EXPECT_EQ(styles->get_style_sheet(), nullptr);
    EXPECT_EQ(styles->deliver(), nullptr);
    // The second worktable also ends with three fonts, though the styles object no longer holds
    // the sheet.
    read_node(second->part_(), &sheet_xml.child);
    EXPECT_EQ(second->get_style_manager()->get_style_sheet().fonts.size(), 3u);
}

TEST(LoadingSteps, PackagesWithoutStylesOrSharedStrings)
{
    document doc;
    doc.add_sheets({"A"});
    xq::worktable_t* table = doc.workbook.get_worksheet(std::uint64_t{0})->add_worktable({});
    ASSERT_EQ(doc.workbook.get_workbook_styles(), nullptr);
    nodes sheet_xml("worksheet", "sheetData");
    // With no styles part, the worktable still reads its sheetData node.
    EXPECT_EQ(read_node(table->part_(), &sheet_xml.child), sxml::erase);

    ASSERT_EQ(doc.workbook.get_shared_string_table(), nullptr);
    xq::shared_string_table_t* strings = doc.workbook.demand_shared_string_table__();
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(doc.workbook.demand_shared_string_table__(), strings);
    EXPECT_TRUE(doc.workbook.after_loading__());
    EXPECT_EQ(doc.workbook.get_shared_string_table(), strings);
    // after_loading__ makes the missing styles part and keeps the shared strings made above, so
    // the workbook part ends with three children.
    EXPECT_NE(doc.workbook.get_workbook_styles(), nullptr);
    EXPECT_EQ(doc.part->get_child_parts().size(), 3u);
}
