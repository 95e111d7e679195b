/*
 * Checks that shared_xml_assignment's sheet-level readers turn sheetViews, sheetPr, sheetFormatPr
 * and pageMargins elements into their records. views_of wraps a body in a worksheet document with
 * sheet(), and parse hands each node to assignment_sheetViews, which appends views to a
 * caller-owned vector. sheet_records reads a real worksheet entry from lxw-styles.xlsx instead. It
 * sends each node to one of four readers, chosen by the ancestor that parent_level(node, 2)
 * returns. Tests cover defaults, where child elements are routed, skipped orphans, dropped bad
 * values and absolute references.
 */
#include <gtest/gtest.h>

#include <vector>

#include "readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"
#include "tests/components/components_support.h"

using readers_test::failure;
using readers_test::parse;
using readers_test::sheet;
using readers_test::xml_node_t;

namespace {

// One const reader is shared by every test; the results land in the containers passed to it.
const xq::shared_xml_assignment reader;

std::vector<xq::sheet_view> views_of(std::string_view body)
{
    std::vector<xq::sheet_view> views;
    // The lambda's return value is the reader's own answer for each node, which steers the
    // traversal.
    parse(sheet(body), [&](const xml_node_t* node) { return reader.assignment_sheetViews(node, views); });
    return views;
}

} // namespace

TEST(ViewReaders, ABareSheetViewIsTheDefaultView)
{
    const auto views = views_of("<sheetViews><sheetView/></sheetViews>");
    ASSERT_EQ(views.size(), 1u);
    const xq::sheet_view& view = views.front();
    EXPECT_TRUE(view.defaultGridColor);
    EXPECT_TRUE(view.showGridLines);
    EXPECT_TRUE(view.showOutlineSymbols);
    EXPECT_TRUE(view.showRowColHeaders);
    EXPECT_TRUE(view.showZeros);
    EXPECT_TRUE(view.showRuler);
    EXPECT_TRUE(view.showWhiteSpace);
    // A bare view gets colour 64 and a zoomScale of 0.
    EXPECT_EQ(view.colorId, 64);
    EXPECT_FALSE(view.rightToLeft);
    EXPECT_EQ(view.zoomScale, 0);
    EXPECT_EQ(view.topLeftCell, xq::coord_t());
    EXPECT_FALSE(view.pane.has_value());
    EXPECT_TRUE(view.selections.empty());
}

TEST(ViewReaders, ChildrenGoToTheirViewOnce)
{
    const auto views = views_of(
        "<sheetViews><sheetView tabSelected=\"1\" showGridLines=\"0\" zoomScale=\"85\" workbookViewId=\"0\" "
        "view=\"pageLayout\" topLeftCell=\"B3\"><pane xSplit=\"3\" ySplit=\"2\" topLeftCell=\"D3\" "
        "activePane=\"bottomRight\" state=\"frozen\"/><selection pane=\"bottomRight\" activeCell=\"E5\" "
        "sqref=\"E5 A1:B2  E5\"/></sheetView><sheetView workbookViewId=\"1\"><pane/></sheetView></sheetViews>");
    ASSERT_EQ(views.size(), 2u);
    const xq::sheet_view& view = views.front();
    EXPECT_TRUE(view.tabSelected);
    EXPECT_FALSE(view.showGridLines);
    EXPECT_EQ(view.zoomScale, 85);
    // view="pageLayout" reads as 2.
    EXPECT_EQ(view.view, 2);
    // coord_t takes (row, column), so B3 is (3, 2).
    EXPECT_EQ(view.topLeftCell, xq::coord_t(3, 2));
    ASSERT_TRUE(view.pane.has_value());
    EXPECT_EQ(view.pane->xSplit, 3);
    EXPECT_EQ(view.pane->ySplit, 2);
    // state="frozen" reads as 0 and activePane="bottomRight" as 3; D3 gives (3, 4).
    EXPECT_EQ(view.pane->state, 0);
    EXPECT_EQ(view.pane->activePane, 3);
    EXPECT_EQ(view.pane->topLeftCell, xq::coord_t(3, 4));
    ASSERT_EQ(view.selections.size(), 1u);
    const xq::view_selection& selection = view.selections.front();
    EXPECT_EQ(selection.pane, 3);
    EXPECT_EQ(selection.activeCell, xq::coord_t(5, 5));
    std::vector<std::string> ranges;
    for (const xq::range_t& range : selection.sqref)
        ranges.push_back(range.to_string());
    // sqref "E5 A1:B2  E5" has a double space and a repeated E5, yet it yields two ranges: repeats
    // are dropped and file order is kept.
    EXPECT_EQ(ranges, (std::vector<std::string>{"(5,5,5,5)", "(1,1,2,2)"})) << "each range once, in file order";

    // A bare pane is a split pane at the top left.
    ASSERT_TRUE(views.back().pane.has_value());
    // A pane with no attributes reads state 2 (split) and active pane 0.
    EXPECT_EQ(views.back().pane->state, 2);
    EXPECT_EQ(views.back().pane->activePane, 0);
    EXPECT_EQ(views.back().workbookViewId, 1);
}

TEST(ViewReaders, ElementsWithoutTheirViewAreSkipped)
{
    // pane, selection and pivotSelection placed directly under sheetViews have no sheetView to
    // join, so no view is made.
    const auto views = views_of("<sheetViews><pane xSplit=\"1\"/><selection activeCell=\"B2\"/>"
                                "<pivotSelection pane=\"topRight\"><pivotArea field=\"2\"/></pivotSelection>"
                                "</sheetViews>");
    EXPECT_TRUE(views.empty());

    // A pivot area needs its pivot selection.
    const auto one = views_of("<sheetViews><sheetView><pivotArea field=\"1\"><references><reference field=\"2\">"
                              "<x v=\"3\"/></reference></references></pivotArea></sheetView></sheetViews>");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one.front().pivot_selections.empty());
}

TEST(ViewReaders, PivotSelectionsKeepTheirArea)
{
    const auto views = views_of(
        "<sheetViews><sheetView><pivotSelection pane=\"bottomLeft\" axis=\"axisRow\" showHeader=\"1\" activeRow=\"4\" "
        "r:id=\"rId1\"><pivotArea field=\"1\"><references count=\"1\"><reference field=\"2\"><x v=\"3\"/></reference>"
        "</references></pivotArea></pivotSelection></sheetView></sheetViews>");
    ASSERT_EQ(views.size(), 1u);
    ASSERT_EQ(views.front().pivot_selections.size(), 1u);
    const xq::pivot_view_selection& selection = views.front().pivot_selections.front();
    // pane="bottomLeft" reads as 2 and axis="axisRow" as 2.
    EXPECT_EQ(selection.pane, 2);
    EXPECT_EQ(selection.axis, 2);
    EXPECT_TRUE(selection.showHeader);
    EXPECT_EQ(selection.activeRow, 4);
    EXPECT_EQ(selection.r_id, "rId1");
    ASSERT_NE(selection.pivotArea, nullptr);
    EXPECT_EQ(selection.pivotArea->field, 1);
    ASSERT_EQ(selection.pivotArea->references.size(), 1u);
    EXPECT_EQ(selection.pivotArea->references.front().x, 3);
}

TEST(ViewReaders, BadValuesAreDroppedWithAWarning)
{
    // Each case holds an enum spelling the schema lacks or a zoom that is not an integer.
    const std::pair<const char*, std::string> cases[] = {
        {"<sheetView view=\"Normal\"/>", readers_test::ignored("sheetView", "view", "Normal")},
        {"<sheetView><pane state=\"thawed\"/></sheetView>", readers_test::ignored("pane", "state", "thawed")},
        {"<sheetView><selection pane=\"left\"/></sheetView>", readers_test::ignored("selection", "pane", "left")},
        {"<sheetView zoomScale=\"1.5\"/>", readers_test::ignored("sheetView", "zoomScale", "1.5")},
    };
    for (const auto& [body, message] : cases) {
        // A fresh vector for each case keeps the views of one case apart from the next.
        std::vector<xq::sheet_view> views;
        EXPECT_EQ(readers_test::outcome([&] {
                      return failure(sheet(body),
                                     [&](const xml_node_t* node) { return reader.assignment_sheetViews(node, views); });
                  }),
                  message)
            << body;
        // The view is still made after its bad attribute is dropped.
        ASSERT_EQ(views.size(), 1u) << body;
        // Even "1.5" leaves the default zoom; the value is not truncated to 1.
        EXPECT_EQ(views[0].zoomScale, xq::sheet_view{}.zoomScale) << body;
    }
}

namespace {

// The sheet-level records of a whole worksheet part, each element handed to its reader by
// the child of the document element it lies in.
struct sheet_records {
    components_test::document doc;
    // assignment_sheetPr needs a worktable, so the fixture creates one on a new worksheet.
    xq::worktable_t& table = *doc.workbook.add_worksheet("A", UINT64_MAX)->add_worktable({});
    std::vector<xq::sheet_view> views;
    std::unique_ptr<xq::sheet_prop> prop;
    std::unique_ptr<xq::sheet_format_prop> format;
    // The margins start at 9 so that read values stand apart from untouched ones.
    xq::page_margins margins{9, 9, 9, 9, 9, 9};

    explicit sheet_records(const char* entry)
    {
        readers_test::parse(readers_test::entry_of("lxw-styles.xlsx", entry), [this](const xml_node_t* node) {
            const xml_node_t* key = xq::shared_xml_assignment::parent_level(node, 2);
            if (xq::element_is(key, "sheetViews"))
                return reader.assignment_sheetViews(node, views);
            if (xq::element_is(key, "sheetPr"))
                return reader.assignment_sheetPr(table, node, prop);
            if (xq::element_is(key, "sheetFormatPr"))
                return reader.assignment_sheetFormatPr(node, format);
            if (xq::element_is(key, "pageMargins"))
                return reader.assignment_pageMargins(node, margins);
            // Elements outside the four groups are left unread.
            return xq::xml::sxml::leave;
        });
    }
};

} // namespace

TEST(ViewReaders, WriterSheetsReadWhole)
{
    // libxlsxwriter's sheet with frozen panes, zoom, a tab colour and outline levels.
    const sheet_records layout("xl/worksheets/sheet2.xml");
    ASSERT_EQ(layout.views.size(), 1u);
    const xq::sheet_view& view = layout.views.front();
    EXPECT_EQ(view.zoomScale, 150);
    EXPECT_EQ(view.zoomScaleNormal, 150);
    ASSERT_TRUE(view.pane.has_value());
    EXPECT_EQ(view.pane->state, 0);
    EXPECT_EQ(view.pane->activePane, 3);
    // topLeftCell (2, 2) is B2.
    EXPECT_EQ(view.pane->topLeftCell, xq::coord_t(2, 2));
    ASSERT_EQ(view.selections.size(), 3u);
    EXPECT_EQ(view.selections[0].pane, 1);
    EXPECT_EQ(view.selections[1].activeCell, xq::coord_t(2, 1));
    // A selection without activeCell or sqref keeps a default cell and an empty range list.
    EXPECT_EQ(view.selections[2].activeCell, xq::coord_t());
    EXPECT_TRUE(view.selections[2].sqref.empty());
    ASSERT_NE(layout.prop, nullptr);
    // The tab colour is compared as one ARGB value.
    EXPECT_EQ(layout.prop->tabColor.rgb(), 0xFF008000u);
    ASSERT_NE(layout.format, nullptr);
    EXPECT_EQ(layout.format->outlineLevelRow, 2);
    EXPECT_EQ(layout.format->outlineLevelCol, 1);
    EXPECT_EQ(layout.format->defaultRowHeight, 15);
    // Every margin was overwritten from the file; none keeps the starting 9.
    EXPECT_EQ(layout.margins, (xq::page_margins{0.7, 0.7, 0.75, 0.75, 0.3, 0.3}));

    // Its split sheet: a pane without a state is split, sizes in twentieths of a point.
    const sheet_records split("xl/worksheets/sheet3.xml");
    ASSERT_EQ(split.views.size(), 1u);
    EXPECT_TRUE(split.views.front().rightToLeft);
    ASSERT_TRUE(split.views.front().pane.has_value());
    // No state attribute means state 2, split, as with the bare pane above.
    EXPECT_EQ(split.views.front().pane->state, 2);
    EXPECT_EQ(split.views.front().pane->xSplit, 2550);
    EXPECT_EQ(split.views.front().pane->ySplit, 900);
    // sheet3.xml has no sheetPr, so prop is never allocated.
    EXPECT_EQ(split.prop, nullptr);
}

TEST(ViewReaders, AbsoluteMarkersInReferencesAreRead)
{
    // "$A9:$XFD18" as one writer leaves a selection of whole rows.
    const auto views = views_of("<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"2\" topLeftCell=\"$A$3\"/>"
                                "<selection activeCell=\"$B$9\" sqref=\"$A9:$XFD18 C$1\"/></sheetView></sheetViews>");
    ASSERT_EQ(views.size(), 1u);
    ASSERT_TRUE(views.front().pane.has_value());
    // The $ markers are ignored: $A$3 reads as (3, 1).
    EXPECT_EQ(views.front().pane->topLeftCell, xq::coord_t(3, 1));
    ASSERT_EQ(views.front().selections.size(), 1u);
    const xq::view_selection& selection = views.front().selections.front();
    EXPECT_EQ(selection.activeCell, xq::coord_t(9, 2));
    std::vector<std::string> ranges;
    for (const xq::range_t& range : selection.sqref)
        ranges.push_back(range.to_string());
    // XFD is column 16384, so $A9:$XFD18 spans rows 9 to 18 across every column; C$1 is the single
    // cell (1, 3).
    EXPECT_EQ(ranges, (std::vector<std::string>{"(9,1,18,16384)", "(1,3,1,3)"}));
}
