#include <string>

#include "xqcells/xqcells.h"
#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/private_folder.h"

namespace xq_fuzz {

namespace {

// Sheets deleted one per load: a package with more loads as often, with nothing new to reach.
constexpr int max_single_deletions = 8;

// The table's bounds, read afresh: every edit may move or resize it.
struct bounds_t {
    int first_row = 0;
    int first_col = 0;
    int last_row = 0;
    int last_col = 0;
};

bounds_t bounds_of(xq_tabledef* td)
{
    bounds_t b;
    td_range(td, &b.first_row, &b.first_col, &b.last_row, &b.last_col);
    return b;
}

// Renames the table at index, then widens it by a column at each end, renames and deletes a
// column, shows a totals row with a function and hides it again. Each edit may replace or delete
// the table, so its handle is fetched again before the next.
void edit_table(xq_worksheet* ws, int index)
{
    const std::string name = "Edited" + std::to_string(index);
    ws_set_tabledef_name(ws, index, name.c_str());
    xq_tabledef* td = ws_get_tabledef(ws, index);
    if (!td)
        return;
    td_set_display_name(td, (name + "_Shown").c_str());
    td_insert_col(td, 0, "Inserted first");
    const bounds_t b = bounds_of(td);
    td_insert_col(td, b.last_col - b.first_col + 1, "Inserted last");
    td_set_col_name(td, 1, "Renamed");
    td_set_totals_row_label(td, "Sum");
    td_set_display_total(td, 1);
    td_set_totals_row_func(td, 1, XQ_TOTALS_SUM);
    td_set_totals_row_func(td, 0, XQ_TOTALS_COUNT);
    td_delete_col_by_index(td, 1);
    if (!(td = ws_get_tabledef(ws, index)))
        return;
    td_set_display_total(td, 0);
    td_delete_col(td, "Inserted last");
}

// Rows and columns inserted and deleted at the sheet's start and end and across each table:
// inside it, at its edges, and its header row and first column deleted; then each table edited.
void edit_sheet(xq_worksheet* ws)
{
    ws_insert_row(ws, 1, 2);
    ws_delete_row(ws, 2, 0);
    ws_insert_col(ws, 1, 2);
    ws_delete_col(ws, 2, 0);
    ws_insert_row(ws, 1048576, 1);
    ws_insert_col(ws, 16384, 1);
    for (int index = ws_tabledef_count(ws) - 1; index >= 0; --index) {
        xq_tabledef* td = ws_get_tabledef(ws, index);
        if (!td)
            continue;
        const bounds_t b = bounds_of(td);
        ws_insert_row(ws, b.first_row + 1, 1);
        ws_insert_col(ws, b.first_col + 1, 1);
        ws_delete_row(ws, b.last_row + 1, 0);
        ws_delete_col(ws, b.last_col + 1, 0);
        ws_delete_row(ws, b.first_row, 0);
        ws_delete_col(ws, b.first_col, 0);
    }
    for (int index = ws_tabledef_count(ws) - 1; index >= 0; --index)
        edit_table(ws, index);
    ws_delete_row(ws, 1, 3);
    ws_delete_col(ws, 1, 3);
}

// Which sheets go before the edits: none, the one at an index, or all of them, the first or the
// last each time.
enum class deletion { none, one, from_front, from_back };

// Deletes the sheets, edits every worksheet left and saves the document, which it releases.
void edit_and_save(const private_folder_t& folder, xq_document* doc, deletion how, int which)
{
    xq_workbook* wb = doc_get_workbook(doc);
    switch (how) {
    case deletion::none:
        break;
    case deletion::one:
        wb_delete_sheet(wb, which);
        break;
    case deletion::from_front:
        for (int count = wb_sheet_count(wb); count > 0; --count)
            wb_delete_sheet(wb, 0);
        break;
    case deletion::from_back:
        for (int count = wb_sheet_count(wb); count > 0; --count)
            wb_delete_sheet(wb, count - 1);
        break;
    }
    for (int index = 0; index < wb_sheet_count(wb); ++index)
        if (xq_worksheet* ws = wb_get_sheet(wb, index))
            edit_sheet(ws);
    doc_save(doc, folder.path("saved.xlsx").c_str());
    doc_release(doc);
}

} // namespace

// Input: the bytes of a package, loaded through the public interface once per kind of edit:
// none, each sheet deleted alone (of the first eight), every sheet deleted from the front and
// from the back; then every worksheet left has rows and columns inserted and deleted around
// its tables and each table renamed, given and robbed of columns and a totals row, and the
// document is saved. A refusal is a null document or a refused edit; the save may refuse too.
void api_edits(bytes_t bytes)
{
    const private_folder_t folder;
    const std::string input = folder.write("input.xlsx", bytes);
    xq_document* doc = load_document(input.c_str());
    if (!doc)
        return;
    const int sheets = wb_sheet_count(doc_get_workbook(doc));
    edit_and_save(folder, doc, deletion::none, 0);
    const auto again = [&](deletion how, int which) {
        if (xq_document* loaded = load_document(input.c_str()))
            edit_and_save(folder, loaded, how, which);
    };
    for (int which = 0; which < sheets && which < max_single_deletions; ++which)
        again(deletion::one, which);
    again(deletion::from_front, 0);
    again(deletion::from_back, 0);
}

} // namespace xq_fuzz
