#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "api_support.h"

// A manual page break belongs to the line that starts its page: it moves with that line and goes
// when that line is deleted, whatever happens to the line before it.
namespace {

using api_test::last_message;

struct break_case {
    const char* what;
    std::function<int(xq_worksheet*)> edit;
    // Where the page that started at line 5 starts now; empty when its break has gone.
    std::vector<int> starts;
};

// One axis of breaks as the interface sets and reads them.
struct axis {
    int (*set)(xq_worksheet*, int, int);
    int (*count)(xq_worksheet*);
    int (*at)(xq_worksheet*, int);
};

// Sets a break so that line 5 starts a page, makes the edit and checks where pages start then.
void check(const axis& breaks, const break_case& c)
{
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
    ASSERT_EQ(breaks.set(ws, 5, 1), 1);
    ASSERT_EQ(c.edit(ws), 1) << c.what << ": " << last_message();
    std::vector<int> starts;
    for (int i = 0; i < breaks.count(ws); ++i)
        starts.push_back(breaks.at(ws, i));
    EXPECT_EQ(starts, c.starts) << c.what;
    doc_release(doc);
}

} // namespace

TEST(PageBreakEdits, ABreakGoesWithTheFirstLineOfItsPage)
{
    const break_case rows[] = {
        {"row inserted at the page's first", [](xq_worksheet* ws) { return ws_insert_row(ws, 5, 1); }, {6}},
        {"rows inserted before", [](xq_worksheet* ws) { return ws_insert_row(ws, 4, 2); }, {7}},
        {"row inserted after", [](xq_worksheet* ws) { return ws_insert_row(ws, 6, 1); }, {5}},
        {"the page's first row deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 5, 5); }, {}},
        {"the row before it deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 4, 4); }, {4}},
        {"rows before deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 3); }, {3}},
        {"rows across it deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 4, 6); }, {}},
        {"row after deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 6, 6); }, {5}},
        // Pushed past the last row, the page is gone.
        {"rows pushing it off the sheet", [](xq_worksheet* ws) { return ws_insert_row(ws, 1, 1048572); }, {}},
    };
    for (const break_case& c : rows)
        check({ws_set_row_break, ws_row_break_count, ws_row_break}, c);
    const break_case cols[] = {
        {"the column before it deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 4, 4); }, {4}},
        {"the page's first column deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 5, 5); }, {}},
        {"column inserted at the page's first", [](xq_worksheet* ws) { return ws_insert_col(ws, 5, 1); }, {6}},
    };
    for (const break_case& c : cols)
        check({ws_set_col_break, ws_col_break_count, ws_col_break}, c);
}
