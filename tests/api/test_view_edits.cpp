/*
 * Checks that a row or column insert or delete made through the worksheet C API also moves the
 * cell-keyed data stored beside the cells. That data is the sheet view and custom view corners,
 * the pane corners, the active cells, the selection ranges and the ignored-error range lists. Each
 * case builds a fresh document and writes that data straight into the worksheet model. It then
 * runs one edit, which must return 1, and compares the results as A1 text. The helpers turn
 * coordinates and range lists into strings, so each expected outcome is a single literal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "common/include/a1.h"
#include "support/sheet_model.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

// What a sheet keeps by cell beside its cells' contents: the views' corners and selections and
// the ranges whose errors are not flagged. After a row or column edit they must name the cells
// they named, or a reopened sheet shows and flags other data.
namespace {

using api_test::last_message;

using edit_fn = std::function<int(xq_worksheet*)>;

// Formats a coordinate as A1 text from its row and column; for example, coord_t(5, 3) is row 5,
// column 3, which gives "C5".
std::string a1(const xq::coord_t& cell)
{
    return xq::to_a1(cell.row, cell.col);
}

// Joins the ranges with single spaces, as an sqref list is written. An empty list gives an empty
// string, and a one-cell range keeps both ends, as in "B2:B2".
std::string ranges_of(const std::vector<xq::range_t>& ranges)
{
    std::string out;
    for (const xq::range_t& range : ranges)
        out += (out.empty() ? "" : " ") + xq::to_a1_range_string(range);
    return out;
}

// One edit, plus the A1 text expected afterwards for the view corner, the pane corner, the first
// selection's active cell and that selection's ranges.
struct view_case {
    const char* what;
    edit_fn edit;
    const char* top_left;
    const char* pane_top_left;
    const char* active;
    const char* selected;
};

} // namespace

// The view starts at C5, its pane at D6, and D6:E8 and B2 are selected with D6 active. A cell
// whose line is deleted lands on the first line left after the deleted ones: a view needs it.
TEST(ViewEdits, CornersAndSelectionsFollowTheirCells)
{
    // Inserts take a start line and a count, while deletes take a first and last line. For
    // example, ws_delete_row(ws, 5, 6) removes rows 5 and 6, so C5 lands on the old row 7, which
    // is now row 5, and D6:E8 shrinks to D5:E6.
    const view_case cases[] = {
        {"rows inserted above", [](xq_worksheet* ws) { return ws_insert_row(ws, 3, 2); }, "C7", "D8", "D8",
         "D8:E10 B2:B2"},
        {"rows deleted above", [](xq_worksheet* ws) { return ws_delete_row(ws, 3, 4); }, "C3", "D4", "D4",
         "D4:E6 B2:B2"},
        {"the corners' rows deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 5, 6); }, "C5", "D5", "D5",
         "D5:E6 B2:B2"},
        {"a column inserted between", [](xq_worksheet* ws) { return ws_insert_col(ws, 4, 1); }, "C5", "E6", "E6",
         "E6:F8 B2:B2"},
        {"the pane's column deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 4, 4); }, "C5", "D6", "D6",
         "D6:D8 B2:B2"},
        {"every selected column deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 2, 5); }, "B5", "B6",
         "B6", "B6:B8 B2:B2"},
        {"every selected row deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 8); }, "C2", "D2", "D2",
         "D2:E2 B2:B2"},
        {"the row of B2 deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 2); },
         "C4", "D5", "D5", "D5:E7 B2:B2"},
    };
    // Each case starts from a new document, so no edit sees another case's shifts.
    for (const view_case& c : cases) {
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        xq::worksheet_data_t& sheet = worktable(ws).get_worksheet__()->data();
        // Any views the new sheet already has are dropped. The second view is left without a
        // corner so the last check can confirm it stays empty.
        sheet.sheet_views.clear();
        sheet.sheet_views.resize(2);
        xq::sheet_view& view = sheet.sheet_views[0];
        view.topLeftCell = xq::coord_t(5, 3);
        // emplace() creates the optional pane, and its corner is then set to D6.
        view.pane.emplace().topLeftCell = xq::coord_t(6, 4);
        xq::view_selection& selection = view.selections.emplace_back();
        selection.activeCell = xq::coord_t(6, 4);
        selection.sqref = {xq::range_t(6, 4, 8, 5), xq::range_t(2, 2, 2, 2)};
        // The custom view copies the corner, the pane and the selections, so both kinds of view
        // must give the same answer for the same edit.
        xq::custom_sheet_view& custom = sheet.custom_sheet_views.emplace_back();
        custom.topLeftCell = view.topLeftCell;
        custom.pane = view.pane;
        custom.selections = view.selections;

        // The API returns 1 on success. On any other value the message says which case failed and
        // why.
        ASSERT_EQ(c.edit(ws), 1) << c.what << ": " << last_message();
        // The tuples are built after the edit, so they hold the shifted values of both views, and
        // the checks below run once per kind of view.
        for (const auto& [kind, top_left, pane, selections] :
             {std::tuple{"view", view.topLeftCell, view.pane, view.selections},
              std::tuple{"custom view", custom.topLeftCell, custom.pane, custom.selections}}) {
            EXPECT_EQ(a1(top_left), c.top_left) << c.what << " (" << kind << ")";
            EXPECT_EQ(a1(pane->topLeftCell), c.pane_top_left) << c.what << " (" << kind << ")";
            EXPECT_EQ(a1(selections.at(0).activeCell), c.active) << c.what << " (" << kind << ")";
            EXPECT_EQ(ranges_of(selections.at(0).sqref), c.selected) << c.what << " (" << kind << ")";
        }
        // A view without a corner keeps none.
        EXPECT_EQ(sheet.sheet_views[1].topLeftCell, xq::coord_t()) << c.what;
        // Released inside the loop, so each case frees its own document.
        doc_release(doc);
    }
}

// Two selected ranges that end up on the same cells are selected once.
TEST(ViewEdits, RangesLandingTogetherAreSelectedOnce)
{
    // Three one-cell ranges in column A: rows 3, 4 and 9.
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
    xq::worksheet_data_t& sheet = worktable(ws).get_worksheet__()->data();
    sheet.sheet_views.clear();
    xq::view_selection& selection = sheet.sheet_views.emplace_back().selections.emplace_back();
    selection.sqref = {xq::range_t(3, 1, 3, 1), xq::range_t(4, 1, 4, 1), xq::range_t(9, 1, 9, 1)};
    // Deleting rows 3 to 4 sends A3 and A4 to the first row left after them, the old row 5, now
    // row 3. A9 moves up two rows to A7.
    ASSERT_EQ(ws_delete_row(ws, 3, 4), 1) << last_message();
    // The two ranges that met on A3 appear once.
    EXPECT_EQ(ranges_of(sheet.sheet_views[0].selections[0].sqref), "A3:A3 A7:A7");
    doc_release(doc);
}

// A list that does not read as ranges stays as it is.
TEST(ViewEdits, IgnoredErrorRangesFollowAndGoWithTheirCells)
{
    // Each case is an edit and the ignored-error sqref lists left afterwards, joined by '|'.
    const struct {
        const char* what;
        edit_fn edit;
        const char* left;
    } cases[] = {
        {"rows inserted", [](xq_worksheet* ws) { return ws_insert_row(ws, 3, 2); }, "A1:A11 C5|C5:C6|junk text"},
        {"rows deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 3, 4); }, "A1:A7|junk text"},
        {"column C deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 3, 3); }, "A1:A9|junk text"},
        {"column A inserted", [](xq_worksheet* ws) { return ws_insert_col(ws, 1, 1); }, "B1:B9 D3|D3:D4|junk text"},
        {"an edit beside them", [](xq_worksheet* ws) { return ws_insert_col(ws, 9, 1); },
         "A1:A9 C3|C3:C4|junk text"},
    };
    for (const auto& c : cases) {
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        // The ignored-error entries are written straight into the sheet's model data.
        std::vector<xq::ignored_error>& ignored = worktable(ws).data().ignored_errors;
        ignored.resize(3);
        ignored[0].sqref = "A1:A9 C3";
        // The flag is set so the check at the end can confirm that an entry keeps its other fields
        // when its range text is rewritten.
        ignored[0].numberStoredAsText = true;
        ignored[1].sqref = "C3:C4";
        ignored[2].sqref = "junk text";
        // In the row-delete case, rows 3 to 4 hold all of C3 and C3:C4. C3 leaves the first list
        // and the whole second entry goes, while A1:A9 shrinks to A1:A7.
        ASSERT_EQ(c.edit(ws), 1) << c.what << ": " << last_message();
        std::string left;
        // The '|' separator shows where each entry ends, so a removed entry shows up as a missing
        // part of the string.
        for (const xq::ignored_error& error : ignored)
            left += (left.empty() ? "" : "|") + error.sqref;
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_TRUE(ignored.at(0).numberStoredAsText) << c.what;
        doc_release(doc);
    }
}
