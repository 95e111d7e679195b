#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "saved_formulas.h"
#include "totals_row_edit_cases.h"
#include "xqsheet/core/components/include/worktable.h"

// A table's totals row among the user's cells: deleting its sheet row ends it, and a totals
// function shows it below the data. No data row ever becomes the totals row.
namespace {

using api_test::last_message;
using api_test::sheet_rows;
using api_test::totals_edit_case;

int totals_count(xq_worksheet* ws)
{
    const auto& worktable = static_cast<xq::iWorksheet_impl*>(ws)->get_iworktable_impl().get_worktable();
    return worktable.get_tabledef_manager().get_tabledef("T")->get_total_count();
}

int last_row_of(xq_tabledef* td)
{
    int last = 0;
    td_range(td, nullptr, nullptr, &last, nullptr);
    return last;
}

struct sheet {
    sheet() : ws(wb_add_worksheet(doc.wb(), "Data"))
    {
        EXPECT_TRUE(api_test::build_totals_edit_sheet(ws)) << last_message();
        td = ws_get_tabledef_by_name(ws, "T");
    }

    api_test::document doc{create_document()};
    xq_worksheet* ws;
    xq_tabledef* td = nullptr;
};

class TotalsRowEdits : public ::testing::TestWithParam<totals_edit_case> {};

TEST_P(TotalsRowEdits, TheDataRowsStayDataAndTheCellsAroundFollow)
{
    const totals_edit_case& c = GetParam();
    sheet s;
    ASSERT_NE(s.td, nullptr);
    ASSERT_EQ(sheet_rows(s.ws), api_test::rows_before_totals());
    if (c.shown) {
        td_set_display_total(s.td, 1);
        ASSERT_EQ(sheet_rows(s.ws), api_test::rows_with_totals());
    }
    xq::refuse("before");
    c.edit(s.ws, s.td);
    EXPECT_EQ(last_message(), "before");
    EXPECT_EQ(sheet_rows(s.ws), c.rows);
    EXPECT_EQ(last_row_of(s.td), c.last_row);
    EXPECT_EQ(totals_count(s.ws), c.totals);

    // The table counts its totals row as it shows it: hiding a shown one takes back the row it
    // added, showing a hidden one adds a row.
    td_set_display_total(s.td, c.totals ? 0 : 1);
    EXPECT_EQ(last_row_of(s.td), c.totals ? c.last_row - 1 : c.last_row + 1);
    EXPECT_EQ(totals_count(s.ws), c.totals ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TotalsRowEdits, ::testing::ValuesIn(api_test::totals_edit_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A function set without a totals row, and the row hidden again: every cell, the last data row's
// among them, is back where it was.
TEST(TotalsRowFunction, HidingTheRowAFunctionShowedLosesNoData)
{
    sheet s;
    td_set_totals_row_func(s.td, 1, XQ_TOTALS_SUM);
    EXPECT_EQ(td_totals_row_func(s.td, 1), XQ_TOTALS_SUM);
    td_set_display_total(s.td, 0);
    EXPECT_EQ(sheet_rows(s.ws), api_test::rows_before_totals());
    EXPECT_EQ(last_row_of(s.td), 3);
}

// Refused edits change nothing: no cell, no range, no totals row, no function.
TEST(TotalsRowRefusals, ARefusedEditChangesNothing)
{
    struct refusal {
        const char* name;
        bool shown;
        bool (*prepare)(xq_worksheet* ws);
        void (*edit)(xq_worksheet* ws, xq_tabledef* td);
        const char* message;
    };
    const auto set_sum = [](xq_worksheet*, xq_tabledef* td) { td_set_totals_row_func(td, 1, XQ_TOTALS_SUM); };
    const auto nothing = [](xq_worksheet*) { return true; };
    const refusal cases[] = {
        {"every data row and the totals row", true, nothing, [](xq_worksheet* ws, xq_tabledef*) { ws_delete_row(ws, 2, 4); },
         "The operation would delete all cells in a table."},
        {"every data row, the totals row left", true, nothing,
         [](xq_worksheet* ws, xq_tabledef*) { ws_delete_row(ws, 2, 3); },
         "The operation would delete all cells in a table."},
        {"a function over a table right under", false,
         [](xq_worksheet* ws) { return ws_add_tabledef(ws, "Near", 4, 1, 5, 2) != nullptr; }, set_sum,
         "This work would move cells in table."},
        {"a function over a merge across the columns", false,
         [](xq_worksheet* ws) { return ws_merge(ws, 7, 2, 7, 3) == 1; }, set_sum,
         "This operation will cause some merged cells to unmerge."},
        {"a function pushing a value off the sheet", false,
         [](xq_worksheet* ws) { return ws_set_text(ws, 1048576, 2, "end") == 1; }, set_sum,
         "Cannot insert row because it would push non-empty cells off the end of the table."},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        sheet s;
        ASSERT_TRUE(c.prepare(s.ws)) << last_message();
        if (c.shown)
            td_set_display_total(s.td, 1);
        const std::vector<std::string> rows = sheet_rows(s.ws);
        const int last = last_row_of(s.td);
        const int totals = totals_count(s.ws);
        c.edit(s.ws, s.td);
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(sheet_rows(s.ws), rows);
        EXPECT_EQ(last_row_of(s.td), last);
        EXPECT_EQ(totals_count(s.ws), totals);
        EXPECT_EQ(td_totals_row_func(s.td, 1), XQ_TOTALS_NONE);
    }
}

// A saved copy says what the table shows: no totals row once its sheet row is deleted.
TEST(TotalsRowEditsSaved, TheSavedCopyCountsNoTotalsRowOnceItsRowIsDeleted)
{
    sheet s;
    td_set_display_total(s.td, 1);
    ASSERT_EQ(ws_delete_row(s.ws, 4, 4), 1) << last_message();
    const api_test::scratch_file file("totals_row_deleted.xlsx");
    ASSERT_EQ(doc_save(s.doc.doc, file.path().c_str()), 1) << last_message();
    EXPECT_EQ(api_test::entry_text(file.path(), "xl/tables/table1.xml").find("totalsRowCount=\"1\""), std::string::npos);
    s.doc.close();
    api_test::document again(load_document(file.path().c_str()));
    ASSERT_NE(again.doc, nullptr) << last_message();
    EXPECT_EQ(sheet_rows(again.sheet(0)), api_test::rows_before_totals());
    EXPECT_EQ(totals_count(again.sheet(0)), 0);
}

} // namespace
