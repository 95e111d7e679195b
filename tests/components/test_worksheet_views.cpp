/*
 * Checks worksheet view, page-break and print settings: the values a new worksheet starts with,
 * how active cell, top-left cell and split write into the first sheet view, the range checks on
 * cell coordinates, zoom and right-to-left against workbook view 0, row and column breaks, and
 * print setters that ignore or refuse values. Results are read back through getters and also
 * through data(), which shows what would be saved. sheet_fixture gives each test a document with
 * one worksheet and one worktable, and cell_of reads a row and column pair through any const
 * getter.
 */
#include "components_support.h"

#include <limits>

using components_test::document;

namespace {

constexpr const char* invalid_cell = "Invalid cell coordinate.";

// A worksheet with its worktable, as the public interface hands it out.
struct sheet_fixture {
    document doc;
    // Members initialise in declaration order, so doc exists before the sheet and the sheet before
    // the table.
    xq::worksheet_t* sheet = doc.workbook.add_worksheet("A", UINT64_MAX);
    xq::worktable_t* table = sheet->add_worktable({});
};

std::pair<int, int> cell_of(const xq::worksheet_t& sheet, void (xq::worksheet_t::*get)(std::int32_t*, std::int32_t*) const)
{
    // The -7 start values show that the (0, 0) results below are written by the getter and not
    // left over.
    std::int32_t row = -7, col = -7;
    (sheet.*get)(&row, &col);
    return {row, col};
}

} // namespace

TEST(WorksheetViews, NewWorksheetHoldsTheCreationValues)
{
    sheet_fixture f;
    const xq::worksheet_t& sheet = *f.sheet;
    EXPECT_EQ(sheet.zoom(), 0);
    EXPECT_FALSE(sheet.right_to_left());
    EXPECT_TRUE(sheet.display_lines());
    // The top-left cell starts at (1, 1) while the active and split cells read (0, 0) before any
    // selection or pane exists.
    EXPECT_EQ(cell_of(sheet, &xq::worksheet_t::topleft_cell), std::make_pair(1, 1));
    EXPECT_EQ(cell_of(sheet, &xq::worksheet_t::active_cell), std::make_pair(0, 0));
    EXPECT_EQ(cell_of(sheet, &xq::worksheet_t::split_cell), std::make_pair(0, 0));
    EXPECT_FALSE(sheet.print_gridlines());
    EXPECT_EQ(sheet.paper(), 9);
    EXPECT_EQ(sheet.print_scale(), 1);
    EXPECT_EQ(sheet.print_errors(), 3);
    EXPECT_DOUBLE_EQ(sheet.left_margin(), 0.07);
    EXPECT_DOUBLE_EQ(sheet.top_margin(), 0.075);
    EXPECT_DOUBLE_EQ(sheet.footer_margin(), 0.03);
    EXPECT_TRUE(sheet.use_printer_defaults());
    EXPECT_EQ(sheet.row_break_count(), 0u);

    // The header/footer record starts in the state a save leaves out.
    const xq::header_footer& hf = sheet.data().header_and_footer;
    EXPECT_EQ(hf, xq::header_footer{});
    EXPECT_FALSE(hf.differentOddEven);
    EXPECT_FALSE(hf.differentFirst);
    EXPECT_TRUE(hf.scaleWithDoc);
    EXPECT_TRUE(hf.alignWithMargins);
    EXPECT_EQ(sheet.data().margins, xq::page_margins{});
}

TEST(WorksheetViews, ActiveCellMakesOneSelectionAndKeepsIt)
{
    sheet_fixture f;
    // A second call replaces the selection instead of adding one, leaving (7, 2) on pane 0.
    f.sheet->set_active_cell(5, 3);
    EXPECT_EQ(cell_of(*f.sheet, &xq::worksheet_t::active_cell), std::make_pair(5, 3));
    f.sheet->set_active_cell(7, 2);
    const auto& selections = f.sheet->data().sheet_views.front().selections;
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections.front().activeCell, xq::coord_t(7, 2));
    EXPECT_EQ(selections.front().pane, 0);
}

TEST(WorksheetViews, SplitMakesASplitPaneAndKeepsALoadedState)
{
    sheet_fixture f;
    // With no pane yet, a split creates one in state 2 with active pane 0.
    f.sheet->set_split(4, 2);
    const auto& pane = f.sheet->data().sheet_views.front().pane;
    ASSERT_TRUE(pane.has_value());
    EXPECT_EQ(pane->state, 2);
    EXPECT_EQ(pane->activePane, 0);
    EXPECT_EQ(cell_of(*f.sheet, &xq::worksheet_t::split_cell), std::make_pair(4, 2));

    // A pane as a file left it: frozen, with its split sizes.
    xq::view_pane frozen;
    frozen.state = 0;
    frozen.ySplit = 3;
    // pane refers to the optional inside the view, so assigning a new pane there keeps the
    // reference reading the current one.
    f.sheet->data().sheet_views.front().pane = frozen;
    // A loaded pane keeps its state and split sizes; only its top-left cell moves to (9, 1).
    f.sheet->set_split(9, 1);
    EXPECT_EQ(pane->state, 0);
    EXPECT_EQ(pane->ySplit, 3);
    EXPECT_EQ(pane->topLeftCell, xq::coord_t(9, 1));
}

TEST(WorksheetViews, CellsOutsideTheSheetAreRefused)
{
    sheet_fixture f;
    using setter = void (xq::worksheet_t::*)(std::int32_t, std::int32_t);
    // Each of the three setters meets row 0, column 16385, row 1048577 and column 0.
    for (setter set : {&xq::worksheet_t::set_topleft_cell, &xq::worksheet_t::set_active_cell, &xq::worksheet_t::set_split})
        for (auto [row, col] : {std::pair{0, 1}, {1, 16385}, {1048577, 1}, {1, 0}}) {
            // The message is cleared before each call so the check sees what this call left.
            xq::runtime_message::get().add_msg("");
            (f.sheet->*set)(row, col);
            EXPECT_EQ(last_message(), invalid_cell) << row << "," << col;
        }
    // No refused call wrote anything into the view.
    const xq::sheet_view& view = f.sheet->data().sheet_views.front();
    EXPECT_EQ(view.topLeftCell, xq::coord_t());
    EXPECT_TRUE(view.selections.empty());
    EXPECT_FALSE(view.pane.has_value());

    // Row 1048576 and column 16384 are the last cell and are accepted.
    f.sheet->set_topleft_cell(1048576, 16384);
    EXPECT_EQ(cell_of(*f.sheet, &xq::worksheet_t::topleft_cell), std::make_pair(1048576, 16384));
}

TEST(WorksheetViews, ZoomAndRightToLeftUseWorkbookViewZero)
{
    sheet_fixture f;
    auto& views = f.sheet->data().sheet_views;
    // Zoom goes into the existing view for workbook view 0, adding no view.
    f.sheet->set_zoom(150);
    EXPECT_EQ(f.sheet->zoom(), 150);
    EXPECT_EQ(views.size(), 1u);

    // Without a view of workbook view 0 a new one goes in front.
    views.front().workbookViewId = 1;
    // Once no view belongs to workbook view 0 the getters fall back to 0 and false.
    EXPECT_EQ(f.sheet->zoom(), 0);
    EXPECT_FALSE(f.sheet->right_to_left());
    // The new view for workbook view 0 goes in front with both zoom fields set to 75, and the old
    // view keeps 150.
    f.sheet->set_zoom(75);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views.front().zoomScale, 75);
    EXPECT_EQ(views.front().zoomScaleNormal, 75);
    EXPECT_EQ(views.back().zoomScale, 150);
    // Right-to-left writes into that front view, so no third view appears.
    f.sheet->set_right_to_left(true);
    EXPECT_EQ(views.size(), 2u);
    EXPECT_TRUE(f.sheet->right_to_left());

    f.sheet->set_display_lines(false);
    EXPECT_TRUE(f.sheet->display_lines()) << "the second view still shows grid lines";
    views.back().showGridLines = false;
    // Grid lines read false only once no view shows them.
    EXPECT_FALSE(f.sheet->display_lines());
}

TEST(WorksheetViews, RowAndColumnBreaks)
{
    sheet_fixture f;
    // Row 10 is stored at index 9 as a manual break spanning columns 0 to 16383, while row_break
    // reads 10 back.
    EXPECT_TRUE(f.sheet->set_row_break(10, true));
    EXPECT_EQ(f.sheet->row_break_count(), 1u);
    EXPECT_EQ(f.sheet->row_break(0), 10);
    const xq::page_break& stored = f.sheet->data().row_breaks.at(9);
    EXPECT_TRUE(stored.man);
    EXPECT_FALSE(stored.pt);
    EXPECT_EQ(stored.max, 16383);
    EXPECT_EQ(stored.min, 0);

    // Both index 1 and index -1 lie outside the single break and read -1.
    EXPECT_EQ(f.sheet->row_break(1), -1);
    EXPECT_EQ(last_message(), "Index out of range.");
    EXPECT_EQ(f.sheet->row_break(-1), -1);

    EXPECT_TRUE(f.sheet->set_col_break(3, true));
    EXPECT_EQ(f.sheet->col_break(0), 3);
    // Column 3 sits at index 2 and spans rows up to 1048575; the row breaks are untouched.
    EXPECT_EQ(f.sheet->data().col_breaks.at(2).max, 1048575);
    EXPECT_EQ(f.sheet->row_break_count(), 1u);

    EXPECT_TRUE(f.sheet->set_row_break(10, false));
    EXPECT_EQ(f.sheet->row_break_count(), 0u);
    EXPECT_TRUE(f.sheet->set_row_break(10, false)) << "removing an absent break is no refusal";

    // Row 1048577 and row 0 are refused, as is column 16385, and no break is added.
    EXPECT_FALSE(f.sheet->set_row_break(1048577, true));
    EXPECT_EQ(last_message(), "Row out of range.");
    EXPECT_FALSE(f.sheet->set_row_break(0, true));
    EXPECT_FALSE(f.sheet->set_col_break(16385, true));
    EXPECT_EQ(last_message(), "Column out of range.");
    EXPECT_EQ(f.sheet->col_break_count(), 1u);

    // Positions follow the break rows whatever order they were set in.
    f.sheet->set_row_break(30, true);
    // Setting 30 before 20 still reads 20 at position 0 and 30 at position 1.
    f.sheet->set_row_break(20, true);
    EXPECT_EQ(f.sheet->row_break(0), 20);
    EXPECT_EQ(f.sheet->row_break(1), 30);
}

TEST(WorksheetViews, BreaksWithoutAWorktableSpanTheSheet)
{
    document doc;
    xq::worksheet_t* sheet = doc.workbook.add_worksheet("A", UINT64_MAX);
    // Without a worktable the break still spans columns up to 16383.
    EXPECT_TRUE(sheet->set_row_break(2, true));
    EXPECT_EQ(sheet->data().row_breaks.at(1).max, 16383);
}

TEST(WorksheetPrint, SettersIgnoreOrRefuseOutOfRangeValues)
{
    sheet_fixture f;
    xq::worksheet_t& sheet = *f.sheet;

    // 118 is accepted, while 119, 0 and -1 are refused and leave it in place.
    EXPECT_TRUE(sheet.set_paper(118));
    EXPECT_EQ(sheet.paper(), 118);
    for (int id : {119, 0, -1}) {
        EXPECT_FALSE(sheet.set_paper(id));
        EXPECT_EQ(last_message(), "No such paper id, please refer to the paper id in enum.h.");
        EXPECT_EQ(sheet.paper(), 118);
    }

    // A marker message shows at the end that these setters ignore bad values without writing a
    // message.
    xq::runtime_message::get().add_msg("untouched");
    // Scales 5 and 401 are ignored, leaving the default 1, while 400 is taken.
    sheet.set_print_scale(5);
    sheet.set_print_scale(401);
    EXPECT_EQ(sheet.print_scale(), 1);
    sheet.set_print_scale(400);
    EXPECT_EQ(sheet.print_scale(), 400);
    // Horizontal dpi 71 is ignored and 72 taken; copies and first page number 0 are ignored too.
    sheet.set_h_print_dpi(71);
    EXPECT_EQ(sheet.h_print_dpi(), 0);
    sheet.set_h_print_dpi(72);
    sheet.set_v_print_dpi(300);
    EXPECT_EQ(sheet.h_print_dpi(), 72);
    EXPECT_EQ(sheet.v_print_dpi(), 300);
    sheet.set_print_copies(0);
    sheet.set_first_page_number(0);
    EXPECT_EQ(sheet.print_copies(), 1);
    EXPECT_EQ(sheet.first_page_number(), 1);
    EXPECT_EQ(last_message(), "untouched");

    // -1 and NaN both come out as 0; since NaN never compares equal, reading 0 proves it was
    // replaced.
    sheet.set_left_margin(-1);
    sheet.set_top_margin(std::numeric_limits<double>::quiet_NaN());
    sheet.set_footer_margin(0.5);
    EXPECT_EQ(sheet.left_margin(), 0);
    EXPECT_EQ(sheet.top_margin(), 0) << "a margin that is no number would be saved as text";
    EXPECT_EQ(sheet.footer_margin(), 0.5);
}

TEST(WorksheetPrint, GridlinesSetStaysOnceSet)
{
    sheet_fixture f;
    // Setting gridlines even to false leaves gridLinesSet on.
    f.sheet->set_print_gridlines(true);
    EXPECT_TRUE(f.sheet->print_gridlines());
    f.sheet->set_print_gridlines(false);
    EXPECT_FALSE(f.sheet->print_gridlines());
    EXPECT_TRUE(f.sheet->data().print.gridLinesSet);
    EXPECT_FALSE(f.sheet->data().print.gridLines);

    // A file may clear gridLinesSet beside gridLines; then they are not printed.
    f.sheet->data().print = xq::print_options{};
    f.sheet->data().print.gridLines = true;
    EXPECT_TRUE(f.sheet->print_gridlines());
    f.sheet->data().print.gridLinesSet = false;
    EXPECT_FALSE(f.sheet->print_gridlines());
}

TEST(WorksheetPrint, CustomPaperSizeAndHeaderTexts)
{
    sheet_fixture f;
    // A custom size sets paper to 0 and stores height 297 and width 210, each with unit 3.
    f.sheet->set_paper_size(297, 210, 3);
    const xq::page_setup& setup = f.sheet->data().setup;
    EXPECT_EQ(f.sheet->paper(), 0);
    EXPECT_EQ(setup.paperHeight.value, 297);
    EXPECT_EQ(setup.paperHeight.unit, 3);
    EXPECT_EQ(setup.paperWidth.value, 210);
    EXPECT_EQ(setup.paperWidth.unit, 3);

    // Header and footer codes are stored as given, and an empty header reads back empty.
    f.sheet->set_page_header("&LLeft&CPage &P");
    f.sheet->set_page_footer("&RRight");
    EXPECT_EQ(f.sheet->page_header(), "&LLeft&CPage &P");
    EXPECT_EQ(f.sheet->data().header_and_footer.oddFooter, "&RRight");
    EXPECT_NE(f.sheet->data().header_and_footer, xq::header_footer{});
    f.sheet->set_page_header("");
    EXPECT_EQ(f.sheet->page_header(), "");
}
