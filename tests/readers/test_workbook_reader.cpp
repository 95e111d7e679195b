/*
 * Checks that the workbook part's reader fills workbook_data and the workbook's own settings:
 * sheets, book views, defined names, calculation settings and linked parts. loaded_workbook feeds
 * every node to read_node on the workbook's part, as a package load does, and reports any failure
 * message. Bad enum or integer values only raise an "ignored" warning and keep the element.
 * Whitespace around integers is trimmed, but enum values must match exactly. A light load, set
 * with set_full_load(false), reads only sheets and defined names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers_support.h"
#include "tests/components/components_support.h"

using components_test::document;
using readers_test::failure;
using readers_test::xml_node_t;

namespace {

// A workbook document around the given elements.
std::string workbook_xml(std::string_view body, std::string_view root_attributes = "")
{
    // The root declares the main and relationship namespaces. root_attributes is appended right
    // after them, so it must begin with a space.
    return std::string("<workbook xmlns=\"") + readers_test::main_ns + "\" xmlns:r=\"" + readers_test::rel_ns + "\"" +
           std::string(root_attributes) + ">" + std::string(body) + "</workbook>";
}

// A workbook component fed the nodes of its part as a package load feeds them.
struct loaded_workbook {
    document doc;
    // A reference into the document's workbook, which the reader fills in place.
    xq::workbook_data& data = doc.workbook.data();

    // The reader's message of a failed load; "" when it loads.
    std::string load(std::string_view body, std::string_view root_attributes = "")
    {
        // Warnings do not count as failures here; readers_test::outcome is what captures them.
        return failure(workbook_xml(body, root_attributes),
                       [&](const xml_node_t* node) { return read_node(doc.workbook.part_(), node); });
    }
};

} // namespace

TEST(WorkbookReader, SheetsInDocumentOrderWithTheirAttributesAsWritten)
{
    loaded_workbook w;
    // sheetId " 7 " is trimmed to 7. The third sheet has only an r:id, so it gets an empty name
    // and id 0.
    ASSERT_EQ(w.load("<sheets><sheet name=\"Zeta\" sheetId=\" 7 \" r:id=\"rId3\" state=\"hidden\"/>"
                     "<sheet name=\"Alpha\" sheetId=\"2\" r:id=\"rId1\" state=\"veryHidden\"/>"
                     "<sheet r:id=\"rId2\"/></sheets>"),
              "");
    ASSERT_EQ(w.data.sheets.size(), 3u);
    const std::vector<std::string> names{"Zeta", "Alpha", ""};
    const std::vector<std::string> ids{"rId3", "rId1", "rId2"};
    const std::vector<std::int32_t> sheet_ids{7, 2, 0};
    // state: hidden reads as 1, veryHidden as 2, and absent as 0.
    const std::vector<std::int32_t> states{1, 2, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        const xq::Sheet& sheet = w.data.sheets[i];
        EXPECT_EQ(sheet.name, names[i]);
        EXPECT_EQ(sheet.r_id, ids[i]);
        EXPECT_EQ(sheet.sheetId, sheet_ids[i]);
        EXPECT_EQ(sheet.state, states[i]);
        // Every sheet reads type 1. No worksheet is attached yet, because reading the workbook
        // part alone loads none.
        EXPECT_EQ(sheet.type, 1);
        EXPECT_EQ(sheet.worksheet, nullptr);
    }
}

TEST(WorkbookReader, AnEmptySheetListAddsNothing)
{
    loaded_workbook w;
    // Empty sheet and external-reference lists add no entries and raise no failure.
    ASSERT_EQ(w.load("<sheets/><externalReferences/>"), "");
    EXPECT_TRUE(w.data.sheets.empty());
    EXPECT_TRUE(w.data.external_references.empty());
}

TEST(WorkbookReader, BadAttributeValuesAreDroppedWithAWarning)
{
    using readers_test::ignored;
    // "Visible" and "Manual" fail because case matters. " hidden" fails because enums are not
    // trimmed. "7x" and an empty activeTab fail because an integer must be all digits.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<sheets><sheet name=\"A\" state=\"Visible\"/></sheets>", ignored("sheet", "state", "Visible")},
        {"<sheets><sheet name=\"A\" state=\" hidden\"/></sheets>", ignored("sheet", "state", " hidden")},
        {"<sheets><sheet name=\"A\" sheetId=\"7x\"/></sheets>", ignored("sheet", "sheetId", "7x")},
        {"<bookViews><workbookView visibility=\"shown\"/></bookViews>", ignored("workbookView", "visibility", "shown")},
        {"<bookViews><workbookView activeTab=\"\"/></bookViews>", ignored("workbookView", "activeTab", "")},
        {"<definedNames><definedName name=\"N\" localSheetId=\"first\">1</definedName></definedNames>",
         ignored("definedName", "localSheetId", "first")},
        {"<calcPr calcMode=\"Manual\"/>", ignored("calcPr", "calcMode", "Manual")},
        {"<calcPr refMode=\"r1c1\"/>", ignored("calcPr", "refMode", "r1c1")},
    };
    for (const auto& [body, message] : cases) {
        loaded_workbook w;
        EXPECT_EQ(readers_test::outcome([&] { return w.load(body); }), message) << body;
    }
    loaded_workbook w;
    // conformance sits on the root, so it goes through root_attributes with its leading space.
    EXPECT_EQ(readers_test::outcome([&] { return w.load("<sheets/>", " conformance=\"Strict\""); }),
              ignored("workbook", "conformance", "Strict"));
}

TEST(WorkbookReader, ASheetWithABadStateLoadsWithTheOthers)
{
    loaded_workbook w;
    // The bad state only warns, so the load reports no failure and B keeps its place between A and
    // C.
    ASSERT_EQ(w.load("<sheets><sheet name=\"A\"/><sheet name=\"B\" state=\"x\"/><sheet name=\"C\"/></sheets>"), "");
    ASSERT_EQ(w.data.sheets.size(), 3u);
    EXPECT_EQ(w.data.sheets[1].name, "B");
    EXPECT_EQ(w.data.sheets[1].state, 0) << "visible, the default";
}

TEST(WorkbookReader, ABareBookViewReadsTheSchemaDefaults)
{
    loaded_workbook w;
    ASSERT_EQ(w.load("<bookViews><workbookView/><workbookView activeTab=\"3\"><extLst><ext uri=\"x\"/></extLst>"
                     "</workbookView></bookViews>"),
              "");
    ASSERT_EQ(w.data.book_views.size(), 2u);
    const xq::workbook_view& bare = w.data.book_views[0];
    // With no attributes, the four flags take their schema default of true.
    for (bool flag : {bare.autoFilterDateGrouping, bare.showSheetTabs, bare.showHorizontalScroll, bare.showVerticalScroll})
        EXPECT_TRUE(flag);
    EXPECT_FALSE(bare.minimized);
    // tabRatio defaults to 600.
    EXPECT_EQ(bare.tabRatio, 600);
    for (std::int32_t number : {bare.activeTab, bare.firstSheet, bare.visibility})
        EXPECT_EQ(number, 0);
    // Left out of the saved view unless the file gave them.
    for (std::optional<std::int32_t> number : {bare.windowHeight, bare.windowWidth, bare.xWindow, bare.yWindow})
        EXPECT_EQ(number, std::nullopt);
    // An extLst inside a workbookView does not stop its attributes from being read.
    EXPECT_EQ(w.data.book_views[1].activeTab, 3);
}

TEST(WorkbookReader, BookViewAttributes)
{
    loaded_workbook w;
    // "TRUE" reads as true but "yes" reads as false. visibility="hidden" reads as 1, and activeTab
    // " 2 " is trimmed to 2.
    ASSERT_EQ(w.load("<bookViews><workbookView showSheetTabs=\"TRUE\" minimized=\"yes\" visibility=\"hidden\" "
                     "tabRatio=\"600\" xWindow=\"-120\" yWindow=\"45\" windowWidth=\"28800\" windowHeight=\"12300\" "
                     "firstSheet=\"1\" activeTab=\" 2 \"/></bookViews>"),
              "");
    ASSERT_EQ(w.data.book_views.size(), 1u);
    const xq::workbook_view& view = w.data.book_views[0];
    EXPECT_TRUE(view.showSheetTabs);
    EXPECT_FALSE(view.minimized);
    EXPECT_EQ(view.visibility, 1);
    EXPECT_EQ(view.tabRatio, 600);
    EXPECT_EQ(view.xWindow, -120);
    EXPECT_EQ(view.yWindow, 45);
    EXPECT_EQ(view.windowWidth, 28800);
    EXPECT_EQ(view.windowHeight, 12300);
    EXPECT_EQ(view.firstSheet, 1);
    EXPECT_EQ(view.activeTab, 2);
}

TEST(WorkbookReader, DefinedNamesAreKeptAsWrittenUntilTheWorktablesExist)
{
    loaded_workbook w;
    ASSERT_EQ(w.load("<definedNames>"
                     "<definedName name=\"Rate\" hidden=\"1\" function=\"true\" xlm=\"0\" publishToServer=\"TRUE\" "
                     "workbookParameter=\"1\" functionGroupId=\" 4 \" comment=\"c\" customMenu=\"m\" "
                     "description=\"d\" help=\"h\" shortcutKey=\"k\" statusBar=\"s\">Main!$B$1</definedName>"
                     "<definedName name=\"Local\" localSheetId=\"1\" xml:space=\"preserve\"> 1 </definedName>"
                     "<definedName name=\"Local\" localSheetId=\"1\"/>"
                     "<definedName name=\"Spaced\" xml:space=\"1\">2</definedName>"
                     "</definedNames>"),
              "");
    // Defined names wait in a pending list until the worktables exist, in file order, repeats
    // included.
    const std::vector<xq::defined_name>& names = w.doc.workbook.pending_defined_names();
    ASSERT_EQ(names.size(), 4u);
    const xq::defined_name& rate = names[0];
    EXPECT_EQ(rate.name, "Rate");
    EXPECT_EQ(rate.expression, "Main!$B$1");
    // With no localSheetId the name is global, stored as -1.
    EXPECT_EQ(rate.localSheetId, -1);
    EXPECT_TRUE(rate.prop.hidden);
    EXPECT_TRUE(rate.prop.function);
    EXPECT_FALSE(rate.prop.xlm);
    EXPECT_TRUE(rate.prop.publish_to_server);
    EXPECT_TRUE(rate.prop.workbook_parameter);
    // Without xml:space the preserve flag is off.
    EXPECT_FALSE(rate.prop.xml_space_preserve);
    EXPECT_EQ(rate.prop.function_group_id, 4);
    EXPECT_EQ(rate.prop.comment, "c");
    EXPECT_EQ(rate.prop.custom_menu, "m");
    EXPECT_EQ(rate.prop.description, "d");
    EXPECT_EQ(rate.prop.help, "h");
    EXPECT_EQ(rate.prop.shortcut_key, "k");
    EXPECT_EQ(rate.prop.status_bar, "s");

    EXPECT_EQ(names[1].localSheetId, 1);
    // An absent functionGroupId reads as -1.
    EXPECT_EQ(names[1].prop.function_group_id, -1);
    // "preserve" is not a boolean: only 1 and true set the flag.
    EXPECT_FALSE(names[1].prop.xml_space_preserve);
    EXPECT_EQ(names[2].name, "Local");
    // The self-closing duplicate "Local" is kept as its own entry, with an empty expression.
    EXPECT_EQ(names[2].expression, "");
    // xml:space="1" sets the flag.
    EXPECT_TRUE(names[3].prop.xml_space_preserve);
}

TEST(WorkbookReader, SettingsOfTheFileReachTheWorkbook)
{
    loaded_workbook w;
    ASSERT_EQ(w.load("<workbookPr date1904=\"true\"/><calcPr calcId=\"191029\" calcMode=\"manual\" refMode=\"R1C1\"/>",
                     " conformance=\"transitional\""),
              "");
    EXPECT_TRUE(w.doc.workbook.is_date1904());
    // calcMode="manual" reads as 2. refMode="R1C1" turns A1 mode off, and
    // conformance="transitional" reads as 1.
    EXPECT_EQ(w.doc.workbook.get_calc_mode(), 2);
    EXPECT_FALSE(w.doc.workbook.is_a1_ref_mode());
    EXPECT_EQ(w.data.conformance, 1);

    loaded_workbook plain;
    ASSERT_EQ(plain.load("<workbookPr date1904=\"false\" defaultThemeVersion=\"164011\"/><calcPr calcId=\"1\"/>"), "");
    EXPECT_FALSE(plain.doc.workbook.is_date1904());
    // Without calcMode or refMode the mode is 0 and A1 references are on; date1904="false" leaves
    // the 1900 system.
    EXPECT_EQ(plain.doc.workbook.get_calc_mode(), 0);
    EXPECT_TRUE(plain.doc.workbook.is_a1_ref_mode());
    EXPECT_EQ(plain.data.conformance, 0);
}

TEST(WorkbookReader, LinkedPartsKeepTheirRelationshipIds)
{
    loaded_workbook w;
    ASSERT_EQ(w.load("<externalReferences><externalReference r:id=\"rId7\"/><externalReference r:id=\"rId5\"/>"
                     "</externalReferences><pivotCaches><pivotCache cacheId=\" 3 \" r:id=\"rId9\"/>"
                     "<pivotCache cacheId=\"4\" r:id=\"link\"/></pivotCaches>"),
              "");
    EXPECT_EQ(w.data.external_references, (std::vector<std::string>{"rId7", "rId5"}));
    ASSERT_EQ(w.data.pivot_caches.size(), 2u);
    // cacheId " 3 " is trimmed. An r:id is kept as written even when it is not of the rIdN form.
    EXPECT_EQ(w.data.pivot_caches[0].cacheId, 3);
    EXPECT_EQ(w.data.pivot_caches[0].r_id, "rId9");
    EXPECT_EQ(w.data.pivot_caches[1].r_id, "link");
}

TEST(WorkbookReader, ALightLoadReadsSheetsAndNamesOnly)
{
    loaded_workbook w;
    // The light load must be set before the load begins.
    w.doc.part->set_full_load(false);
    ASSERT_EQ(w.load("<workbookPr date1904=\"1\"/><bookViews><workbookView activeTab=\"1\"/></bookViews>"
                     "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                     "<definedNames><definedName name=\"N\">A!$A$1</definedName></definedNames>"
                     "<pivotCaches><pivotCache cacheId=\"1\" r:id=\"rId2\"/></pivotCaches>",
                     " conformance=\"transitional\""),
              "");
    ASSERT_EQ(w.data.sheets.size(), 1u);
    EXPECT_EQ(w.data.sheets[0].name, "A");
    ASSERT_EQ(w.doc.workbook.pending_defined_names().size(), 1u);
    // A light load skips book views, pivot caches, workbookPr and the conformance attribute.
    EXPECT_TRUE(w.data.book_views.empty());
    EXPECT_TRUE(w.data.pivot_caches.empty());
    EXPECT_FALSE(w.doc.workbook.is_date1904());
    EXPECT_EQ(w.data.conformance, 0);
}
