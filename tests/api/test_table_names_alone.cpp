/*
 * Checks that a table's name alone in a formula is accepted while the table exists, kept as
 * written through save and load, refused once the table is deleted, and rewritten when the table,
 * its sheet or its cells are edited. Each test builds its book with make_book or loads a file,
 * sets formulas and the defined name AllSales through the API, and compares the text read back by
 * formula_at and wb_get_defined_name_expr with expected strings. Saved files are checked by
 * reading the sheet XML with entry_text and saved_formula. Calling xq::refuse("none") before an
 * edit lets a test check that the edit left no new message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "saved_formulas.h"

// A table's name alone in a formula ("SUM(Sales)"), which stands for the table's data: taken
// while the table is there, following edits and renames as other references to it do.
namespace {

using api_test::document;
using api_test::entry_text;
using api_test::formula_at;
using api_test::last_message;
using api_test::saved_formula;
using api_test::scratch_file;

// Sheet1: table Sales over A1:B4 (Item, Amount: 10, 20, 30) and table Rate, a function's name,
// over D1:D3; Sheet2.
bool make_book(xq_document* doc)
{
    // The calls are chained with && so the first failure skips the rest, and ADD_FAILURE then
    // reports the message that failure left.
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Sheet1");
    bool made = data && wb_add_worksheet(wb, "Sheet2") && ws_set_text(data, 1, 1, "Item")
                && ws_set_text(data, 1, 2, "Amount") && ws_set_text(data, 1, 4, "Pct");
    // Row r gets Amount (r-1)*10 and Pct r*0.01, so B2:B4 hold 10, 20 and 30 and D2:D4 hold 0.02,
    // 0.03 and 0.04.
    for (int row = 2; made && row <= 4; ++row)
        made = ws_set_text(data, row, 1, ("item " + std::to_string(row)).c_str())
               && ws_set_num(data, row, 2, (row - 1) * 10) && ws_set_num(data, row, 4, row * 0.01);
    // Sales covers A1:B4, but Rate stops at row 3, so D4 lies outside Rate.
    made = made && ws_add_tabledef(data, "Sales", 1, 1, 4, 2) && ws_add_tabledef(data, "Rate", 1, 4, 3, 4);
    if (!made)
        ADD_FAILURE() << last_message();
    return made;
}

TEST(TableNamesAlone, AreTakenWhileTheTableIsThere)
{
    const struct {
        int sheet;
        int row;
        int col;
        const char* text;
        const char* refusal; // null: taken and kept as written
    } cases[] = {
        {0, 1, 6, "SUM(Sales)", nullptr},
        {0, 2, 6, "ROWS(Sales)+COLUMNS(sales)", nullptr},
        {0, 3, 6, "INDEX(Sales,1,2)", nullptr},
        {0, 4, 6, "SUM(Rate)+RATE(10,-1,5)", nullptr},
        {1, 1, 1, "SUM(Sales)*2", nullptr},
        {1, 2, 1, "Sales", nullptr},
        {1, 3, 1, "rate*2", nullptr},
        {1, 4, 1, "SUM(NoTable)", "Undefined name: NoTable"},
        {1, 4, 1, "SUM(SalesX)", "Undefined name: SalesX"},
    };
    // The file outlives the inner block, so the book is destroyed before the saved file is read
    // and loaded again.
    const scratch_file file("names-alone.xlsx");
    {
        const document book(create_document());
        ASSERT_TRUE(make_book(book.doc));
        for (const auto& c : cases) {
            xq_worksheet* ws = book.sheet(c.sheet);
            // Both refused cases target Sheet2!A4, which works because a refused formula leaves
            // the cell empty.
            EXPECT_EQ(ws_set_formula(ws, c.row, c.col, c.text), c.refusal ? 0 : 1) << c.text << ": " << last_message();
            if (c.refusal)
                EXPECT_EQ(last_message(), c.refusal) << c.text;
            else
                EXPECT_EQ(formula_at(ws, c.row, c.col), c.text);
        }
        // A defined name may hold the bare table name, and an unknown name is refused with the
        // same message a formula gets.
        EXPECT_EQ(wb_set_defined_name(book.wb(), "AllSales", "Sales", nullptr), 1) << last_message();
        EXPECT_EQ(wb_set_defined_name(book.wb(), "Nothing", "NoTable", nullptr), 0);
        EXPECT_EQ(last_message(), "Undefined name: NoTable");
        ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    }
    const std::string first = entry_text(file.path(), "xl/worksheets/sheet1.xml");
    const std::string second = entry_text(file.path(), "xl/worksheets/sheet2.xml");
    // The saved XML keeps the bare name and, for Rate, the function call of the same spelling,
    // with no rewriting.
    EXPECT_EQ(saved_formula(first, 1, 6), "SUM(Sales)");
    EXPECT_EQ(saved_formula(first, 4, 6), "SUM(Rate)+RATE(10,-1,5)");
    EXPECT_EQ(saved_formula(second, 2, 1), "Sales");
    EXPECT_NE(entry_text(file.path(), "xl/workbook.xml").find("<definedName name=\"AllSales\">Sales</definedName>"),
              std::string::npos);

    const document loaded(doc_load(file.path().c_str()));
    ASSERT_NE(loaded.doc, nullptr) << last_message();
    // Reading each formula back shows the load kept it, and setting it again shows the loaded
    // tables are known by name.
    for (const auto& c : cases) {
        if (c.refusal)
            continue;
        xq_worksheet* ws = loaded.sheet(c.sheet);
        EXPECT_EQ(formula_at(ws, c.row, c.col), c.text);
        EXPECT_EQ(ws_set_formula(ws, c.row, c.col, c.text), 1) << c.text << ": " << last_message();
    }
    // Once the table is deleted its name is refused as its structured references are, and
    // the formulas holding it name #REF! in its place.
    ASSERT_EQ(ws_delete_tabledef(loaded.sheet(0), "Sales"), 1) << last_message();
    // Both the bare name and a structured reference are refused, in a cell and in a defined name
    // alike.
    for (const char* text : {"SUM(Sales)", "Sales[Amount]"}) {
        EXPECT_EQ(ws_set_formula(loaded.sheet(1), 5, 1, text), 0) << text;
        EXPECT_EQ(last_message(), "Undefined name: Sales") << text;
        EXPECT_EQ(wb_set_defined_name(loaded.wb(), "Gone", text, nullptr), 0) << text;
        EXPECT_EQ(last_message(), "Undefined name: Sales") << text;
    }
    // Sheet2!A1 already held SUM(Sales)*2 before the deletion, so only its table reference became
    // #REF!.
    EXPECT_EQ(formula_at(loaded.sheet(1), 1, 1), "SUM(#REF!)*2");
}

TEST(TableNamesAlone, FollowEditsAndRenames)
{
    using edit = std::function<bool(xq_workbook*)>;
    const struct {
        const char* what;
        edit change;
        int row; // where Sheet1's formula stands after the edit
        int col;
        std::vector<std::string> after; // Sheet1!F1, Sheet2!A1, Sheet2!A2 and the name AllSales
    } cases[] = {
        {"nothing", [](xq_workbook*) { return true; }, 1, 6,
         {"SUM(Sales)+B2", "SUM(Sales)*Sheet1!B3", "ROWS(Sales)", "Sales"}},
        {"a row inserted above", [](xq_workbook* wb) { return ws_insert_row(wb_get_sheet(wb, 0), 1, 1) == 1; }, 2, 6,
         {"SUM(Sales)+B3", "SUM(Sales)*Sheet1!B4", "ROWS(Sales)", "Sales"}},
        {"the sheet renamed", [](xq_workbook* wb) {
             // Renaming the sheet changes Sheet1!B3 to Data!B3 but leaves the bare table name
             // untouched.
             wb_rename_sheet(wb, 0, "Data");
             return true;
         }, 1, 6,
         {"SUM(Sales)+B2", "SUM(Sales)*Data!B3", "ROWS(Sales)", "Sales"}},
        {"a column renamed",
         [](xq_workbook* wb) {
             // Renaming a column changes nothing, because a bare table name names no column.
             return td_set_col_name(ws_get_tabledef_by_name(wb_get_sheet(wb, 0), "Sales"), 1, "Total") == 1;
         },
         1, 6, {"SUM(Sales)+B2", "SUM(Sales)*Sheet1!B3", "ROWS(Sales)", "Sales"}},
        {"the table renamed",
         [](xq_workbook* wb) {
             td_set_display_name(ws_get_tabledef_by_name(wb_get_sheet(wb, 0), "Sales"), "Goods");
             return true;
         },
         1, 6, {"SUM(Goods)+B2", "SUM(Goods)*Sheet1!B3", "ROWS(Goods)", "Goods"}},
        {"the table's columns deleted", [](xq_workbook* wb) { return ws_delete_col(wb_get_sheet(wb, 0), 1, 2) == 1; },
         1, 4, {"SUM(#REF!)+#REF!", "SUM(#REF!)*#REF!", "ROWS(#REF!)", "#REF!"}},
    };
    // Each case builds a fresh book, so edits never stack on one another.
    for (const auto& c : cases) {
        const document book(create_document());
        ASSERT_TRUE(make_book(book.doc));
        ASSERT_TRUE(ws_set_formula(book.sheet(0), 1, 6, "SUM(Sales)+B2")
                    && ws_set_formula(book.sheet(1), 1, 1, "SUM(Sales)*Sheet1!B3")
                    && ws_set_formula(book.sheet(1), 2, 1, "ROWS(Sales)")
                    && wb_set_defined_name(book.wb(), "AllSales", "Sales", nullptr))
            << last_message();
        // Once this is set, any message the edit leaves would replace "none" and fail the check
        // below.
        xq::refuse("none");
        ASSERT_TRUE(c.change(book.wb())) << c.what << ": " << last_message();
        EXPECT_EQ(last_message(), "none") << c.what;
        // Index 0 is AllSales, the only defined name in the book.
        const std::vector<std::string> read = {formula_at(book.sheet(0), c.row, c.col), formula_at(book.sheet(1), 1, 1),
                                               formula_at(book.sheet(1), 2, 1), wb_get_defined_name_expr(book.wb(), 0)};
        EXPECT_EQ(read, c.after) << c.what;
    }
    // The formulas of another sheet lose the table with its sheet.
    const document book(create_document());
    ASSERT_TRUE(make_book(book.doc));
    ASSERT_EQ(ws_set_formula(book.sheet(1), 1, 1, "SUM(Sales)*2"), 1) << last_message();
    // After the first sheet is deleted, the former Sheet2 is sheet 0.
    wb_delete_sheet(book.wb(), 0);
    EXPECT_EQ(formula_at(book.sheet(0), 1, 1), "SUM(#REF!)*2");
}

// A file LibreOffice wrote from one naming table Sales alone (lo-bare-table-name.xlsx): its formulas
// are taken again, and follow a row inserted above the table and the table's new name.
TEST(TableNamesAlone, ThoseOfALibreOfficeFileFollowEdits)
{
    const scratch_file file("names-alone-lo.xlsx");
    {
        const document loaded(doc_load(XQ_TEST_DATA_DIR "/lo-bare-table-name.xlsx"));
        ASSERT_NE(loaded.doc, nullptr) << last_message();
        const struct {
            int sheet;
            int row;
            int col;
            const char* read;
            const char* edited; // a row inserted above, the table called Goods
        } cases[] = {
            {0, 1, 4, "SUM(Sales)", "SUM(Goods)"},
            {0, 2, 4, "SUM(Sales)+B2", "SUM(Goods)+B3"},
            {0, 3, 4, "SUM(Sales[Amount])", "SUM(Goods[Amount])"},
            {1, 1, 1, "SUM(Sales)*2", "SUM(Goods)*2"},
            {1, 2, 1, "SUM(Sales)+Sheet1!B2", "SUM(Goods)+Sheet1!B3"},
            {1, 3, 1, "SUM(AllSales)", "SUM(AllSales)"},
        };
        // Each formula written by the other program must read back in the same form this library
        // writes.
        for (const auto& c : cases)
            EXPECT_EQ(formula_at(loaded.sheet(c.sheet), c.row, c.col), c.read);
        EXPECT_STREQ(wb_get_defined_name_expr(loaded.wb(), 0), "Sales");
        xq::refuse("none");
        ASSERT_EQ(ws_insert_row(loaded.sheet(0), 1, 1), 1) << last_message();
        // The table at index 0 is the loaded file's Sales; the rename follows the row insertion,
        // so both edits apply together.
        td_set_display_name(ws_get_tabledef(loaded.sheet(0), 0), "Goods");
        EXPECT_EQ(last_message(), "none");
        for (const auto& c : cases) {
            xq_worksheet* ws = loaded.sheet(c.sheet);
            // The row is inserted only on the first sheet, so only its formulas move down, for
            // example D2 to D3; Sheet2's formulas stay put but their Sheet1!B2 becomes B3.
            const int row = c.sheet == 0 ? c.row + 1 : c.row;
            EXPECT_EQ(formula_at(ws, row, c.col), c.edited);
            EXPECT_EQ(ws_set_formula(ws, row, c.col, c.edited), 1) << c.edited << ": " << last_message();
        }
        // The defined name follows the rename even though SUM(AllSales) itself is unchanged.
        EXPECT_STREQ(wb_get_defined_name_expr(loaded.wb(), 0), "Goods");
        ASSERT_EQ(doc_save(loaded.doc, file.path().c_str()), 1) << last_message();
    }
    // The formula first read at Sheet1!D2 is saved at D3 after the insertion.
    EXPECT_EQ(saved_formula(entry_text(file.path(), "xl/worksheets/sheet1.xml"), 3, 4), "SUM(Goods)+B3");
    EXPECT_EQ(saved_formula(entry_text(file.path(), "xl/worksheets/sheet2.xml"), 2, 1), "SUM(Goods)+Sheet1!B3");
}

} // namespace
