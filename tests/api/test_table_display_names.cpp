/*
 * Tests renaming a table's display name. Every formula that calls the table must take the new
 * name: in cells on both sheets, in defined names, a validation, a conditional format and the
 * table's column formulas. Text in string literals, unqualified references and the table SalesTax
 * stay as they were. make_sales_book builds the book, places reads each spot's current text, and
 * called derives any new name's expected text from the Goods map. Refused names must change
 * nothing, and renamed texts are checked through save, load, a row insert and a sheet deletion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api_support.h"
#include "feature_formulas.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "saved_formulas.h"
#include "support/sheet_model.h"

// A table's display name, by which formulas call it: renamed in every formula that does, and
// standing alone for the table's data ("SUM(Sales)").
namespace {

using api_test::document;
using api_test::entry_text;
using api_test::formula_at;
using api_test::last_message;
using api_test::name_taken;
using api_test::saved_formula;
using api_test::scratch_file;

// Where a formula is set: sheet index, one-based row and column, and the text typed there.
struct placed_formula {
    int sheet;
    int row;
    int col;
    const char* text;
};

// The cell formulas of the sales book: Sales called in every form, with its name in another
// case, alone, in a text, and beside SalesTax, whose name starts with it.
constexpr placed_formula cell_formulas[] = {
    {0, 2, 3, "[@Amount]*2"},
    {0, 3, 3, "Sales[@Amount]*2"},
    {0, 4, 3, "Sales[[#This Row],[Amount]]*2"},
    {0, 1, 5, "SUM(Sales[Amount])"},
    {0, 2, 5, "SUM(sales[Amount])+A2"},
    {0, 3, 5, "COUNTA(Sales[#Totals])"},
    {0, 4, 5, "SUM(Sales)"},
    {0, 5, 5, "ROWS(Sales)&\"Sales[Amount]\""},
    {0, 6, 5, "SUM(SalesTax[Rate])+SUM(SalesTax)"},
    {0, 7, 5, "Sales[[#Totals],[Amount]]"},
    {1, 1, 1, "COUNTA(Sales[[#All],[Item]:[Amount]])"},
    {1, 2, 1, "SUM(Sales)*2"},
    {1, 3, 1, "Sheet1!A2&Sales[[#Headers],[Item]]"},
    {0, 3, 4, "COUNTA(Sales[@])"},
};

// A place a formula stands, named by the text first set there or by what it is.
struct place {
    // Label keying called_goods and the moved map below.
    std::string what;
    // Reads the current text on each call.
    std::function<std::string()> text;
};

// Sheet1: table Sales over A1:C5 (Item, Amount, Net, a totals row) and table SalesTax over H1:I3;
// Sheet2. Sales is called from the cells above, from the defined names Amounts and AllSales, a
// validation, a conditional format and its own column formulas.
bool make_sales_book(xq_document* doc)
{
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Sheet1");
    // Sheet2 holds formulas that call Sales from another sheet.
    const bool sheets = data && wb_add_worksheet(wb, "Sheet2");
    const char* headers[] = {"Item", "Amount", "Net", "", "", "", "Code", "Rate"};
    bool made = sheets;
    // Empty headers leave D1:F1 unset; each step runs only while every earlier one succeeded.
    for (int col = 1; made && col <= 8; ++col)
        made = !*headers[col - 1] || ws_set_text(data, 1, col, headers[col - 1]);
    // Row 3, for example, gets "item 3", 30 in B3, 3 in H3 and 1.5 in I3.
    for (int row = 2; made && row <= 4; ++row)
        made = ws_set_text(data, row, 1, ("item " + std::to_string(row)).c_str()) && ws_set_num(data, row, 2, row * 10)
               && ws_set_num(data, row, 8, row) && ws_set_num(data, row, 9, row * 0.5);
    // Sales takes A1:C4 and SalesTax H1:I3, both before any formula is set, since a formula naming
    // a table no table answers to is refused.
    xq_tabledef* sales = made ? ws_add_tabledef(data, "Sales", 1, 1, 4, 3) : nullptr;
    made = sales && ws_add_tabledef(data, "SalesTax", 1, 8, 3, 9);
    if (made)
        td_set_display_total(sales, 1);
    for (const placed_formula& f : cell_formulas)
        made = made && ws_set_formula(wb_get_sheet(wb, f.sheet), f.row, f.col, f.text);
    made = made && wb_set_defined_name(wb, "Amounts", "Sales[Amount]", nullptr)
           && wb_set_defined_name(wb, "AllSales", "Sales", nullptr);
    if (!made) {
        ADD_FAILURE() << last_message();
        return false;
    }
    // The validation on E10, the conditional format on E11 and the column formulas go through the
    // internal worktable. Amount (index 1) gets only a totals formula; Net (index 2) gets both.
    xq::worktable_t& table = worktable(data);
    api_test::add_validation(table, xq::range_t(10, 5, 10, 5), "COUNT(Sales[Amount])>0");
    api_test::add_conditional_format(table, xq::range_t(11, 5, 11, 5), "E11>SUM(Sales)");
    api_test::set_column_formulas(table, "Sales",
                                  {{1, "", "SUBTOTAL(109,[Amount])"},
                                   {2, "Sales[[#This Row],[Amount]]*2", "SUBTOTAL(109,Sales[Net])"}});
    return true;
}

// Every place of the sales book, read from the document whatever the table is called now; the
// cells of Sheet1 `lower` rows lower than they were set.
std::vector<place> places(xq_document* doc, int lower = 0)
{
    xq_workbook* wb = doc_get_workbook(doc);
    std::vector<place> all;
    for (const placed_formula& f : cell_formulas) {
        // Only Sheet1's cells move with a row inserted there.
        const int row = f.sheet == 0 ? f.row + lower : f.row;
        all.push_back({f.text, [ws = wb_get_sheet(wb, f.sheet), row, f] { return formula_at(ws, row, f.col); }});
    }
    // Defined names are looked up by name and read "(none)" when none matches.
    for (const char* name : {"Amounts", "AllSales"})
        all.push_back({name, [wb, name]() -> std::string {
                           for (int i = 0; i < wb_defined_name_num(wb); ++i)
                               if (std::string(wb_get_defined_name(wb, i, nullptr)) == name)
                                   return wb_get_defined_name_expr(wb, i);
                           return "(none)";
                       }});
    xq::worktable_t* table = &worktable(wb_get_sheet(wb, 0));
    all.push_back({"validation", [table] { return table->data().validations->validations.at(0).formula1; }});
    all.push_back({"conditional format",
                   [table] { return table->data().conditional_formats.at(0).rules.at(0).formulas.at(0); }});
    // The table is found by having three columns. Sales has three and SalesTax two, so the reader
    // works whatever Sales is now called.
    const auto column = [table](std::size_t index, bool totals) {
        return [table, index, totals] {
            for (const auto& [key, def] : table->get_tabledef_manager().tabledef())
                if (def->get_column_num() == 3) {
                    const xq::mta::tabledef_column_t read = def->get_column(index);
                    return totals ? read.totals_formula : read.calculated_formula;
                }
            return std::string("(no table)");
        };
    };
    all.push_back({"Amount totals", column(1, true)});
    all.push_back({"Net calculated", column(2, false)});
    all.push_back({"Net totals", column(2, true)});
    return all;
}

// What each place holds once Sales is called Goods; every other place keeps its text.
const std::map<std::string, std::string> called_goods = {
    {"Sales[@Amount]*2", "Goods[@Amount]*2"},
    {"Sales[[#This Row],[Amount]]*2", "Goods[[#This Row],[Amount]]*2"},
    {"SUM(Sales[Amount])", "SUM(Goods[Amount])"},
    {"SUM(sales[Amount])+A2", "SUM(Goods[Amount])+A2"},
    {"COUNTA(Sales[#Totals])", "COUNTA(Goods[#Totals])"},
    {"SUM(Sales)", "SUM(Goods)"},
    {"ROWS(Sales)&\"Sales[Amount]\"", "ROWS(Goods)&\"Sales[Amount]\""},
    {"Sales[[#Totals],[Amount]]", "Goods[[#Totals],[Amount]]"},
    {"COUNTA(Sales[[#All],[Item]:[Amount]])", "COUNTA(Goods[[#All],[Item]:[Amount]])"},
    {"SUM(Sales)*2", "SUM(Goods)*2"},
    {"Sheet1!A2&Sales[[#Headers],[Item]]", "Sheet1!A2&Goods[[#Headers],[Item]]"},
    {"COUNTA(Sales[@])", "COUNTA(Goods[@])"},
    {"Amounts", "Goods[Amount]"},
    {"AllSales", "Goods"},
    {"validation", "COUNT(Goods[Amount])>0"},
    {"conditional format", "E11>SUM(Goods)"},
    {"Net calculated", "Goods[[#This Row],[Amount]]*2"},
    {"Net totals", "SUBTOTAL(109,Goods[Net])"},
};

// The text a place holds once Sales is called `name`.
std::string called(const place& p, const std::string& before, const std::string& name)
{
    // Places missing from called_goods, such as [@Amount]*2, SalesTax's formulas and the Amount
    // totals, keep their text.
    const auto changed = called_goods.find(p.what);
    if (changed == called_goods.end())
        return before;
    std::string text = changed->second;
    // Replaces every Goods with the name. The next search starts after the inserted name, so a
    // name containing Goods is not found again. For Net_Sales, "SUM(Goods)*2" becomes
    // "SUM(Net_Sales)*2".
    for (std::size_t at = text.find("Goods"); at != std::string::npos; at = text.find("Goods", at + name.size()))
        text.replace(at, 5, name);
    return text;
}

std::vector<std::string> texts(const std::vector<place>& all)
{
    std::vector<std::string> read;
    // Reads every place once, in order.
    for (const place& p : all)
        read.push_back(p.text());
    return read;
}

TEST(DisplayNameRenames, EveryFormulaCallingTheTableFollows)
{
    const struct {
        const char* given;
        // The display name after the rename; the space in Net Sales becomes an underscore.
        const char* stored;
        bool other_name; // not Sales in another letter case
    } cases[] = {{"Goods", "Goods", true}, {"SALES", "SALES", false}, {"Net Sales", "Net_Sales", true}};
    for (const auto& c : cases) {
        const document book(create_document());
        ASSERT_TRUE(make_sales_book(book.doc)) << c.given;
        const std::vector<place> all = places(book.doc);
        const std::vector<std::string> before = texts(all);
        xq_tabledef* td = ws_get_tabledef_by_name(book.sheet(0), "Sales");
        // Puts "none" on the last-message channel; it must still be there after an accepted
        // rename.
        xq::refuse("none");
        td_set_display_name(td, c.given);
        EXPECT_EQ(last_message(), "none") << c.given;
        EXPECT_STREQ(td_display_name(td), c.stored);
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i].text(), called(all[i], before[i], c.stored)) << c.given << ", " << all[i].what;
        // The texts are the workbook's own again: each is taken when set anew.
        for (const placed_formula& f : cell_formulas) {
            const std::string text = formula_at(book.sheet(f.sheet), f.row, f.col);
            EXPECT_EQ(ws_set_formula(book.sheet(f.sheet), f.row, f.col, text.c_str()), 1)
                << text << ": " << last_message();
        }
        // After the case-only rename to SALES, Sales still calls the table; after any other, Sales
        // is undefined.
        EXPECT_EQ(ws_set_formula(book.sheet(1), 9, 1, "SUM(Sales[Amount])"), c.other_name ? 0 : 1) << c.given;
        if (c.other_name)
            EXPECT_EQ(last_message(), "Undefined name: Sales");
    }
}

TEST(DisplayNameRenames, ARefusedNameChangesNothing)
{
    const struct {
        const char* given;
        // amounts is taken by the defined name Amounts despite the letter case, and a null name
        // counts as empty.
        const char* message;
    } cases[] = {
        {"SalesTax", name_taken},
        {"amounts", name_taken},
        {"B2", "A table name cannot be a cell reference such as A1 or R1C1."},
        {"TRUE", "A table name cannot be TRUE or FALSE, which formulas read as the truth values."},
        {nullptr, "Display name cannot be empty."},
    };
    // One book serves every case, since each refusal must leave it as built.
    const document book(create_document());
    ASSERT_TRUE(make_sales_book(book.doc));
    const std::vector<place> all = places(book.doc);
    const std::vector<std::string> before = texts(all);
    xq_tabledef* td = ws_get_tabledef_by_name(book.sheet(0), "Sales");
    for (const auto& c : cases) {
        td_set_display_name(td, c.given);
        EXPECT_EQ(last_message(), c.message) << (c.given ? c.given : "NULL");
        EXPECT_STREQ(td_display_name(td), "Sales");
        // Every place keeps the text it had before any refusal.
        EXPECT_EQ(texts(all), before) << (c.given ? c.given : "NULL");
    }
}

// Renamed, saved and loaded, a row inserted above the tables, renamed again and the table's
// sheet deleted: every text calls the table as it is called at the time.
TEST(DisplayNameRenames, RenamedTextsAreSavedLoadedAndEdited)
{
    const scratch_file file("display-name.xlsx");
    std::vector<std::string> original;
    std::vector<std::string> renamed;
    {
        const document book(create_document());
        ASSERT_TRUE(make_sales_book(book.doc));
        // Read before the rename; called later turns these into the expected Stock texts.
        original = texts(places(book.doc));
        td_set_display_name(ws_get_tabledef_by_name(book.sheet(0), "Sales"), "Goods");
        renamed = texts(places(book.doc));
        ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    }
    const std::string first = entry_text(file.path(), "xl/worksheets/sheet1.xml");
    const std::string second = entry_text(file.path(), "xl/worksheets/sheet2.xml");
    // The table part must hold the display name and both column formulas under Goods.
    const std::string table = entry_text(file.path(), "xl/tables/table1.xml");
    const std::string workbook = entry_text(file.path(), "xl/workbook.xml");
    const struct {
        const std::string& xml;
        const char* holds;
    } saved[] = {
        {table, "displayName=\"Goods\""},
        {table, "<calculatedColumnFormula>Goods[[#This Row],[Amount]]*2</calculatedColumnFormula>"},
        {table, "<totalsRowFormula>SUBTOTAL(109,Goods[Net])</totalsRowFormula>"},
        {workbook, "<definedName name=\"AllSales\">Goods</definedName>"},
        {workbook, "<definedName name=\"Amounts\">Goods[Amount]</definedName>"},
    };
    for (const auto& s : saved)
        EXPECT_NE(s.xml.find(s.holds), std::string::npos) << s.holds;
    EXPECT_EQ(saved_formula(first, 3, 3), "Goods[[#This Row],[Amount]]*2");
    EXPECT_EQ(saved_formula(first, 2, 5), "SUM(Goods[Amount])+A2");
    EXPECT_EQ(saved_formula(first, 4, 5), "SUM(Goods)");
    // COUNTA(Sales[@]) is saved with [#This Row] in place of @.
    EXPECT_EQ(saved_formula(first, 3, 4), "COUNTA(Goods[#This Row])");
    EXPECT_EQ(saved_formula(second, 2, 1), "SUM(Goods)*2");
    EXPECT_EQ(saved_formula(second, 3, 1), "Sheet1!A2&Goods[[#Headers],[Item]]");

    const document loaded(doc_load(file.path().c_str()));
    ASSERT_NE(loaded.doc, nullptr) << last_message();
    // This-row references as the file holds them.
    renamed[0] = "[[#This Row],[Amount]]*2";
    renamed[1] = "Goods[[#This Row],[Amount]]*2";
    renamed[13] = "COUNTA(Goods[#This Row])";
    EXPECT_EQ(texts(places(loaded.doc)), renamed);
    xq::refuse("none");
    // Neither the row insert nor the rename to Stock may report anything.
    ASSERT_EQ(ws_insert_row(loaded.sheet(0), 1, 1), 1) << last_message();
    td_set_display_name(ws_get_tabledef_by_name(loaded.sheet(0), "Goods"), "Stock");
    EXPECT_EQ(last_message(), "none");
    // Called Stock, and the references to moved cells one row lower.
    const std::map<std::string, std::string> moved = {
        {"[@Amount]*2", "[[#This Row],[Amount]]*2"},
        {"Sales[@Amount]*2", "Stock[[#This Row],[Amount]]*2"},
        {"SUM(sales[Amount])+A2", "SUM(Stock[Amount])+A3"},
        {"Sheet1!A2&Sales[[#Headers],[Item]]", "Sheet1!A3&Stock[[#Headers],[Item]]"},
        {"conditional format", "E12>SUM(Stock)"},
        {"COUNTA(Sales[@])", "COUNTA(Stock[#This Row])"},
    };
    // Sheet1's cells are read one row lower. Each place must hold its moved text, or else its
    // original text turned to Stock by called.
    const std::vector<place> all = places(loaded.doc, 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto found = moved.find(all[i].what);
        EXPECT_EQ(all[i].text(), found == moved.end() ? called(all[i], original[i], "Stock") : found->second)
            << all[i].what;
    }
    // Every moved text is accepted when set again.
    for (const placed_formula& f : cell_formulas) {
        xq_worksheet* ws = loaded.sheet(f.sheet);
        const int row = f.sheet == 0 ? f.row + 1 : f.row;
        const std::string text = formula_at(ws, row, f.col);
        EXPECT_EQ(ws_set_formula(ws, row, f.col, text.c_str()), 1) << text << ": " << last_message();
    }
    // References to the tables of a deleted sheet go.
    wb_delete_sheet(loaded.wb(), 0);
    // Sheet2 is now sheet 0; its Sales references and its Sheet1!A3 reference have become #REF!.
    EXPECT_EQ(formula_at(loaded.sheet(0), 1, 1), "COUNTA(#REF!)");
    EXPECT_EQ(formula_at(loaded.sheet(0), 2, 1), "SUM(#REF!)*2");
    EXPECT_EQ(formula_at(loaded.sheet(0), 3, 1), "#REF!&#REF!");
}

} // namespace
