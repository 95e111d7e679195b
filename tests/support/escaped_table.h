#pragma once

#include <string>

#include "xqcells/xqcells.h"

namespace escaped_table {

// Where each formula of the sheet stands and its text as set.
struct placed_formula {
    int row;
    int col;
    const char* text;
};

// The formulas of the sheet Data: every column of Tb named in the short, bracketed and this-row
// forms, each with the table's name (the forms LibreOffice reads). D2:D4 show 20, 40 and 60, the
// totals row A5:D5 3, 60, 600 and 120; beside the table F1:F6 show 16, 121, 66, 1, 120 and 600.
inline constexpr placed_formula formulas[] = {
    {2, 4, "Tb[@[Qty '[kg']]]*2"},
    {3, 4, "Tb[@[Qty '[kg']]]*2"},
    {4, 4, "Tb[@[Qty '[kg']]]*2"},
    {5, 1, "SUBTOTAL(103,Tb[Item '#])"},
    {5, 2, "SUBTOTAL(109,Tb[Qty '[kg']])"},
    {5, 3, "SUBTOTAL(109,Tb[Rock ''n'' roll])"},
    {5, 4, "SUBTOTAL(109,Tb[Amount])"},
    {1, 6, "SUM(Tb[Item '#])+B2"},
    {2, 6, "Tb[@[Rock ''n'' roll]]+Tb[@Amount]+Tb[@Item '#]"},
    {3, 6, "SUM(Tb[[Item '#]:[Qty '[kg']]])"},
    {4, 6, "COUNTA(Tb[[#Headers],[Rock ''n'' roll]])"},
    {5, 6, "Tb[[#Totals],[Amount]]"},
    {6, 6, "SUM(Tb[[#Data],[Rock ''n'' roll]])"},
};

// Sheet Data: the table Tb over A1:D5 with the headers "Item #", "Qty [kg]", "Rock 'n' roll" and
// "Amount", the numbers 1..3, 10..30 and 100..300 in its first three columns, a totals row and the
// formulas above. Nothing when a step is refused (the library's message says which).
inline xq_document* make_document()
{
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
    bool made = ws != nullptr;
    const char* headers[] = {"Item #", "Qty [kg]", "Rock 'n' roll", "Amount"};
    for (int col = 1; made && col <= 4; ++col)
        made = ws_set_text(ws, 1, col, headers[col - 1]);
    for (int row = 2; made && row <= 4; ++row)
        for (int col = 1; made && col <= 3; ++col)
            made = ws_set_num(ws, row, col, (row - 1) * (col == 1 ? 1 : col == 2 ? 10 : 100));
    xq_tabledef* td = made ? ws_add_tabledef(ws, "Tb", 1, 1, 4, 4) : nullptr;
    if (td)
        td_set_display_total(td, 1);
    made = td != nullptr;
    for (const placed_formula& f : formulas)
        made = made && ws_set_formula(ws, f.row, f.col, f.text);
    if (!made) {
        doc_release(doc);
        return nullptr;
    }
    return doc;
}

} // namespace escaped_table
