#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "saved_formulas.h"

// A table named like a cell past the sheet ("AAAA1", "A1048577"), which the name rules allow as
// they allow a defined name so spelled: formulas call the table by it, as they call such a name.
namespace {

using api_test::document;
using api_test::entry_text;
using api_test::formula_at;
using api_test::last_message;
using api_test::name_taken;
using api_test::saved_formula;
using api_test::scratch_file;

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Sheet1: table `name` over A1:B4 (Item, Amount: 10, 20, 30); Sheet2. Sheet1!F1, Sheet2!A1 and
// Sheet2!A2 call the table, the second in lower case, and so does the defined name AllSales.
bool make_book(xq_document* doc, const std::string& name)
{
    xq_workbook* wb = doc_get_workbook(doc);
    const bool made = api_test::add_amounts_book(wb, name.c_str())
                      && ws_set_formula(wb_get_sheet(wb, 0), 1, 6, ("SUM(" + name + ")+B2").c_str())
                      && ws_set_formula(wb_get_sheet(wb, 1), 1, 1, ("SUM(" + lower(name) + ")*Sheet1!B3").c_str())
                      && ws_set_formula(wb_get_sheet(wb, 1), 2, 1, ("ROWS(" + name + ")+SUM(" + name + "[Amount])").c_str())
                      && wb_set_defined_name(wb, "AllSales", name.c_str(), nullptr);
    if (!made)
        ADD_FAILURE() << name << ": " << last_message();
    return made;
}

std::vector<std::string> read_formulas(const document& book, int row, int col)
{
    return {formula_at(book.sheet(0), row, col), formula_at(book.sheet(1), 1, 1), formula_at(book.sheet(1), 2, 1),
            wb_get_defined_name_expr(book.wb(), 0)};
}

std::vector<std::string> expected(const std::string& name, const char* own_cell, const char* other_cell)
{
    return {"SUM(" + name + ")+" + own_cell, "SUM(" + lower(name) + ")*Sheet1!" + other_cell,
            "ROWS(" + name + ")+SUM(" + name + "[Amount])", name};
}

// Past the last column, past the last row, and a row number no sheet has.
const char* const names_past_the_sheet[] = {"AAAA1", "ZZZZ99", "A1048577", "B99999999999"};

TEST(TableNamesLikeCells, AreCalledAloneAndFollowEdits)
{
    using edit = std::function<bool(const document&)>;
    const struct {
        const char* what;
        edit change;
        int row; // where Sheet1's formula stands after the edit
        int col;
        const char* own_cell; // what Sheet1!B2 and Sheet1!B3 have become
        const char* other_cell;
    } edits[] = {
        {"nothing", [](const document&) { return true; }, 1, 6, "B2", "B3"},
        {"a row inserted above", [](const document& b) { return ws_insert_row(b.sheet(0), 1, 1) == 1; }, 2, 6, "B3", "B4"},
        {"a column inserted left", [](const document& b) { return ws_insert_col(b.sheet(0), 1, 1) == 1; }, 1, 7, "C2", "C3"},
    };
    for (const char* name : names_past_the_sheet) {
        for (const auto& e : edits) {
            const document book(create_document());
            ASSERT_TRUE(make_book(book.doc, name));
            xq::refuse("none");
            ASSERT_TRUE(e.change(book)) << name << ", " << e.what << ": " << last_message();
            EXPECT_EQ(last_message(), "none") << name << ", " << e.what;
            EXPECT_EQ(read_formulas(book, e.row, e.col), expected(name, e.own_cell, e.other_cell)) << name << ", " << e.what;
        }
        // Renamed both ways, to and from a name past the sheet: the new name is written as given,
        // where the lower-case call stood too.
        const document book(create_document());
        ASSERT_TRUE(make_book(book.doc, name));
        xq_tabledef* td = ws_get_tabledef(book.sheet(0), 0);
        const auto called = [](const std::string& table) {
            return std::vector<std::string>{"SUM(" + table + ")+B2", "SUM(" + table + ")*Sheet1!B3",
                                            "ROWS(" + table + ")+SUM(" + table + "[Amount])", table};
        };
        td_set_display_name(td, "Goods");
        EXPECT_EQ(read_formulas(book, 1, 6), called("Goods")) << name;
        td_set_display_name(td, name);
        EXPECT_STREQ(td_display_name(td), name);
        EXPECT_EQ(read_formulas(book, 1, 6), called(name));
        for (int row = 1; row <= 2; ++row) {
            const std::string text = formula_at(book.sheet(1), row, 1);
            EXPECT_EQ(ws_set_formula(book.sheet(1), row, 1, text.c_str()), 1) << text << ": " << last_message();
        }
        // The formulas of another sheet lose the table with its sheet.
        wb_delete_sheet(book.wb(), 0);
        EXPECT_EQ(formula_at(book.sheet(0), 1, 1), "SUM(#REF!)*#REF!") << name;
        EXPECT_EQ(formula_at(book.sheet(0), 2, 1), "ROWS(#REF!)+SUM(#REF!)") << name;
        EXPECT_STREQ(wb_get_defined_name_expr(book.wb(), 0), "#REF!") << name;
    }
}

TEST(TableNamesLikeCells, AreSavedLoadedAndTakenAgain)
{
    for (const char* name : names_past_the_sheet) {
        const scratch_file file("table-like-cell.xlsx");
        {
            const document book(create_document());
            ASSERT_TRUE(make_book(book.doc, name));
            ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
        }
        EXPECT_EQ(saved_formula(entry_text(file.path(), "xl/worksheets/sheet1.xml"), 1, 6), "SUM(" + std::string(name) + ")+B2");
        const document loaded(doc_load(file.path().c_str()));
        ASSERT_NE(loaded.doc, nullptr) << last_message();
        const std::vector<std::string> read = read_formulas(loaded, 1, 6);
        EXPECT_EQ(read, expected(name, "B2", "B3")) << name;
        for (int row = 1; row <= 2; ++row)
            EXPECT_EQ(ws_set_formula(loaded.sheet(1), row, 1, read[static_cast<std::size_t>(row)].c_str()), 1)
                << read[static_cast<std::size_t>(row)] << ": " << last_message();
        EXPECT_EQ(ws_set_formula(loaded.sheet(0), 1, 6, read[0].c_str()), 1) << read[0] << ": " << last_message();
    }
}

// Whatever else may be so spelled: a defined name cannot be, a sheet may and is called with its
// "!", a LET or LAMBDA name so spelled is the call's own name, as it is beside a defined name of
// that spelling; a cell within the sheet is never a table's name. A rename of the table changes
// the calls of the table.
TEST(TableNamesLikeCells, StandBesideWhatCanShadowThem)
{
    const document book(create_document());
    ASSERT_TRUE(make_book(book.doc, "AAAA1"));
    xq_worksheet* sheet = wb_add_worksheet(book.wb(), "AAAA1");
    ASSERT_NE(sheet, nullptr) << last_message();
    ASSERT_EQ(ws_set_num(sheet, 2, 2, 7), 1);
    for (const char* local : {static_cast<const char*>(nullptr), "Sheet2"}) {
        EXPECT_EQ(wb_set_defined_name(book.wb(), "aaaa1", "Sheet1!$B$2", local), 0);
        EXPECT_EQ(last_message(), name_taken);
    }
    EXPECT_EQ(ws_add_tabledef(book.sheet(1), "XFE1", 5, 1, 6, 1), nullptr);
    EXPECT_EQ(last_message(), "A table name cannot be a cell reference such as A1 or R1C1.");
    // ZZZZ99 as a defined name: called as the table of that spelling is.
    ASSERT_EQ(wb_set_defined_name(book.wb(), "ZZZZ99", "Sheet1!$B$2:$B$4", nullptr), 1) << last_message();
    const struct {
        const char* text;
        const char* saved; // null: refused
        const char* renamed; // once the table is called Goods; null: not looked at
    } cases[] = {
        {"SUM(AAAA1!B2)+SUM(AAAA1)", "SUM(AAAA1!B2)+SUM(AAAA1)", "SUM(AAAA1!B2)+SUM(Goods)"},
        {"'AAAA1'!B2*ROWS(aaaa1)", "'AAAA1'!B2*ROWS(aaaa1)", "'AAAA1'!B2*ROWS(Goods)"},
        {"LET(x,AAAA1,SUM(x))", "_xlfn.LET(_xlpm.x,AAAA1,SUM(_xlpm.x))", "LET(x,Goods,SUM(x))"},
        {"LET(AAAA1,1,AAAA1+1)", "_xlfn.LET(_xlpm.AAAA1,1,_xlpm.AAAA1+1)", nullptr},
        {"LAMBDA(aaaa1,aaaa1+1)(2)", "_xlfn.LAMBDA(_xlpm.aaaa1,_xlpm.aaaa1+1)(2)", nullptr},
        {"LET(ZZZZ99,1,ZZZZ99+1)", "_xlfn.LET(_xlpm.ZZZZ99,1,_xlpm.ZZZZ99+1)", "LET(ZZZZ99,1,ZZZZ99+1)"},
        {"SUM(ZZZZ99)+SUM(AAAA1)", "SUM(ZZZZ99)+SUM(AAAA1)", "SUM(ZZZZ99)+SUM(Goods)"},
        {"SUM(AAA1)", "SUM(AAA1)", "SUM(AAA1)"},
        {"AAAA2", nullptr, nullptr},
    };
    int row = 10;
    for (const auto& c : cases) {
        EXPECT_EQ(ws_set_formula(book.sheet(1), row++, 1, c.text), c.saved ? 1 : 0) << c.text << ": " << last_message();
        if (!c.saved)
            EXPECT_EQ(last_message(), "Invalid reference: the formula refers past the sheet's last row or column: AAAA2");
    }
    const scratch_file file("table-like-cell-shadows.xlsx");
    ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    const std::string saved = entry_text(file.path(), "xl/worksheets/sheet2.xml");
    td_set_display_name(ws_get_tabledef(book.sheet(0), 0), "Goods");
    row = 10;
    for (const auto& c : cases) {
        if (c.saved)
            EXPECT_EQ(saved_formula(saved, row, 1), c.saved);
        if (c.renamed)
            EXPECT_EQ(formula_at(book.sheet(1), row, 1), c.renamed);
        ++row;
    }
}

} // namespace
