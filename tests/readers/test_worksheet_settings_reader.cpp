/*
 * Checks that the worksheet settings reader fills worksheet_data_t from a grid-entity worksheet
 * part. It covers custom sheet views and their children, the sheet views, print settings and page
 * breaks. loaded_sheet feeds every node of a sheet() body to read_node on the worksheet's part and
 * answers the failure message. Children of a customSheetView go to that view only, and top-level
 * elements go to the worksheet's own records. The file's sheet views replace the one default view
 * that a new worksheet has, unless the file gives none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers_support.h"
#include "tests/components/components_support.h"

using components_test::document;
using readers_test::failure;
using readers_test::parse;
using readers_test::sheet;
using readers_test::xml_node_t;

namespace {

// A worksheet of a grid-entity workbook, whose worksheet part reaches the settings reader with
// no worktable reader in front of it.
struct loaded_sheet {
    document doc;
    xq::worksheet_t* ws = nullptr;

    loaded_sheet()
    {
        // The file format is set before the worksheet is added.
        doc.workbook.set_file_format(xq::file_format_enum::grid_entity);
        ws = doc.workbook.add_worksheet("A", UINT64_MAX);
    }
    // The reader's message of a failed load; "" when it loads.
    std::string load(std::string_view body)
    {
        // Warnings do not appear in this answer; the tests capture them with
        // readers_test::outcome.
        return failure(sheet(body), [&](const xml_node_t* node) { return read_node(ws->part_(), node); });
    }
    const xq::worksheet_data_t& data() const { return ws->data(); }
};

} // namespace

// An attribute left out means its default: gridlines, headings, outline symbols, zeros and the
// ruler shown, the scale 100 % and the colour the automatic one (64).
TEST(WorksheetSettingsReader, ABareCustomViewHoldsTheDefaults)
{
    loaded_sheet s;
    ASSERT_EQ(s.load("<customSheetViews><customSheetView/></customSheetViews>"), "");
    ASSERT_EQ(s.data().custom_sheet_views.size(), 1u);
    const xq::custom_sheet_view& view = s.data().custom_sheet_views.front();
    // These nine flags default to false.
    for (bool flag : {view.filter, view.filterUnique, view.fitToPage, view.hiddenColumns, view.hiddenRows,
                      view.printArea, view.showAutoFilter, view.showFormulas, view.showPageBreaks})
        EXPECT_FALSE(flag);
    for (bool flag : {view.outlineSymbols, view.showGridLines, view.showRowCol, view.showRuler, view.zeroValues})
        EXPECT_TRUE(flag);
    EXPECT_EQ(view.scale, 100);
    EXPECT_EQ(view.colorId, 64);
    EXPECT_EQ(view.state, 0);
    EXPECT_EQ(view.view, 0);
    EXPECT_EQ(view.topLeftCell, xq::coord_t());
    EXPECT_TRUE(view.guid.empty());
    EXPECT_FALSE(view.pane.has_value());
    EXPECT_EQ(view.autoFilter, nullptr);
    // The page records of a bare custom view compare equal to freshly constructed ones.
    EXPECT_EQ(view.margins, xq::page_margins{});
    EXPECT_EQ(view.setup, xq::page_setup{});
    EXPECT_EQ(view.header_and_footer, xq::header_footer{});
    // A custom view without state does not hide the worksheet.
    EXPECT_FALSE(s.ws->is_hidden());
}

TEST(WorksheetSettingsReader, CustomViewAttributesAreRead)
{
    loaded_sheet s;
    // scale " 85 " is trimmed, state="veryHidden" reads as 2, and view="pageBreakPreview" reads as
    // 1.
    ASSERT_EQ(s.load("<customSheetViews><customSheetView guid=\"{6F1C}\" scale=\" 85 \" colorId=\"9\" "
                     "showGridLines=\"false\" hiddenRows=\"1\" zeroValues=\"0\" state=\"veryHidden\" "
                     "view=\"pageBreakPreview\" topLeftCell=\"C4\"/></customSheetViews>"),
              "");
    ASSERT_EQ(s.data().custom_sheet_views.size(), 1u);
    const xq::custom_sheet_view& view = s.data().custom_sheet_views.front();
    EXPECT_EQ(view.guid, "{6F1C}");
    EXPECT_EQ(view.scale, 85);
    EXPECT_EQ(view.colorId, 9);
    EXPECT_FALSE(view.showGridLines);
    EXPECT_TRUE(view.hiddenRows);
    EXPECT_FALSE(view.zeroValues);
    EXPECT_EQ(view.state, 2);
    EXPECT_EQ(view.view, 1);
    // C4 is row 4, column 3.
    EXPECT_EQ(view.topLeftCell, xq::coord_t(4, 3));
    // A custom view's veryHidden state also makes the worksheet report hidden.
    EXPECT_TRUE(s.ws->is_hidden());
}

TEST(WorksheetSettingsReader, ChildrenOfACustomViewGoToThatViewOnly)
{
    loaded_sheet s;
    // The pane inside the extLst after the views is not read into any view.
    ASSERT_EQ(s.load("<customSheetViews>"
                     "<customSheetView guid=\"{1}\"><pane xSplit=\"2\" topLeftCell=\"C1\" state=\"frozen\"/>"
                     "<selection activeCell=\"B2\" sqref=\"B2\"/><selection pane=\"topRight\" activeCell=\"D5\" "
                     "sqref=\"D5:E6\"/><rowBreaks count=\"1\"><brk id=\"9\" max=\"16383\" man=\"1\"/></rowBreaks>"
                     "<colBreaks><brk id=\"3\"/></colBreaks>"
                     "<pageMargins left=\"1\" right=\"1\" top=\"2\" bottom=\"2\" header=\"0.5\" footer=\"0.5\"/>"
                     "<pageSetup orientation=\"landscape\"/><printOptions headings=\"1\"/>"
                     "<headerFooter><oddHeader>&amp;CView one</oddHeader></headerFooter>"
                     "<autoFilter ref=\"A1:C9\"/></customSheetView>"
                     "<customSheetView guid=\"{2}\"><selection activeCell=\"F7\" sqref=\"F7\"/></customSheetView>"
                     "</customSheetViews><extLst><ext uri=\"{X}\"><pane/></ext></extLst>"),
              "");
    const auto& views = s.data().custom_sheet_views;
    ASSERT_EQ(views.size(), 2u);
    const xq::custom_sheet_view& first = views.front();
    ASSERT_TRUE(first.pane.has_value());
    EXPECT_EQ(first.pane->xSplit, 2);
    EXPECT_EQ(first.pane->state, 0);
    ASSERT_EQ(first.selections.size(), 2u);
    // B2 is (2, 2), D5 is (5, 4), and pane="topRight" reads as 1.
    EXPECT_EQ(first.selections[0].activeCell, xq::coord_t(2, 2));
    EXPECT_EQ(first.selections[1].activeCell, xq::coord_t(5, 4));
    EXPECT_EQ(first.selections[1].pane, 1);
    // Row breaks are keyed by their id, here 9.
    ASSERT_EQ(first.row_breaks.count(9), 1u);
    EXPECT_TRUE(first.row_breaks.at(9).man);
    EXPECT_EQ(first.row_breaks.size(), 1u);
    EXPECT_EQ(first.col_breaks.size(), 1u);
    EXPECT_EQ(first.margins.top, 2);
    // orientation="landscape" is enough to make the setup differ from a default one.
    EXPECT_NE(first.setup, xq::page_setup{});
    EXPECT_TRUE(first.print.headings);
    // The &amp; entity arrives as a plain ampersand.
    EXPECT_EQ(first.header_and_footer.oddHeader, "&CView one");
    ASSERT_NE(first.autoFilter, nullptr);

    const xq::custom_sheet_view& second = views.back();
    EXPECT_FALSE(second.pane.has_value());
    ASSERT_EQ(second.selections.size(), 1u);
    EXPECT_EQ(second.selections[0].activeCell, xq::coord_t(7, 6));
    EXPECT_TRUE(second.row_breaks.empty());
    EXPECT_EQ(second.margins, xq::page_margins{});
    EXPECT_EQ(second.autoFilter, nullptr);

    // The worksheet's own records stay as a new worksheet has them.
    const xq::worksheet_data_t& data = s.data();
    // Since the file gave no sheetViews, the worksheet still has its single default view.
    ASSERT_EQ(data.sheet_views.size(), 1u);
    EXPECT_FALSE(data.sheet_views.front().pane.has_value());
    EXPECT_TRUE(data.sheet_views.front().selections.empty());
    EXPECT_TRUE(data.row_breaks.empty());
    EXPECT_TRUE(data.col_breaks.empty());
    EXPECT_EQ(data.margins, xq::page_margins{});
    EXPECT_EQ(data.setup, xq::page_setup{});
    EXPECT_EQ(data.header_and_footer, xq::header_footer{});
    EXPECT_FALSE(data.print.headings);
}

TEST(WorksheetSettingsReader, TopLevelSettingsGoToTheWorksheet)
{
    loaded_sheet s;
    // These elements sit directly under the worksheet, so they fill the worksheet's own records.
    ASSERT_EQ(s.load("<sheetFormatPr defaultRowHeight=\"15\" baseColWidth=\"10\"/>"
                     "<printOptions gridLines=\"1\" horizontalCentered=\"1\"/>"
                     "<pageMargins left=\"0.5\" right=\"0.5\" top=\"1\" bottom=\"1\" header=\"0.3\" footer=\"0.3\"/>"
                     "<pageSetup paperSize=\"8\" orientation=\"landscape\"/>"
                     "<headerFooter differentFirst=\"1\"><oddFooter>Page &amp;P</oddFooter></headerFooter>"
                     "<rowBreaks count=\"2\"><brk id=\"4\" man=\"1\"/><brk id=\"12\" man=\"1\"/></rowBreaks>"
                     "<colBreaks count=\"1\"><brk id=\"2\" man=\"1\"/></colBreaks>"
                     "<extLst><ext uri=\"{X}\"><brk id=\"7\"/></ext></extLst>"),
              "");
    const xq::worksheet_data_t& data = s.data();
    ASSERT_NE(data.sheet_format, nullptr);
    EXPECT_EQ(data.sheet_format->defaultRowHeight, 15);
    EXPECT_EQ(data.sheet_format->baseColWidth, 10);
    EXPECT_TRUE(data.print.gridLines);
    // horizontalCentered surfaces through h_centered_printing, and landscape through
    // print_orientation as 1.
    EXPECT_TRUE(s.ws->h_centered_printing());
    EXPECT_EQ(s.ws->top_margin(), 1);
    EXPECT_EQ(s.ws->paper(), 8);
    EXPECT_EQ(s.ws->print_orientation(), 1);
    EXPECT_TRUE(data.header_and_footer.differentFirst);
    EXPECT_EQ(s.ws->page_footer(), "Page &P");
    EXPECT_EQ(s.ws->row_break_count(), 2u);
    // Both counts reflect only the brk elements inside rowBreaks and colBreaks.
    EXPECT_EQ(s.ws->col_break_count(), 1u);
    EXPECT_EQ(data.row_breaks.count(7), 0u) << "an unknown element's contents are not read";
    EXPECT_TRUE(data.custom_sheet_views.empty());
}

TEST(WorksheetSettingsReader, BadCustomViewAttributesAreDroppedWithAWarning)
{
    using readers_test::ignored;
    struct bad_case {
        const char* attributes;
        std::string message;
    };
    // Each case is an enum spelled differently from the schema, or an integer that is empty or has
    // trailing text.
    const std::vector<bad_case> cases{
        {"state=\"Hidden\"", ignored("customSheetView", "state", "Hidden")},
        {"view=\"pageBreak\"", ignored("customSheetView", "view", "pageBreak")},
        {"scale=\"x5\"", ignored("customSheetView", "scale", "x5")},
        {"colorId=\"\"", ignored("customSheetView", "colorId", "")},
        {"colorId=\"4294967296x\"", ignored("customSheetView", "colorId", "4294967296x")},
    };
    for (const bad_case& c : cases) {
        loaded_sheet s;
        EXPECT_EQ(readers_test::outcome([&] {
                      // A valid view comes first, so the check shows that the bad attribute
                      // neither drops its view nor disturbs the one before it.
                      return s.load(std::string("<customSheetViews><customSheetView guid=\"{1}\"/><customSheetView ") +
                                    c.attributes + "/></customSheetViews>");
                  }),
                  c.message)
            << c.attributes;
        // Both views are kept: the bad attribute is dropped, not its view.
        EXPECT_EQ(s.data().custom_sheet_views.size(), 2u) << c.attributes;
    }
}

TEST(WorksheetSettingsReader, TheFilesFirstViewReplacesTheDefaultView)
{
    loaded_sheet one;
    // The file's view, with its zoom, pane and selection, takes the place of the worksheet's
    // default view.
    ASSERT_EQ(one.load("<sheetViews><sheetView zoomScale=\"150\" workbookViewId=\"0\"><pane ySplit=\"1\" "
                       "topLeftCell=\"A2\" state=\"frozen\" activePane=\"bottomLeft\"/><selection pane=\"bottomLeft\" "
                       "activeCell=\"B3\" sqref=\"B3\"/></sheetView></sheetViews>"),
              "");
    ASSERT_EQ(one.data().sheet_views.size(), 1u);
    EXPECT_EQ(one.data().sheet_views.front().zoomScale, 150);
    ASSERT_TRUE(one.data().sheet_views.front().pane.has_value());
    // The view operations act on the file's view.
    EXPECT_EQ(one.ws->zoom(), 150);
    std::int32_t row = 0, col = 0;
    // The selection's B3 gives row 3 and column 2.
    one.ws->active_cell(&row, &col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 2);

    loaded_sheet two;
    ASSERT_EQ(two.load("<sheetViews><sheetView zoomScale=\"80\" workbookViewId=\"0\"/>"
                       "<sheetView workbookViewId=\"1\"/></sheetViews>"),
              "");
    // Every sheetView in the file is kept in file order.
    ASSERT_EQ(two.data().sheet_views.size(), 2u);
    EXPECT_EQ(two.data().sheet_views.front().zoomScale, 80);
    EXPECT_EQ(two.data().sheet_views.back().workbookViewId, 1);

    // An empty body, an empty sheetViews element and one with no children all leave the single
    // default view in place, gridlines shown.
    for (const char* body : {"", "<sheetViews/>", "<sheetViews></sheetViews>"}) {
        loaded_sheet none;
        ASSERT_EQ(none.load(body), "") << body;
        ASSERT_EQ(none.data().sheet_views.size(), 1u) << body;
        EXPECT_TRUE(none.data().sheet_views.front().showGridLines) << body;
    }
}
