#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/include/runtime_message.h"
#include "document/package_builder.h"
#include "xqcells/xqcells.h"

// Column insertions at and inside tables with the user's values all around them: tables of one to
// three columns, with and without a header row and a totals row, each in a package of its own.
namespace table_inserts_test {

inline std::string last_message()
{
    return xq::runtime_message::get().last_message();
}

// The table's first row and column, and its data rows.
constexpr int top = 2;
constexpr int left = 2;
constexpr int data_rows = 3;

struct shape {
    int width;
    bool header;
    bool totals;
    // Column names in place of those below.
    std::vector<std::string> given = {};

    int bottom() const { return top + (header ? 1 : 0) + data_rows + (totals ? 1 : 0) - 1; }
    int right() const { return left + width - 1; }
    // The column names: "column" and a number in two letter cases, so that the names made for
    // new columns ("column3" on) must step past both.
    std::vector<std::string> names() const
    {
        if (!given.empty())
            return given;
        const std::vector<std::string> all{"Column2", "b", "COLUMN1"};
        return {all.begin(), all.begin() + width};
    }
    std::string stem() const
    {
        return std::to_string(width) + (header ? "h" : "n") + (totals ? "t" : "");
    }
};

inline std::vector<shape> shapes()
{
    std::vector<shape> out;
    for (int width = 1; width <= 3; ++width)
        for (bool header : {true, false})
            for (bool totals : {false, true})
                out.push_back({width, header, totals});
    return out;
}

// A sheet's cells by (row, column): a number as its integer text, a text as itself.
using grid = std::map<std::pair<int, int>, std::string>;

inline std::string a1(int row, int col)
{
    return std::string(1, static_cast<char>('A' + col - 1)) + std::to_string(row);
}

// The sheet before any edit: numbers row * 100 + column above, left of, right of (beside and one
// column further) and below the table; inside it the header names, numbered data and the totals
// row's label with a number at its end.
inline grid original(const shape& s)
{
    grid cells;
    const int far_right = s.right() + 3;
    for (int col = 1; col <= far_right; ++col) {
        cells[{1, col}] = std::to_string(100 + col);
        cells[{s.bottom() + 1, col}] = std::to_string((s.bottom() + 1) * 100 + col);
    }
    for (int row = top; row <= s.bottom(); ++row)
        for (int col : {1, s.right() + 1, far_right})
            cells[{row, col}] = std::to_string(row * 100 + col);
    for (int row = top; row <= s.bottom(); ++row)
        for (int col = left; col <= s.right(); ++col)
            cells[{row, col}] = std::to_string(row * 100 + col);
    if (s.header)
        for (int i = 0; i < s.width; ++i)
            cells[{top, left + i}] = s.names()[static_cast<std::size_t>(i)];
    if (s.totals) {
        cells[{s.bottom(), left}] = "Total";
        if (s.width == 1)
            return cells;
        for (int col = left + 1; col < s.right(); ++col)
            cells.erase({s.bottom(), col});
    }
    return cells;
}

// The package of the shape: its sheet's cells and the table T over them.
inline void write_package(const shape& s, const std::filesystem::path& path)
{
    using document_test::ns_main;
    document_test::package_builder p;
    std::vector<std::string> texts;
    std::map<int, std::string> rows;
    for (const auto& [at, value] : original(s)) {
        const bool number = value.find_first_not_of("0123456789") == std::string::npos;
        std::string cell = "<c r=\"" + a1(at.first, at.second) + "\"";
        if (number) {
            cell += "><v>" + value + "</v></c>";
        }
        else {
            cell += " t=\"s\"><v>" + std::to_string(texts.size()) + "</v></c>";
            texts.push_back(value);
        }
        rows[at.first] += cell;
    }
    std::string sheet_data;
    for (const auto& [row, cells] : rows)
        sheet_data += "<row r=\"" + std::to_string(row) + "\">" + cells + "</row>";
    p.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + ns_main + "\" xmlns:r=\"" + document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\"><sheetData>" + sheet_data + "</sheetData><tableParts count=\"1\"><tablePart r:id=\"rId1\"/></tableParts></worksheet>";
    std::string strings;
    for (const std::string& text : texts)
        strings += "<si><t>" + text + "</t></si>";
    p.entries["xl/sharedStrings.xml"] = "<sst xmlns=\"" + ns_main + "\" count=\"" + std::to_string(texts.size()) +
                                        "\" uniqueCount=\"" + std::to_string(texts.size()) + "\">" + strings + "</sst>";
    std::string columns;
    for (int i = 0; i < s.width; ++i)
        columns += "<tableColumn id=\"" + std::to_string(i + 1) + "\" name=\"" + s.names()[static_cast<std::size_t>(i)] +
                   "\"" + (s.totals && i == 0 ? " totalsRowLabel=\"Total\"" : "") + "/>";
    const std::string ref = a1(top, left) + ":" + a1(s.bottom(), s.right());
    p.add_part("xl/tables/table1.xml",
               "<table xmlns=\"" + ns_main + "\" id=\"1\" name=\"T\" displayName=\"T\" ref=\"" + ref + "\"" +
                   (s.header ? "" : " headerRowCount=\"0\"") + (s.totals ? " totalsRowCount=\"1\"" : "") +
                   "><tableColumns count=\"" + std::to_string(s.width) + "\">" + columns +
                   "</tableColumns><tableStyleInfo name=\"TableStyleMedium2\" showRowStripes=\"1\"/></table>",
               "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml",
               "xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "table", "../tables/table1.xml"});
    p.write(path);
}

// How the columns come in: whole sheet columns (ws_insert_col), the cells of the table's rows moved
// right (ws_shift_range_right), or one named column of the table (td_insert_col).
enum class edit_kind { sheet_columns, range_right, table_column };

struct insert_case {
    shape s;
    edit_kind kind;
    // The sheet column inserted at; for a table column, left + its position.
    int col;
    int count;

    std::string stem() const
    {
        static const char* const kinds[] = {"cols", "range", "td"};
        return s.stem() + "-" + kinds[static_cast<int>(kind)] + "-" + a1(1, col).substr(0, 1) + std::to_string(count);
    }
    bool grows_table() const { return kind == edit_kind::table_column || (col > left && col <= s.right()); }
    bool moves_table() const { return kind != edit_kind::table_column && col <= left; }
    // Whether the edit moves the cells of that row.
    bool moves_row(int row) const { return kind == edit_kind::sheet_columns || (row >= top && row <= s.bottom()); }
};

// Every case of one kind: 1 to 3 columns from the table's first column to the one after its last,
// or one table column before each of the table's.
inline std::vector<insert_case> cases(edit_kind kind)
{
    std::vector<insert_case> out;
    for (const shape& s : shapes()) {
        if (kind == edit_kind::table_column) {
            for (int col = left; col <= s.right(); ++col)
                out.push_back({s, kind, col, 1});
            continue;
        }
        for (int count = 1; count <= 3; ++count)
            for (int col = left; col <= s.right() + 1; ++col)
                out.push_back({s, kind, col, count});
    }
    return out;
}

// The name a table column insertion gives.
inline const std::string new_name = "new";

struct sheet_state {
    grid cells;
    std::string range;
    std::vector<std::string> columns;

    bool operator==(const sheet_state&) const = default;
};

inline void PrintTo(const sheet_state& state, std::ostream* os)
{
    *os << state.range << " [";
    for (const std::string& name : state.columns)
        *os << name << ",";
    *os << "]";
    for (const auto& [at, value] : state.cells)
        *os << " " << a1(at.first, at.second) << "=" << value;
}

inline sheet_state before(const shape& s)
{
    return {original(s), a1(top, left) + ":" + a1(s.bottom(), s.right()), s.names()};
}

// What the sheet holds after the insertion: every cell where the edit moved it, the new columns'
// names in their header cells when the table has a header row, and nothing else written.
inline sheet_state after(const insert_case& c)
{
    sheet_state state = before(c.s);
    state.cells.clear();
    for (const auto& [at, value] : original(c.s)) {
        const bool moves = c.moves_row(at.first) && at.second >= c.col;
        state.cells[{at.first, moves ? at.second + c.count : at.second}] = value;
    }
    const int first = c.moves_table() ? left + c.count : left;
    const int last = c.grows_table() || c.moves_table() ? c.s.right() + c.count : c.s.right();
    state.range = a1(top, first) + ":" + a1(c.s.bottom(), last);
    if (!c.grows_table())
        return state;
    const auto at = state.columns.begin() + (c.col - left);
    std::vector<std::string> added;
    if (c.kind == edit_kind::table_column)
        added.push_back(new_name);
    else
        for (int k = 0; k < c.count; ++k)
            added.push_back("column" + std::to_string(3 + k));
    state.columns.insert(at, added.begin(), added.end());
    if (c.s.header)
        for (int k = 0; k < c.count; ++k)
            state.cells[{top, c.col + k}] = added[static_cast<std::size_t>(k)];
    return state;
}

// The first sheet's cells over the area the cases use, its table's range and column names.
inline sheet_state read_state(xq_worksheet* sheet)
{
    sheet_state state;
    for (int row = 1; row <= 12; ++row)
        for (int col = 1; col <= 14; ++col) {
            const int type = ws_cell_type(sheet, row, col);
            if (type == 1)
                state.cells[{row, col}] = std::to_string(static_cast<long>(ws_get_num(sheet, row, col)));
            else if (type == 2)
                state.cells[{row, col}] = ws_get_text(sheet, row, col);
            else if (type != 0)
                state.cells[{row, col}] = "?type " + std::to_string(type);
        }
    xq_tabledef* table = ws_get_tabledef_by_name(sheet, "T");
    if (!table)
        return state;
    int first_row = 0, first_col = 0, last_row = 0, last_col = 0;
    td_range(table, &first_row, &first_col, &last_row, &last_col);
    state.range = a1(first_row, first_col) + ":" + a1(last_row, last_col);
    for (int i = 0; i <= last_col - first_col; ++i) {
        const char* name = td_col_name(table, i);
        state.columns.push_back(name ? name : "?");
    }
    return state;
}

// Runs the case's insertion, or with undo the matching deletion, on the first sheet.
inline bool run_edit(xq_worksheet* sheet, const insert_case& c, bool undo)
{
    const int bottom = c.s.bottom();
    switch (c.kind) {
    case edit_kind::sheet_columns:
        return undo ? ws_delete_col(sheet, c.col, c.col + c.count - 1) == 1 : ws_insert_col(sheet, c.col, c.count) == 1;
    case edit_kind::range_right:
        return undo ? ws_shift_range_left(sheet, top, bottom, c.col + c.count, c.count) == 1
                    : ws_shift_range_right(sheet, top, bottom, c.col, c.count) == 1;
    case edit_kind::table_column: {
        xq_tabledef* table = ws_get_tabledef_by_name(sheet, "T");
        if (!table)
            return false;
        if (undo) {
            td_delete_col_by_index(table, c.col - left);
            return true;
        }
        return td_insert_col(table, c.col - left, new_name.c_str()) == 1;
    }
    }
    return false;
}

} // namespace table_inserts_test
