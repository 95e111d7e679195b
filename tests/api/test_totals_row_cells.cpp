#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "api_support.h"
#include "saved_formulas.h"
#include "totals_row_cases.h"

// Showing a table's totals row moves the cells under the table, across its columns, down a row
// as a sheet edit does, and hiding it moves them back: no cell of the user's is overwritten.
namespace {

using api_test::area;
using api_test::cell_map;
using api_test::cells_of;
using api_test::merges_of;
using api_test::range_of;
using api_test::last_message;
using api_test::totals_case;

std::vector<area> other_tables_of(xq_worksheet* ws, const totals_case& c)
{
    std::vector<area> ranges;
    for (std::size_t k = 0; k < c.tables.size(); ++k) {
        xq_tabledef* td = ws_get_tabledef_by_name(ws, api_test::other_table(k).c_str());
        ranges.push_back(td ? range_of(td) : area{});
    }
    return ranges;
}

// The cells once the totals row shows: T's own where they were with its label under them, the
// others moved as the case's table says, formulas with the texts the case gives.
cell_map shown_cells(const cell_map& before, const totals_case& c)
{
    const area& t = c.table;
    cell_map shown;
    for (const auto& [place, text] : before) {
        const auto [row, col] = place;
        const bool inside = row >= t.first_row && row <= t.last_row && col >= t.first_col && col <= t.last_col;
        shown[inside ? place : api_test::shown_place(t, row, col)] = text;
    }
    for (const api_test::placed_formula& f : c.formulas)
        shown[{f.shown_row, f.shown_col}] = std::string("=") + f.shown_text;
    shown[{t.last_row + 1, t.first_col}] = "Total";
    return shown;
}

area with_totals(area table)
{
    ++table.last_row;
    return table;
}

class TotalsRowCells : public ::testing::TestWithParam<totals_case> {};

TEST_P(TotalsRowCells, ShowingMovesTheCellsBelowAndHidingMovesThemBack)
{
    const totals_case& c = GetParam();
    api_test::document doc(create_document());
    xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Data");
    ASSERT_TRUE(api_test::build_case(ws, c)) << last_message();
    xq_tabledef* td = ws_get_tabledef_by_name(ws, "T");
    ASSERT_NE(td, nullptr);
    const cell_map before = cells_of(ws);
    const std::vector<area> merges = merges_of(ws);
    const std::vector<area> tables = other_tables_of(ws, c);

    xq::refuse("before");
    td_set_display_total(td, 1);
    const std::string shown_message = last_message();
    if (c.refused) {
        EXPECT_EQ(shown_message, c.refused);
        EXPECT_EQ(range_of(td), c.table);
        EXPECT_EQ(cells_of(ws), before);
        EXPECT_EQ(merges_of(ws), merges);
        EXPECT_EQ(other_tables_of(ws, c), tables);
        return;
    }
    EXPECT_EQ(shown_message, "before");
    EXPECT_EQ(range_of(td), with_totals(c.table));
    EXPECT_EQ(cells_of(ws), shown_cells(before, c));
    std::vector<area> moved;
    for (const area& m : merges)
        moved.push_back(api_test::shown_area(c.table, m));
    EXPECT_EQ(merges_of(ws), moved);
    moved.clear();
    for (const area& t : tables)
        moved.push_back(api_test::shown_area(c.table, t));
    EXPECT_EQ(other_tables_of(ws, c), moved);

    xq::refuse("before");
    td_set_display_total(td, 0);
    EXPECT_EQ(last_message(), "before");
    EXPECT_EQ(range_of(td), c.table);
    EXPECT_EQ(cells_of(ws), before);
    EXPECT_EQ(merges_of(ws), merges);
    EXPECT_EQ(other_tables_of(ws, c), tables);
}

INSTANTIATE_TEST_SUITE_P(Cases, TotalsRowCells, ::testing::ValuesIn(api_test::totals_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Showing a shown row, or hiding a hidden one, moves nothing.
TEST(TotalsRowCellsAgain, ShowingTwiceOrHidingTwiceMovesNothingMore)
{
    api_test::document doc(create_document());
    xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Data");
    ASSERT_TRUE(api_test::build_case(ws, api_test::totals_cases()[1])) << last_message();
    xq_tabledef* td = ws_get_tabledef_by_name(ws, "T");
    const cell_map before = cells_of(ws);
    td_set_display_total(td, 0);
    EXPECT_EQ(cells_of(ws), before);
    td_set_display_total(td, 1);
    const cell_map shown = cells_of(ws);
    td_set_display_total(td, 1);
    EXPECT_EQ(cells_of(ws), shown);
    EXPECT_EQ(api_test::text_at(ws, 5, 1), "below1");
}

// A table put across the columns under a shown totals row keeps the cells from moving back up:
// hiding is refused as that sheet edit is, and the table keeps its totals row.
TEST(TotalsRowCellsAgain, HidingIsRefusedWhenTheCellsCannotMoveBack)
{
    api_test::document doc(create_document());
    xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Data");
    ASSERT_TRUE(api_test::build_case(ws, api_test::totals_cases()[1])) << last_message();
    xq_tabledef* td = ws_get_tabledef_by_name(ws, "T");
    td_set_display_total(td, 1);
    ASSERT_NE(ws_add_tabledef(ws, "Across", 8, 2, 9, 3), nullptr) << last_message();
    const cell_map shown = cells_of(ws);

    td_set_display_total(td, 0);
    EXPECT_EQ(last_message(), "The operation would move cells in a table.");
    EXPECT_EQ(range_of(td), (area{1, 1, 4, 2}));
    EXPECT_EQ(cells_of(ws), shown);

    ASSERT_EQ(ws_delete_tabledef(ws, "Across"), 1);
    td_set_display_total(td, 0);
    EXPECT_EQ(api_test::text_at(ws, 4, 1), "below1");
    EXPECT_EQ(api_test::text_at(ws, 6, 1), "further");
}

// The label set beforehand is what the totals row shows; a saved and loaded copy keeps the
// moved cells and the table's range.
TEST(TotalsRowCellsAgain, TheSavedCopyKeepsTheMovedCells)
{
    api_test::document doc(create_document());
    xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Data");
    const totals_case& c = api_test::totals_cases()[3];
    ASSERT_TRUE(api_test::build_case(ws, c)) << last_message();
    xq_tabledef* td = ws_get_tabledef_by_name(ws, "T");
    td_set_totals_row_label(td, "Sum");
    td_set_display_total(td, 1);
    const cell_map shown = cells_of(ws);
    EXPECT_EQ(shown.at({4, 1}), "Sum");

    const api_test::saved_document saved = api_test::save_and_load(doc.doc, "totals_row_cells");
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* again = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    EXPECT_EQ(cells_of(again), shown);
    xq_tabledef* loaded = ws_get_tabledef_by_name(again, "T");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(range_of(loaded), (area{1, 1, 4, 2}));
    td_set_display_total(loaded, 0);
    EXPECT_EQ(api_test::text_at(again, 4, 1), "below1");
    EXPECT_EQ(api_test::formula_at(again, 1, 4), "A4&B4");
    doc_release(saved.loaded);
}

} // namespace
