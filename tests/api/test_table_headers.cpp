/*
 * These tests check how making a table over a range names its columns from the header row: typed
 * text, empty cells, duplicates, numbers and dates shown through their formats, booleans, formula
 * results and rich text. The header cells then hold the chosen names, and rich text keeps its
 * runs. They also check structured references that omit the table name, which are accepted only in
 * cells of a table. Those references follow column deletes, inserts and renames like named
 * references do, and they survive a load, edit, save and reload of a file whose totals row was
 * written that way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api_support.h"

namespace {

using api_test::formula_at;
using api_test::last_message;
using api_test::scratch_file;
using api_test::text_at;

// A range such as A1:C4 gives last_col - first_col = 2, so indexes 0 to 2 read three names,
// because td_col_name counts columns from 0.
std::vector<std::string> column_names(xq_tabledef* td)
{
    std::vector<std::string> names;
    int first_row = 0, first_col = 0, last_row = 0, last_col = 0;
    td_range(td, &first_row, &first_col, &last_row, &last_col);
    for (int i = 0; i <= last_col - first_col; ++i)
        names.emplace_back(td_col_name(td, i));
    return names;
}

// A one-sheet document released when the struct goes out of scope. Copying is deleted so
// doc_release runs once, and the members must stay declared in this order because each one is
// built from the one before it.
struct sheet {
    sheet() = default;
    sheet(const sheet&) = delete;
    sheet& operator=(const sheet&) = delete;
    ~sheet() { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Sheet1");
};

// What a header cell holds before the table is made over it.
using header = std::function<void(xq_worksheet*, int col)>;

// The lambda keeps only the pointer, so the text must outlive it; every caller passes a string
// literal.
header typed(const char* text)
{
    return [text](xq_worksheet* ws, int col) { ws_set_text(ws, 1, col, text); };
}

const header none = [](xq_worksheet*, int) {};

// Headers typed in row 1 before a table is made over A1:C4 name its columns, and the header
// cells show the names the table took.
TEST(TableHeaders, ColumnsAreNamedAfterTheHeadersTyped)
{
    // Column 1 gets 2024 and the other columns get 1.5, so the expected names are "2024" and
    // "1.5".
    const header number = [](xq_worksheet* ws, int col) { ws_set_num(ws, 1, col, col == 1 ? 2024 : 1.5); };
    const header date = [](xq_worksheet* ws, int col) { ws_set_datetime(ws, 1, col, 45306); };
    const header boolean = [](xq_worksheet* ws, int col) { ws_set_boolean(ws, 1, col, 1); };
    const header result = [](xq_worksheet* ws, int col) {
        ws_set_formula(ws, 1, col, "\"Q\"&1");
        ws_set_formula_string(ws, 1, col, "Q1");
    };
    // Worked duplicate rules: a clashing name gets a number appended from 2 upward, skipping any
    // name held by another header. An empty first header would be Column1, but column 2 holds
    // that, so it becomes Column12.
    const struct {
        const char* what;
        std::vector<header> headers;
        std::vector<std::string> names;
    } cases[] = {
        {"texts", {typed("Name"), typed("Amount"), typed("Amount ")}, {"Name", "Amount", "Amount "}},
        {"an empty header", {typed("Name"), none, typed("Amount")}, {"Name", "Column2", "Amount"}},
        {"no header at all", {none, none, none}, {"Column1", "Column2", "Column3"}},
        {"duplicates ignoring case", {typed("Amount"), typed("amount"), typed("AMOUNT")}, {"Amount", "amount2", "AMOUNT3"}},
        {"a duplicate before the name it would take", {typed("Amount"), typed("Amount"), typed("Amount2")},
         {"Amount", "Amount3", "Amount2"}},
        {"an empty header before the name it would take", {none, typed("Column1"), typed("Column3")},
         {"Column12", "Column1", "Column3"}},
        {"numbers and a date", {number, number, date}, {"2024", "1.5", "1/15/2024"}},
        {"a boolean and a formula's result", {boolean, result, none}, {"TRUE", "Q1", "Column3"}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh sheet, so names chosen in one case cannot clash with another.
        sheet s;
        for (int col = 1; col <= 3; ++col)
            c.headers[static_cast<std::size_t>(col - 1)](s.ws, col);
        xq_tabledef* td = ws_add_tabledef(s.ws, "Sales", 1, 1, 4, 3);
        ASSERT_NE(td, nullptr) << c.what << ": " << last_message();
        EXPECT_EQ(column_names(td), c.names) << c.what;
        for (int col = 1; col <= 3; ++col) {
            EXPECT_EQ(text_at(s.ws, 1, col), c.names[static_cast<std::size_t>(col - 1)]) << c.what << ", column " << col;
            // The header cell now holds the name as text, even where it held a number, a date or a
            // formula.
            EXPECT_EQ(ws_contains_formula(s.ws, 1, col), 0) << c.what;
        }
    }
}

// A number-formatted header names its column by the text it shows, which the cell then holds; one
// showing nothing is named as an empty header.
TEST(TableHeaders, FormattedNumbersNameColumnsByTheTextTheyShow)
{
    // Each cell becomes one header column, in order, so the thirteen cells give a table thirteen
    // columns wide.
    const struct {
        double value; // a date's serial in the 1900 system
        const char* code;
        const char* shown;
        bool date = false;
    } cells[] = {
        {0.25, "0%", "25%"},
        {1234.5, "#,##0.00", "1,234.50"},
        {45000, "d mmm yyyy", "15 Mar 2023", true},
        {1e20, "General", "1E+20"},
        {0.25, "0.0%", "25.0%"},
        {0.25, "0%", "25%2"},
        {-1234.5, "#,##0.00_);(#,##0.00)", "(1,234.50)"},
        {0.5, "[>1]0;0.00", "0.5"},
        {0, "0;0;", "Column9"},
        // A time on the last day that would round into the next shows the last day.
        {2958465.99999999, "yyyy-mm-dd", "9999-12-31", true},
        {2958465.99999999, "dddd", "Friday", true},
        // A negative fraction rounding to zero shows no minus.
        {-0.01, "?/?", "0/1"},
        {-0.01, "?/4", "0/4"},
    };
    for (const bool date1904 : {false, true}) {
        sheet s;
        wb_set_date1904(s.wb, date1904);
        int col = 1;
        for (const auto& cell : cells) {
            // 1904 counts its days from 1904-01-01, 1,462 days after 1900's first day.
            const double value = date1904 && cell.date ? cell.value - 1462 : cell.value;
            ASSERT_EQ(ws_set_num(s.ws, 1, col, value), 1) << last_message();
            xq_style* style = ws_cell_style(s.ws, 1, col);
            // Success is read as a non-negative return.
            ASSERT_GE(style_set_numfmt(style, cell.code), 0) << cell.code << ": " << last_message();
            ws_set_cell_style(s.ws, 1, col, style);
            ++col;
        }
        // The table spans rows 1 to 3 and one column for each cell.
        const int width = static_cast<int>(std::size(cells));
        xq_tabledef* td = ws_add_tabledef(s.ws, "Rates", 1, 1, 3, width);
        ASSERT_NE(td, nullptr) << last_message();
        const std::vector<std::string> names = column_names(td);
        for (int i = 0; i < width; ++i) {
            EXPECT_EQ(names[static_cast<std::size_t>(i)], cells[i].shown) << cells[i].code << (date1904 ? " (1904)" : "");
            EXPECT_EQ(text_at(s.ws, 1, i + 1), cells[i].shown) << cells[i].code;
        }
    }
}

// The rich-text header names its column by its joined runs, "Amount", and the cell keeps its rich
// text. References then use the new names, and the default name Column2 is refused.
TEST(TableHeaders, HeadersNameTheColumnsOfFormulasAndKeepTheirRuns)
{
    sheet s;
    ws_set_text(s.ws, 1, 1, "Name");
    xq_richtext* bold = wb_make_richtext(s.wb);
    rt_append(bold, "Amo", api_test::plain_style(s.wb));
    rt_append(bold, "unt", api_test::plain_style(s.wb));
    ASSERT_EQ(ws_set_richtext(s.ws, 1, 2, bold), 1) << last_message();
    // The handle is released before the cell is checked, so the rich text must already be held by
    // the cell.
    rt_release(bold);
    xq_tabledef* td = ws_add_tabledef(s.ws, "Sales", 1, 1, 4, 2);
    ASSERT_NE(td, nullptr) << last_message();
    EXPECT_EQ(column_names(td), (std::vector<std::string>{"Name", "Amount"}));
    EXPECT_EQ(ws_contains_richtext(s.ws, 1, 2), 1);

    EXPECT_EQ(ws_set_formula(s.ws, 6, 1, "SUM(Sales[Amount])"), 1) << last_message();
    EXPECT_EQ(ws_set_formula(s.ws, 7, 1, "COUNTA(Sales[[#Headers],[Name]])"), 1) << last_message();
    EXPECT_EQ(ws_set_formula(s.ws, 8, 1, "SUM(Sales[Column2])"), 0);
    EXPECT_EQ(last_message(), "Undefined name: Sales[Column2]");
}

// Table Sales over A1:C5: headers Name, Amount and "Amount " (a trailing blank), data in rows 2
// to 4 and a totals row summing the two amounts as libxlsxwriter writes it, without the table's
// name.
void add_sales(xq_worksheet* ws)
{
    ws_set_text(ws, 1, 1, "Name");
    ws_set_text(ws, 1, 2, "Amount");
    ws_set_text(ws, 1, 3, "Amount ");
    for (int row = 2; row <= 4; ++row) {
        ws_set_num(ws, row, 2, row * 10);
        ws_set_num(ws, row, 3, row);
    }
    xq_tabledef* td = ws_add_tabledef(ws, "Sales", 1, 1, 4, 3);
    ASSERT_NE(td, nullptr) << last_message();
    td_set_display_total(td, 1);
    ASSERT_EQ(ws_set_formula(ws, 5, 2, "SUBTOTAL(109,[Amount])"), 1) << last_message();
    ASSERT_EQ(ws_set_formula(ws, 5, 3, "SUBTOTAL(109,[Amount ])"), 1) << last_message();
}

// This refusal is expected wherever a reference without a table name stands outside every table.
constexpr const char* outside = "A table reference without a table name ([Q1], [@Q1]) can only be used in a cell of a table.";

// Each case sets a formula in one cell: accepted ones must read back unchanged, refused ones must
// leave their message.
TEST(TableReferences, ReferencesWithoutTheTableNameAreCheckedWhereTheyStand)
{
    sheet s;
    add_sales(s.ws);
    const struct {
        int row;
        int col;
        const char* text;
        const char* refusal; // null: accepted
    } cases[] = {
        {2, 1, "[@Amount]*2", nullptr},
        {3, 1, "[[#This Row],[Amount ]]+1", nullptr},
        {4, 1, "SUM([[#Data],[Amount]:[Amount ]])", nullptr},
        {2, 1, "Sales[[#This Row],[Amount ]]", nullptr},
        {3, 1, "[Amount  ]", "Undefined name: Sales[Amount  ]"},
        {3, 1, "Sales[ Amount]", "Undefined name: Sales[ Amount]"},
        {3, 1, "[NoCol]", "Undefined name: Sales[NoCol]"},
        {6, 2, "SUBTOTAL(109,[Amount])", outside},
        {1, 5, "[@Amount]", outside},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ws_set_formula(s.ws, c.row, c.col, c.text), c.refusal ? 0 : 1) << c.text << ": " << last_message();
        if (c.refusal)
            EXPECT_EQ(last_message(), c.refusal) << c.text;
        else
            EXPECT_EQ(formula_at(s.ws, c.row, c.col), c.text);
    }
    xq_worksheet* other = wb_add_worksheet(s.wb, "Other");
    // A reference without the table name is refused on another sheet and in a defined name, while
    // the same column called with the table's name is accepted.
    EXPECT_EQ(ws_set_formula(other, 2, 2, "SUM([Amount])"), 0);
    EXPECT_EQ(last_message(), outside);
    EXPECT_EQ(wb_set_defined_name(s.wb, "Total", "SUM([Amount])", nullptr), 0);
    EXPECT_EQ(last_message(), outside);
    EXPECT_EQ(wb_set_defined_name(s.wb, "Total", "SUM(Sales[Amount ])", nullptr), 1) << last_message();
}

// References with and without the table's name follow the same edits alike; a column name's
// trailing blank tells its references from those of the column named without it.
TEST(TableReferences, ReferencesWithoutTheTableNameFollowEdits)
{
    // Per case: first and second are the totals formulas in the first amount column and the one
    // right of it, beside is the row 2 formula in the Name column, and other is the formula on
    // sheet Other. "(none)" is what formula_at is expected to give for a cell without a formula.
    const struct {
        const char* what;
        std::function<void(xq_workbook*, xq_worksheet*)> edit;
        int row; // the totals row after the edit
        int col; // the column of the first amount after the edit
        int name_col;
        const char* first;
        const char* second;
        const char* beside;
        const char* other;
    } cases[] = {
        {"the trailing-blank column deleted", [](auto, auto ws) { ws_delete_col(ws, 3, 3); }, 5, 2, 1,
         "SUBTOTAL(109,[Amount])", "(none)", "[@Amount]+#REF!", "SUM(#REF!)"},
        {"the first amount deleted", [](auto, auto ws) { ws_delete_col(ws, 2, 2); }, 5, 1, 1, "(none)",
         "SUBTOTAL(109,[Amount ])", "#REF!+[@[Amount ]]", "SUM(Sales[Amount ])"},
        {"a row inserted in the table", [](auto, auto ws) { ws_insert_row(ws, 3, 1); }, 6, 2, 1,
         "SUBTOTAL(109,[Amount])", "SUBTOTAL(109,[Amount ])", "[@Amount]+[@[Amount ]]", "SUM(Sales[Amount ])"},
        {"a column inserted before the table", [](auto, auto ws) { ws_insert_col(ws, 1, 1); }, 5, 3, 2,
         "SUBTOTAL(109,[Amount])", "SUBTOTAL(109,[Amount ])", "[@Amount]+[@[Amount ]]", "SUM(Sales[Amount ])"},
        {"the trailing-blank column renamed",
         [](auto, auto ws) { td_set_col_name(ws_get_tabledef_by_name(ws, "Sales"), 2, "Sum"); }, 5, 2, 1,
         "SUBTOTAL(109,[Amount])", "SUBTOTAL(109,[Sum])", "[@Amount]+[@[Sum]]", "SUM(Sales[Sum])"},
        {"the sheet renamed", [](auto book, auto) { wb_rename_sheet(book, 0, "Sold"); }, 5, 2, 1,
         "SUBTOTAL(109,[Amount])", "SUBTOTAL(109,[Amount ])", "[@Amount]+[@[Amount ]]", "SUM(Sales[Amount ])"},
    };
    for (const auto& c : cases) {
        sheet s;
        add_sales(s.ws);
        xq_worksheet* other = wb_add_worksheet(s.wb, "Other");
        // A2 lies in the table's first data row, so [@...] refers to row 2, and the two references
        // differ only by the trailing blank.
        ASSERT_EQ(ws_set_formula(s.ws, 2, 1, "[@Amount]+[@[Amount ]]"), 1) << last_message();
        ASSERT_EQ(ws_set_formula(other, 1, 1, "SUM(Sales[Amount ])"), 1) << last_message();

        // Deleting column C, for example, turns only the references to "Amount " into #REF!, and
        // those to Amount stay.
        c.edit(s.wb, s.ws);
        EXPECT_EQ(formula_at(s.ws, c.row, c.col), c.first) << c.what;
        EXPECT_EQ(formula_at(s.ws, c.row, c.col + 1), c.second) << c.what;
        EXPECT_EQ(formula_at(s.ws, 2, c.name_col), c.beside) << c.what;
        EXPECT_EQ(formula_at(other, 1, 1), c.other) << c.what;
    }
}

// lxw-table-totals.xlsx, written by libxlsxwriter 1.1.4: the same table Sales over A1:C5 on
// Sheet1, its totals row's formulas without the table's name, as that library writes them.
TEST(TableReferences, LibxlsxwriterTotalsRowIsSetAgainFollowsEditsAndIsSaved)
{
    xq_document* doc = doc_load(XQ_TEST_DATA_DIR "/lxw-table-totals.xlsx");
    ASSERT_NE(doc, nullptr) << last_message();
    xq_worksheet* ws = wb_get_sheet(doc_get_workbook(doc), 0);
    // The totals formulas as loaded must be accepted when set again, even without the table's
    // name.
    for (int col = 2; col <= 3; ++col) {
        const std::string read = formula_at(ws, 5, col);
        EXPECT_EQ(ws_set_formula(ws, 5, col, read.c_str()), 1) << read << ": " << last_message();
    }
    // Deleting column B moves the "Amount " totals formula into column 2, where it must keep its
    // reference.
    ASSERT_EQ(ws_delete_col(ws, 2, 2), 1) << last_message();
    EXPECT_EQ(formula_at(ws, 5, 2), "SUBTOTAL(109,[Amount ])");

    const scratch_file file("lxw-table-totals-edited.xlsx");
    ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
    doc_release(doc);
    xq_document* saved = doc_load(file.path().c_str());
    ASSERT_NE(saved, nullptr) << last_message();
    xq_worksheet* again = wb_get_sheet(doc_get_workbook(saved), 0);
    // After saving and loading again, the formula, the column names and the header text all hold
    // the trailing blank.
    EXPECT_EQ(formula_at(again, 5, 2), "SUBTOTAL(109,[Amount ])");
    xq_tabledef* td = ws_get_tabledef_by_name(again, "Sales");
    ASSERT_NE(td, nullptr) << last_message();
    EXPECT_EQ(column_names(td), (std::vector<std::string>{"Name", "Amount "}));
    EXPECT_EQ(text_at(again, 1, 2), "Amount ");
    doc_release(saved);
}

} // namespace
