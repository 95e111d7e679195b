#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "api_support.h"
#include "xqcells/xqcells.h"

// Tables whose totals row is shown and hidden among the user's cells: what each sheet holds
// around table T, and where its cells, merges and tables stand once the row shows.
namespace api_test {

struct area {
    int first_row;
    int first_col;
    int last_row;
    int last_col;

    bool operator==(const area&) const = default;
};

struct placed_text {
    int row;
    int col;
    const char* text;
};

// A formula as set, and where it stands and what it says once the totals row shows; what it
// computes stays the same, since its references follow the cells.
struct placed_formula {
    int row;
    int col;
    const char* text;
    int shown_row;
    int shown_col;
    const char* shown_text;
    const char* value;
};

struct totals_case {
    const char* name;
    area table; // table T; its header cells hold a and b (c), its data cells d<row><col>
    std::vector<placed_text> values;
    std::vector<placed_formula> formulas;
    std::vector<area> merges;
    std::vector<area> tables; // tables Near1, Near2, ... each header cell holding u<k><col>
    // The message that refuses showing the totals row; null when it shows.
    const char* refused;
};

inline const std::vector<totals_case>& totals_cases()
{
    static const std::vector<totals_case> cases = {
        {"nothing_below", {1, 1, 3, 2}, {}, {}, {}, {}, nullptr},
        {"values_below", {1, 1, 3, 2}, {{4, 1, "below1"}, {4, 2, "below2"}, {6, 1, "further"}}, {}, {}, {}, nullptr},
        {"values_beside_below",
         {1, 2, 3, 3},
         {{4, 1, "left"}, {4, 2, "below2"}, {4, 4, "right"}, {5, 4, "right2"}},
         {},
         {},
         {},
         nullptr},
        {"formulas_follow",
         {1, 1, 3, 2},
         {{4, 1, "below1"}, {4, 2, "below2"}, {4, 3, "beside"}},
         {{1, 4, "A4&B4", 1, 4, "A5&B5", "below1below2"},
          {6, 1, "B4&C4", 7, 1, "B5&C4", "below2beside"},
          {6, 3, "A6&A4", 6, 3, "A7&A5", "below2besidebelow1"}},
         {},
         {},
         nullptr},
        {"merge_below", {1, 1, 3, 2}, {{5, 1, "merged"}}, {}, {{5, 1, 5, 2}}, {}, nullptr},
        {"merge_beside_below", {1, 1, 3, 2}, {{4, 3, "merged"}}, {}, {{4, 3, 5, 4}}, {}, nullptr},
        {"merge_across_below", {1, 1, 3, 2}, {{5, 2, "merged"}}, {}, {{5, 2, 5, 3}}, {}, "This operation will cause some merged cells to unmerge."},
        {"table_right_under", {1, 1, 3, 2}, {}, {}, {}, {{4, 1, 5, 2}}, "This work would move cells in table."},
        {"table_beside_under", {1, 1, 3, 2}, {}, {}, {}, {{4, 3, 5, 4}}, nullptr},
        {"table_further_below", {1, 1, 3, 2}, {{9, 1, "last"}}, {}, {}, {{6, 1, 7, 2}}, nullptr},
        {"table_across_below", {1, 1, 3, 2}, {}, {}, {}, {{6, 2, 7, 3}}, "The operation would move cells in a table."},
        {"value_in_last_row",
         {1, 1, 3, 2},
         {{4, 1, "below1"}, {1048576, 2, "end"}},
         {},
         {},
         {},
         "Cannot insert row because it would push non-empty cells off the end of the table."},
        // Only the cells under the table move: a value beside them in the last row stays.
        {"value_in_last_row_beside", {1, 1, 3, 2}, {{4, 1, "below1"}, {1048576, 4, "end"}}, {}, {}, {}, nullptr},
        {"table_above_the_last_row", {1048573, 1, 1048575, 3}, {{1048576, 4, "beside"}}, {}, {}, {}, nullptr},
    };
    return cases;
}

// The names of the other tables: Near1, Near2, ...
inline std::string other_table(std::size_t k)
{
    return "Near" + std::to_string(k + 1);
}

inline void PrintTo(const totals_case& c, std::ostream* os)
{
    *os << c.name;
}

// Fills the sheet as the case says, table T last; false at the first refused step.
inline bool build_case(xq_worksheet* ws, const totals_case& c)
{
    bool made = true;
    for (const placed_text& v : c.values)
        made = made && ws_set_text(ws, v.row, v.col, v.text);
    for (std::size_t k = 0; made && k < c.tables.size(); ++k) {
        const area& t = c.tables[k];
        for (int col = t.first_col; made && col <= t.last_col; ++col)
            made = ws_set_text(ws, t.first_row, col, ("u" + std::to_string(k + 1) + std::to_string(col)).c_str());
        made = made && ws_add_tabledef(ws, other_table(k).c_str(), t.first_row, t.first_col, t.last_row, t.last_col);
    }
    for (const area& m : c.merges)
        made = made && ws_merge(ws, m.first_row, m.first_col, m.last_row, m.last_col);
    for (const placed_formula& f : c.formulas)
        made = made && ws_set_formula(ws, f.row, f.col, f.text);
    const char* headers[] = {"a", "b", "c"};
    for (int col = c.table.first_col; made && col <= c.table.last_col; ++col)
        made = ws_set_text(ws, c.table.first_row, col, headers[col - c.table.first_col]);
    for (int row = c.table.first_row + 1; made && row <= c.table.last_row; ++row)
        for (int col = c.table.first_col; made && col <= c.table.last_col; ++col)
            made = ws_set_text(ws, row, col, ("d" + std::to_string(row) + std::to_string(col)).c_str());
    return made && ws_add_tabledef(ws, "T", c.table.first_row, c.table.first_col, c.table.last_row, c.table.last_col);
}

// A sheet's cells by row and column.
using cell_map = std::map<std::pair<int, int>, std::string>;

// Every cell of rows 1 to 12 and columns A to F, and of the sheet's last row in those columns:
// a text as it reads, a formula as "=" and its text.
inline cell_map cells_of(xq_worksheet* ws)
{
    cell_map cells;
    for (int row : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1048576})
        for (int col = 1; col <= 6; ++col) {
            if (ws_contains_formula(ws, row, col))
                cells[{row, col}] = "=" + formula_at(ws, row, col);
            else if (const char* text = ws_get_text(ws, row, col); text && *text)
                cells[{row, col}] = text;
        }
    return cells;
}

inline area range_of(xq_tabledef* td)
{
    area a{};
    td_range(td, &a.first_row, &a.first_col, &a.last_row, &a.last_col);
    return a;
}

inline std::vector<area> merges_of(xq_worksheet* ws)
{
    std::vector<area> merges;
    for (int k = 0; k < ws_merged_num(ws); ++k) {
        area a{};
        ws_merged_range(ws, k, &a.first_row, &a.first_col, &a.last_row, &a.last_col);
        merges.push_back(a);
    }
    return merges;
}

// Where a cell, merge or table outside T stands once the totals row shows: under the table,
// across its columns, one row down; anywhere else where it was.
inline std::pair<int, int> shown_place(const area& table, int row, int col)
{
    const bool under = row > table.last_row && col >= table.first_col && col <= table.last_col;
    return {under ? row + 1 : row, col};
}

inline area shown_area(const area& table, const area& a)
{
    const bool under = a.first_row > table.last_row && a.first_col >= table.first_col && a.last_col <= table.last_col;
    return under ? area{a.first_row + 1, a.first_col, a.last_row + 1, a.last_col} : a;
}

} // namespace api_test
