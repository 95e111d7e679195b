#pragma once

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "api_support.h"
#include "xqcells/xqcells.h"

// Edits that meet a table's totals row among the user's cells: the totals row's sheet row deleted,
// and a totals function set on a table without a totals row. Table T over A1:B3 holds a, b over
// 1, 10 and 3, 30; beside it C2 "beside", under it A4 "under1" and B4 "under2", further down A6
// "further"; D1 sums T's column a, D2 reads A4.
namespace api_test {

struct totals_edit_case {
    const char* name;
    // Whether T shows its totals row before the edit (rows 4 and down then move one row down).
    bool shown;
    void (*edit)(xq_worksheet* ws, xq_tabledef* td);
    // The sheet's rows 1 to 8, columns A to D, after the edit, as sheet_rows() gives them.
    std::vector<std::string> rows;
    // T's last row and totals-row count after the edit, and what D1's sum then computes.
    int last_row;
    int totals;
    const char* sum;
};

inline bool build_totals_edit_sheet(xq_worksheet* ws)
{
    return ws_set_text(ws, 1, 1, "a") && ws_set_text(ws, 1, 2, "b") && ws_set_num(ws, 2, 1, 1) &&
           ws_set_num(ws, 2, 2, 10) && ws_set_num(ws, 3, 1, 3) && ws_set_num(ws, 3, 2, 30) &&
           ws_set_text(ws, 2, 3, "beside") && ws_set_text(ws, 4, 1, "under1") && ws_set_text(ws, 4, 2, "under2") &&
           ws_set_text(ws, 6, 1, "further") && ws_add_tabledef(ws, "T", 1, 1, 3, 2) &&
           ws_set_formula(ws, 1, 4, "SUM(T[a])") && ws_set_formula(ws, 2, 4, "A4");
}

// One text per row: its cells of columns A to D joined by '|', a number as an integer, a formula
// as '=' and its text.
inline std::vector<std::string> sheet_rows(xq_worksheet* ws)
{
    std::vector<std::string> rows;
    for (int row = 1; row <= 8; ++row) {
        std::string line;
        for (int col = 1; col <= 4; ++col) {
            if (col > 1)
                line += '|';
            if (ws_contains_formula(ws, row, col))
                line += "=" + formula_at(ws, row, col);
            else if (ws_cell_type(ws, row, col) == 1)
                line += std::to_string(std::lround(ws_get_num(ws, row, col)));
            else if (const char* text = ws_get_text(ws, row, col))
                line += text;
        }
        rows.push_back(line);
    }
    return rows;
}

inline const std::vector<std::string>& rows_before_totals()
{
    static const std::vector<std::string> rows = {
        "a|b||=SUM(T[a])", "1|10|beside|=A4", "3|30||", "under1|under2||", "|||", "further|||", "|||", "|||"};
    return rows;
}

inline const std::vector<std::string>& rows_with_totals()
{
    static const std::vector<std::string> rows = {
        "a|b||=SUM(T[a])", "1|10|beside|=A5", "3|30||", "Total|||", "under1|under2||", "|||", "further|||", "|||"};
    return rows;
}

inline const std::vector<totals_edit_case>& totals_edit_cases()
{
    static const std::vector<totals_edit_case> cases = {
        // The totals row's sheet row deleted: the totals row ends, the data rows stay data.
        {"totals_row_deleted", true, [](xq_worksheet* ws, xq_tabledef*) { ws_delete_row(ws, 4, 4); },
         rows_before_totals(), 3, 0, "4"},
        {"totals_row_shifted_away", true, [](xq_worksheet* ws, xq_tabledef*) { ws_shift_range_up(ws, 1, 2, 5, 1); },
         rows_before_totals(), 3, 0, "4"},
        {"last_data_and_totals_rows_deleted",
         true,
         [](xq_worksheet* ws, xq_tabledef*) { ws_delete_row(ws, 3, 4); },
         {"a|b||=SUM(T[a])", "1|10|beside|=A3", "under1|under2||", "|||", "further|||", "|||", "|||", "|||"},
         2,
         0,
         "1"},
        {"data_row_above_totals_deleted",
         true,
         [](xq_worksheet* ws, xq_tabledef*) { ws_delete_row(ws, 3, 3); },
         {"a|b||=SUM(T[a])", "1|10|beside|=A4", "Total|||", "under1|under2||", "|||", "further|||", "|||", "|||"},
         3,
         1,
         "1"},
        // A totals function shows the totals row below the data, as showing it does.
        {"function_shows_totals_row", false,
         [](xq_worksheet*, xq_tabledef* td) { td_set_totals_row_func(td, 1, XQ_TOTALS_SUM); }, rows_with_totals(), 4,
         1, "4"},
        {"function_in_shown_totals_row", true,
         [](xq_worksheet*, xq_tabledef* td) { td_set_totals_row_func(td, 0, XQ_TOTALS_COUNT); }, rows_with_totals(), 4,
         1, "4"},
        // No function, or no column, needs no totals row.
        {"no_function_shows_nothing", false,
         [](xq_worksheet*, xq_tabledef* td) { td_set_totals_row_func(td, 1, XQ_TOTALS_NONE); }, rows_before_totals(),
         3, 0, "4"},
        {"function_of_no_column_shows_nothing", false,
         [](xq_worksheet*, xq_tabledef* td) { td_set_totals_row_func(td, 2, XQ_TOTALS_SUM); }, rows_before_totals(),
         3, 0, "4"},
    };
    return cases;
}

inline void PrintTo(const totals_edit_case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace api_test
