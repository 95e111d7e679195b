#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "feature_formulas.h"
#include "saved_formulas.h"
#include "support/sheet_model.h"

// A name that LET or LAMBDA declares is, within the call, that parameter: neither the table nor
// the defined name of that name. Edits that drop the table and renames of the table leave it and
// its uses alone, and a renamed table is never taken by a parameter of its new name.
namespace {

using api_test::document;
using api_test::formula_at;
using api_test::last_message;
using api_test::reloaded;

// A text set in Sheet2 or as a defined name, and what it reads once the table is gone (its
// rows, its columns or its sheet deleted) and once it is called Goods.
struct shadow_case {
    const char* text;
    const char* gone;
    const char* renamed;
};

constexpr shadow_case cell_cases[] = {
    {"LET(Sales,1,Sales+1)", "LET(Sales,1,Sales+1)", "LET(Sales,1,Sales+1)"},
    {"LAMBDA(sales,sales*2)(1)", "LAMBDA(sales,sales*2)(1)", "LAMBDA(sales,sales*2)(1)"},
    {"LET(Sales,1,Goods,2,Sales+Goods)", "LET(Sales,1,Goods,2,Sales+Goods)", "LET(Sales,1,Goods,2,Sales+Goods)"},
    // The parameter's scope ends with its call: the name after it is the table's.
    {"LET(Sales,1,Sales)+SUM(Sales)", "LET(Sales,1,Sales)+SUM(#REF!)", "LET(Sales,1,Sales)+SUM(Goods)"},
    {"LET(x,LAMBDA(Sales,Sales*2),x(ROWS(Sales)))", "LET(x,LAMBDA(Sales,Sales*2),x(ROWS(#REF!)))",
     "LET(x,LAMBDA(Sales,Sales*2),x(ROWS(Goods)))"},
    // A structured reference is the table's inside the scope too.
    {"LET(Sales,Sales[Amount],SUM(Sales))", "LET(Sales,#REF!,SUM(Sales))", "LET(Sales,Goods[Amount],SUM(Sales))"},
    {"LAMBDA(Sales,Sales+Sheet1!B2)(1)", "LAMBDA(Sales,Sales+#REF!)(1)", "LAMBDA(Sales,Sales+Sheet1!B2)(1)"},
    // A parameter named like the defined name that holds the table.
    {"LET(AllSales,1,AllSales)", "LET(AllSales,1,AllSales)", "LET(AllSales,1,AllSales)"},
    // The new name would be taken by the parameter Goods: the table's data is named in full.
    {"LET(Goods,1,Goods+SUM(Sales))", "LET(Goods,1,Goods+SUM(#REF!))", "LET(Goods,1,Goods+SUM(Goods[#Data]))"},
    {"LAMBDA(goods,goods+ROWS(Sales))(1)", "LAMBDA(goods,goods+ROWS(#REF!))(1)",
     "LAMBDA(goods,goods+ROWS(Goods[#Data]))(1)"},
    {"LET(Goods,LAMBDA(n,n*2),Goods(ROWS(Sales)))", "LET(Goods,LAMBDA(n,n*2),Goods(ROWS(#REF!)))",
     "LET(Goods,LAMBDA(n,n*2),Goods(ROWS(Goods[#Data])))"},
    // Declared after the reference, the parameter does not reach it.
    {"LET(a,ROWS(Sales),Goods,2,a+Goods)", "LET(a,ROWS(#REF!),Goods,2,a+Goods)", "LET(a,ROWS(Goods),Goods,2,a+Goods)"},
    // The parameter of the new name is bound after its value, where the table's new name alone is the table's.
    {"LET(Goods,SUM(Sales),Goods)", "LET(Goods,SUM(#REF!),Goods)", "LET(Goods,SUM(Goods),Goods)"},
};

constexpr std::pair<const char*, shadow_case> name_cases[] = {
    {"Twice", {"LAMBDA(Sales,Sales*2)", "LAMBDA(Sales,Sales*2)", "LAMBDA(Sales,Sales*2)"}},
    {"AddRows", {"LAMBDA(Goods,Goods+ROWS(Sales))", "LAMBDA(Goods,Goods+ROWS(#REF!))",
                 "LAMBDA(Goods,Goods+ROWS(Goods[#Data]))"}},
    {"AllSales", {"Sales", "#REF!", "Goods"}},
};

constexpr shadow_case validation_case = {"LET(Goods,1,Goods+ROWS(Sales))>0", "LET(Goods,1,Goods+ROWS(#REF!))>0",
                                         "LET(Goods,1,Goods+ROWS(Goods[#Data]))>0"};
constexpr shadow_case format_case = {"LET(sales,A1,sales>1)", "LET(sales,A1,sales>1)", "LET(sales,A1,sales>1)"};

// Sheet1: table Sales over A1:B4 (Item, Amount); Sheet2 holds the cell cases in column A, a
// validation on C1 and a conditional format on C2; the names of name_cases.
bool make_book(xq_document* doc)
{
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Sheet1");
    xq_worksheet* other = data ? wb_add_worksheet(wb, "Sheet2") : nullptr;
    bool made = other && ws_set_text(data, 1, 1, "Item") && ws_set_text(data, 1, 2, "Amount");
    for (int row = 2; made && row <= 4; ++row)
        made = ws_set_text(data, row, 1, "item") && ws_set_num(data, row, 2, row * 10);
    made = made && ws_add_tabledef(data, "Sales", 1, 1, 4, 2);
    int row = 1;
    for (const shadow_case& c : cell_cases)
        made = made && ws_set_formula(other, row++, 1, c.text);
    for (const auto& [name, c] : name_cases)
        made = made && wb_set_defined_name(wb, name, c.text, nullptr);
    if (!made) {
        ADD_FAILURE() << last_message();
        return false;
    }
    xq::worktable_t& table = worktable(other);
    api_test::add_validation(table, xq::range_t(1, 3, 1, 3), validation_case.text);
    api_test::add_conditional_format(table, xq::range_t(2, 3, 2, 3), format_case.text);
    return true;
}

using pick = const char* shadow_case::*;

// Every text of the book as it is now, and as the cases expect it; Sheet2 is the last sheet.
std::vector<std::string> texts(xq_workbook* wb)
{
    xq_worksheet* other = wb_get_sheet(wb, wb_sheet_count(wb) - 1);
    std::vector<std::string> read;
    for (int row = 1; row <= static_cast<int>(std::size(cell_cases)); ++row)
        read.push_back(formula_at(other, row, 1));
    for (int i = 0; i < wb_defined_name_num(wb); ++i)
        read.push_back(std::string(wb_get_defined_name(wb, i, nullptr)) + "=" + wb_get_defined_name_expr(wb, i));
    xq::worktable_t& table = worktable(other);
    read.push_back(table.data().validations->validations.at(0).formula1);
    read.push_back(table.data().conditional_formats.at(0).rules.at(0).formulas.at(0));
    return read;
}

std::vector<std::string> expected(pick which)
{
    std::vector<std::string> all;
    for (const shadow_case& c : cell_cases)
        all.emplace_back(c.*which);
    for (const auto& [name, c] : name_cases)
        all.push_back(std::string(name) + "=" + c.*which);
    all.emplace_back(validation_case.*which);
    all.emplace_back(format_case.*which);
    return all;
}

xq_tabledef* sales(xq_workbook* wb)
{
    return ws_get_tabledef_by_name(wb_get_sheet(wb, 0), "Sales");
}

TEST(ParametersNamedLikeTables, StayThroughEditsRenamesAndFiles)
{
    const struct {
        const char* what;
        std::function<bool(xq_workbook*)> change;
        pick after;
    } edits[] = {
        {"nothing", [](xq_workbook*) { return true; }, &shadow_case::text},
        {"the table's rows deleted", [](xq_workbook* wb) { return ws_delete_row(wb_get_sheet(wb, 0), 1, 4) == 1; },
         &shadow_case::gone},
        {"the table's columns deleted", [](xq_workbook* wb) { return ws_delete_col(wb_get_sheet(wb, 0), 1, 2) == 1; },
         &shadow_case::gone},
        {"the table's sheet deleted",
         [](xq_workbook* wb) {
             wb_delete_sheet(wb, 0);
             return wb_sheet_count(wb) == 1;
         },
         &shadow_case::gone},
        {"the table renamed",
         [](xq_workbook* wb) {
             td_set_display_name(sales(wb), "Goods");
             return std::string(td_display_name(ws_get_tabledef(wb_get_sheet(wb, 0), 0))) == "Goods";
         },
         &shadow_case::renamed},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        // Edited as set, and edited once saved and loaded again.
        const document book(create_document());
        ASSERT_TRUE(make_book(book.doc));
        const document loaded(reloaded(book.doc, "parameters-first"));
        ASSERT_NE(loaded.doc, nullptr);
        EXPECT_EQ(texts(loaded.wb()), expected(&shadow_case::text));
        for (const document* doc : {&book, &loaded}) {
            xq::refuse("none");
            ASSERT_TRUE(e.change(doc->wb())) << last_message();
            EXPECT_EQ(last_message(), "none");
            EXPECT_EQ(texts(doc->wb()), expected(e.after));
        }
        const document again(reloaded(book.doc, "parameters-second"));
        ASSERT_NE(again.doc, nullptr);
        EXPECT_EQ(texts(again.wb()), expected(e.after));
        // Each text read back is one the library takes.
        xq_worksheet* other = wb_get_sheet(again.wb(), wb_sheet_count(again.wb()) - 1);
        for (int row = 1; row <= static_cast<int>(std::size(cell_cases)); ++row) {
            const std::string text = formula_at(other, row, 1);
            EXPECT_EQ(ws_set_formula(other, row, 1, text.c_str()), 1) << text << ": " << last_message();
        }
    }
}

// The parameters are written with the file format's prefix, the table's name without one.
TEST(ParametersNamedLikeTables, AreWrittenAsParameters)
{
    const document book(create_document());
    ASSERT_TRUE(make_book(book.doc));
    td_set_display_name(sales(book.wb()), "Goods");
    const api_test::scratch_file file("parameters-written.xlsx");
    ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    const std::string sheet = api_test::entry_text(file.path(), "xl/worksheets/sheet2.xml");
    EXPECT_EQ(api_test::saved_formula(sheet, 4, 1), "_xlfn.LET(_xlpm.Sales,1,_xlpm.Sales)+SUM(Goods)");
    EXPECT_EQ(api_test::saved_formula(sheet, 9, 1), "_xlfn.LET(_xlpm.Goods,1,_xlpm.Goods+SUM(Goods[#Data]))");
    EXPECT_NE(api_test::entry_text(file.path(), "xl/workbook.xml")
                  .find(">_xlfn.LAMBDA(_xlpm.Goods,_xlpm.Goods+ROWS(Goods[#Data]))</definedName>"),
              std::string::npos);
}

// lxw-let-table.xlsx, written by libxlsxwriter 1.1.4: table Sales over Sheet1!A1:B4, Sheet2!A1:A4
// holding the first cell cases with the file format's prefixes, and the name Twice.
TEST(ParametersNamedLikeTables, OfALibxlsxwriterFileFollowEdits)
{
    const std::vector<std::string> read = {"LET(Sales,1,Sales+1)", "LAMBDA(sales,sales*2)(1)",
                                           "LET(Sales,1,Sales)+SUM(Sales)", "LET(Goods,1,Goods+SUM(Sales))",
                                           "Twice=LAMBDA(Sales,Sales*2)"};
    const struct {
        const char* what;
        std::function<void(xq_workbook*)> change;
        std::vector<std::string> after;
    } edits[] = {
        {"the table's sheet deleted", [](xq_workbook* wb) { wb_delete_sheet(wb, 0); },
         {"LET(Sales,1,Sales+1)", "LAMBDA(sales,sales*2)(1)", "LET(Sales,1,Sales)+SUM(#REF!)",
          "LET(Goods,1,Goods+SUM(#REF!))", "Twice=LAMBDA(Sales,Sales*2)"}},
        {"the table renamed", [](xq_workbook* wb) { td_set_display_name(sales(wb), "Goods"); },
         {"LET(Sales,1,Sales+1)", "LAMBDA(sales,sales*2)(1)", "LET(Sales,1,Sales)+SUM(Goods)",
          "LET(Goods,1,Goods+SUM(Goods[#Data]))", "Twice=LAMBDA(Sales,Sales*2)"}},
    };
    const auto texts_of = [](xq_workbook* wb) {
        std::vector<std::string> all;
        xq_worksheet* other = wb_get_sheet(wb, wb_sheet_count(wb) - 1);
        for (int row = 1; row <= 4; ++row)
            all.push_back(formula_at(other, row, 1));
        all.push_back(std::string(wb_get_defined_name(wb, 0, nullptr)) + "=" + wb_get_defined_name_expr(wb, 0));
        return all;
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        const document loaded(doc_load(XQ_TEST_DATA_DIR "/lxw-let-table.xlsx"));
        ASSERT_NE(loaded.doc, nullptr) << last_message();
        EXPECT_EQ(texts_of(loaded.wb()), read);
        xq::refuse("none");
        e.change(loaded.wb());
        EXPECT_EQ(last_message(), "none");
        EXPECT_EQ(texts_of(loaded.wb()), e.after);
        const document again(reloaded(loaded.doc, "parameters-lxw"));
        ASSERT_NE(again.doc, nullptr);
        EXPECT_EQ(texts_of(again.wb()), e.after);
    }
}

} // namespace
