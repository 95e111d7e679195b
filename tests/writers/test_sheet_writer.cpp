/*
 * Checks the XML the sheet writer emits, by saving a one-sheet book into a scratch directory and
 * comparing the written text exactly. Sheet view tests set fields on the first view and compare
 * only the <sheetViews> slice of the worksheet part. The hyperlink test checks the worksheet's
 * relationships part. Attribute order and number formatting are pinned by the expected strings, so
 * a change to either breaks these tests.
 */
#include "writers/writers_support.h"

#include "common/include/a1.h"

using writers_test::book;
using writers_test::saved_package;
using zip_test::scratch_dir;

namespace {

// Saves into a fresh scratch directory on each call, so one test can change the view and save
// again. Returns the text from the opening <sheetViews> through the end of its closing tag.
std::string views_of(book& doc)
{
    scratch_dir dir;
    const std::string xml = saved_package(doc.save_to(dir)).text("xl/worksheets/sheet1.xml");
    const std::size_t start = xml.find("<sheetViews>");
    const std::size_t end = xml.find("</sheetViews>");
    return xml.substr(start, end + std::string("</sheetViews>").size() - start);
}

} // namespace

TEST(SheetViewWriter, PaneSelectionsZoomAndFlags)
{
    book doc;
    xq::sheet_view& view = doc.sheet().data().sheet_views.at(0);
    view.zoomScale = 75;
    view.rightToLeft = true;
    view.tabSelected = true;
    // Enumerated fields are given as numbers: activePane 2 is written as bottomLeft and state 0 as
    // frozen. Split sizes come out with six decimals ("2.000000").
    view.pane = xq::view_pane{};
    view.pane->activePane = 2;
    view.pane->state = 0;
    // Row comes before column here: (0, 3, 3) is C3, and (0, 3, 2) below is B3.
    view.pane->topLeftCell = xq::coord_t(0, 3, 3);
    view.pane->xSplit = 2;
    view.pane->ySplit = 2;
    // The first selection names a pane and an active cell and gets both attributes. The second has
    // pane 0, no active cell and activeCellId 1, so it gets only activeCellId and a
    // space-separated sqref.
    view.selections.push_back({2, xq::coord_t(0, 3, 2), {xq::range_t(3, 2, 3, 2)}, 0});
    view.selections.push_back({0, {}, {xq::range_t(1, 1, 2, 2), xq::range_t(4, 4, 4, 4)}, 1});
    view.showZeros = false;
    view.showRuler = false;
    view.showWhiteSpace = false;
    EXPECT_EQ(views_of(doc), R"(<sheetViews><sheetView showRuler="0" showWhiteSpace="0" showZeros="0" rightToLeft="1")"
                             R"( tabSelected="1" workbookViewId="0" zoomScale="75">)"
                             R"(<pane activePane="bottomLeft" state="frozen" topLeftCell="C3" xSplit="2.000000" ySplit="2.000000"/>)"
                             R"(<selection pane="bottomLeft" activeCell="B3" sqref="B3"/>)"
                             R"(<selection activeCellId="1" sqref="A1:B2 D4"/></sheetView></sheetViews>)");
}

TEST(SheetViewWriter, GridColourKindsAndUnsetCells)
{
    book doc;
    xq::sheet_view& view = doc.sheet().data().sheet_views.at(0);
    view.colorId = 12;
    view.view = 1;
    view.showGridLines = false;
    // An unset top-left cell is left out: an empty reference is refused by every reader.
    view.pane = xq::view_pane{};
    // A default pane is written as topLeft, split, with zero splits. view 1 is written as
    // pageBreakPreview.
    EXPECT_EQ(views_of(doc), R"(<sheetViews><sheetView view="pageBreakPreview" colorId="12" showGridLines="0" workbookViewId="0">)"
                             R"(<pane activePane="topLeft" state="split" xSplit="0.000000" ySplit="0.000000"/>)"
                             R"(</sheetView></sheetViews>)");
    // defaultGridColor gets an attribute only once it is false. Dropping the pane leaves an empty
    // sheetView element, and the sheet-level topLeftCell (0, 10, 2) is written as B10.
    view.defaultGridColor = false;
    view.pane.reset();
    view.topLeftCell = xq::coord_t(0, 10, 2);
    EXPECT_EQ(views_of(doc), R"(<sheetViews><sheetView view="pageBreakPreview" defaultGridColor="0" colorId="12" showGridLines="0")"
                             R"( topLeftCell="B10" workbookViewId="0"></sheetView></sheetViews>)");
}

TEST(HyperlinkRelationships, ExternalLinksFollowThePartRelationships)
{
    scratch_dir dir;
    book doc;
    xq::range_t a1;
    xq::string_to_range("A1", a1);
    auto& links = doc.table().get_hyperlink_manager();
    // The internal "Data!B2" link adds no relationship, so the two external links below take rId1
    // and rId2 in the order they were added.
    ASSERT_TRUE(links.add_link__(a1, "Data!B2", false, false));
    ASSERT_TRUE(links.add_link__(a1, "https://example.com/?a=1&b=\x01", false, true));
    ASSERT_TRUE(links.add_link__(a1, "file.xlsx", false, true));
    saved_package saved(doc.save_to(dir));
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
    // In the target, & is escaped as &amp; and the \x01 byte is percent-encoded as %01.
    EXPECT_EQ(saved.text("xl/worksheets/_rels/sheet1.xml.rels"),
              std::string(writers_test::declaration) +
                  R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                  R"(<Relationship Id="rId1" Type=")" + type +
                  R"(" Target="https://example.com/?a=1&amp;b=%01" TargetMode="External"/>)"
                  R"(<Relationship Id="rId2" Type=")" + type +
                  R"(" Target="file.xlsx" TargetMode="External"/></Relationships>)");

    // A book with no links writes no relationships part for its sheet.
    book plain;
    EXPECT_FALSE(saved_package(plain.save_to(dir, "plain.xlsx")).has("xl/worksheets/_rels/sheet1.xml.rels"));
}
