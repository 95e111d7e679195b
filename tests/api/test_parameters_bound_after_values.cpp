#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api_support.h"
#include "saved_formulas.h"

// A LET name is bound from the argument after its value on, and a LAMBDA's parameters in its body
// only: a value names what the workbook calls so ("LET(Sales,SUM(Sales),Sales*2)" sums table
// Sales), which follows every edit and rename, while the uses where the name is bound stay. The
// truth values are no parameter names, and LET ends with its calculation.
namespace {

using api_test::document;
using api_test::formula_at;
using api_test::last_message;
using api_test::reloaded;

// The edits of the book, in the order of bound_case::after.
const struct {
    const char* what;
    std::function<bool(xq_workbook*)> change;
} edits[] = {
    {"a row inserted above the table", [](xq_workbook* wb) { return ws_insert_row(wb_get_sheet(wb, 0), 1, 1) == 1; }},
    {"a column inserted before the table",
     [](xq_workbook* wb) { return ws_insert_col(wb_get_sheet(wb, 0), 1, 1) == 1; }},
    {"the table's rows deleted", [](xq_workbook* wb) { return ws_delete_row(wb_get_sheet(wb, 0), 1, 4) == 1; }},
    {"the table's columns deleted", [](xq_workbook* wb) { return ws_delete_col(wb_get_sheet(wb, 0), 1, 2) == 1; }},
    {"the table renamed",
     [](xq_workbook* wb) {
         td_set_display_name(ws_get_tabledef(wb_get_sheet(wb, 0), 0), "Goods");
         return std::string(td_display_name(ws_get_tabledef(wb_get_sheet(wb, 0), 0))) == "Goods";
     }},
    {"the table's column renamed",
     [](xq_workbook* wb) { return td_set_col_name(ws_get_tabledef(wb_get_sheet(wb, 0), 0), 1, "Qty") == 1; }},
    {"the table deleted", [](xq_workbook* wb) { return ws_delete_tabledef(wb_get_sheet(wb, 0), "Sales") == 1; }},
    {"the table's sheet renamed",
     [](xq_workbook* wb) {
         wb_rename_sheet(wb, 0, "Data");
         return std::string(wb_sheet_name(wb, 0)) == "Data";
     }},
};
constexpr std::size_t table_deleted = 6;

// A text as set, and as each edit leaves it; null where the edit leaves it as set.
struct bound_case {
    const char* text;
    const char* after[std::size(edits)];
};

constexpr const char* same = nullptr;

const bound_case cases[] = {
    {"LET(Sales,SUM(Sales),Sales*2)",
     {same, same, "LET(Sales,SUM(#REF!),Sales*2)", "LET(Sales,SUM(#REF!),Sales*2)", "LET(Sales,SUM(Goods),Sales*2)",
      same, "LET(Sales,SUM(#REF!),Sales*2)", same}},
    {"LET(x,1,Sales,x+ROWS(Sales),Sales)",
     {same, same, "LET(x,1,Sales,x+ROWS(#REF!),Sales)", "LET(x,1,Sales,x+ROWS(#REF!),Sales)",
      "LET(x,1,Sales,x+ROWS(Goods),Sales)", same, "LET(x,1,Sales,x+ROWS(#REF!),Sales)", same}},
    {"LET(Sales,Sales[Amount]+Sheet1!B2,Sales)",
     {"LET(Sales,Sales[Amount]+Sheet1!B3,Sales)", "LET(Sales,Sales[Amount]+Sheet1!C2,Sales)",
      "LET(Sales,#REF!+#REF!,Sales)", "LET(Sales,#REF!+#REF!,Sales)", "LET(Sales,Goods[Amount]+Sheet1!B2,Sales)",
      "LET(Sales,Sales[Qty]+Sheet1!B2,Sales)", "LET(Sales,#REF!+Sheet1!B2,Sales)",
      "LET(Sales,Sales[Amount]+Data!B2,Sales)"}},
    // Bound once its value ends, the first Sales is the name in the second value.
    {"LET(Sales,ROWS(Sales),Sales,Sales+ROWS(Sales),Sales)",
     {same, same, "LET(Sales,ROWS(#REF!),Sales,Sales+ROWS(Sales),Sales)",
      "LET(Sales,ROWS(#REF!),Sales,Sales+ROWS(Sales),Sales)", "LET(Sales,ROWS(Goods),Sales,Sales+ROWS(Sales),Sales)",
      same, "LET(Sales,ROWS(#REF!),Sales,Sales+ROWS(Sales),Sales)", same}},
    {"LET(Sales,1,LET(Sales,Sales+1,Sales))", {same, same, same, same, same, same, same, same}},
    // The table's new name in a value of a parameter so called is the table's.
    {"LET(Goods,SUM(Sales),Goods)",
     {same, same, "LET(Goods,SUM(#REF!),Goods)", "LET(Goods,SUM(#REF!),Goods)", "LET(Goods,SUM(Goods),Goods)", same,
      "LET(Goods,SUM(#REF!),Goods)", same}},
    // Bound before the value, the parameter would take the new name: the table's data in full.
    {"LET(Goods,1,x,SUM(Sales),Goods+x)",
     {same, same, "LET(Goods,1,x,SUM(#REF!),Goods+x)", "LET(Goods,1,x,SUM(#REF!),Goods+x)",
      "LET(Goods,1,x,SUM(Goods[#Data]),Goods+x)", same, "LET(Goods,1,x,SUM(#REF!),Goods+x)", same}},
    // What a LAMBDA is called on lies outside its body.
    {"LAMBDA(Sales,Sales*2)(ROWS(Sales))",
     {same, same, "LAMBDA(Sales,Sales*2)(ROWS(#REF!))", "LAMBDA(Sales,Sales*2)(ROWS(#REF!))",
      "LAMBDA(Sales,Sales*2)(ROWS(Goods))", same, "LAMBDA(Sales,Sales*2)(ROWS(#REF!))", same}},
    {"LET(Sales,LAMBDA(n,n+ROWS(Sales)),Sales(1))",
     {same, same, "LET(Sales,LAMBDA(n,n+ROWS(#REF!)),Sales(1))", "LET(Sales,LAMBDA(n,n+ROWS(#REF!)),Sales(1))",
      "LET(Sales,LAMBDA(n,n+ROWS(Goods)),Sales(1))", same, "LET(Sales,LAMBDA(n,n+ROWS(#REF!)),Sales(1))", same}},
};

// The defined name Doubled holds the first case.
constexpr const char* doubled = "Doubled";

// Sheet1: table Sales over A1:B4 (Item, Amount); Sheet2 holds the cases in column A.
bool make_book(xq_workbook* wb)
{
    bool made = api_test::add_amounts_book(wb, "Sales");
    int row = 1;
    for (const bound_case& c : cases)
        made = made && ws_set_formula(wb_get_sheet(wb, 1), row++, 1, c.text);
    made = made && wb_set_defined_name(wb, doubled, cases[0].text, nullptr);
    if (!made)
        ADD_FAILURE() << last_message();
    return made;
}

std::vector<std::string> texts(xq_workbook* wb)
{
    std::vector<std::string> read;
    for (int row = 1; row <= static_cast<int>(std::size(cases)); ++row)
        read.push_back(formula_at(wb_get_sheet(wb, 1), row, 1));
    read.emplace_back(wb_get_defined_name_expr(wb, 0));
    return read;
}

// The texts after the edit of that index; none: as set.
std::vector<std::string> expected(std::optional<std::size_t> edit)
{
    std::vector<std::string> all;
    for (const bound_case& c : cases)
        all.emplace_back(edit && c.after[*edit] ? c.after[*edit] : c.text);
    all.push_back(all.front());
    return all;
}

TEST(ParametersBoundAfterValues, ValuesNameTheTableThroughEditsAndFiles)
{
    for (std::size_t edit = 0; edit < std::size(edits); ++edit) {
        SCOPED_TRACE(edits[edit].what);
        const document book(create_document());
        ASSERT_TRUE(make_book(book.wb()));
        const document loaded(reloaded(book.doc, "bound-first"));
        ASSERT_NE(loaded.doc, nullptr);
        EXPECT_EQ(texts(loaded.wb()), expected(std::nullopt));
        for (const document* doc : {&book, &loaded}) {
            xq::refuse("none");
            ASSERT_TRUE(edits[edit].change(doc->wb())) << last_message();
            EXPECT_EQ(last_message(), "none");
            EXPECT_EQ(texts(doc->wb()), expected(edit));
        }
        const document again(reloaded(book.doc, "bound-second"));
        ASSERT_NE(again.doc, nullptr);
        EXPECT_EQ(texts(again.wb()), expected(edit));
        // Each text read back is one the library takes while its table is there.
        for (int row = 1; edit != table_deleted && row <= static_cast<int>(std::size(cases)); ++row) {
            const std::string text = formula_at(again.sheet(1), row, 1);
            EXPECT_EQ(ws_set_formula(again.sheet(1), row, 1, text.c_str()), 1) << text << ": " << last_message();
        }
    }
}

// The parameters are written with the file format's prefix where they are bound, the table's
// name in a value without one.
TEST(ParametersBoundAfterValues, AreWrittenAsParametersWhereBound)
{
    const document book(create_document());
    ASSERT_TRUE(make_book(book.wb()));
    const api_test::scratch_file file("bound-written.xlsx");
    ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    const std::string sheet = api_test::entry_text(file.path(), "xl/worksheets/sheet2.xml");
    const char* written[] = {
        "_xlfn.LET(_xlpm.Sales,SUM(Sales),_xlpm.Sales*2)",
        "_xlfn.LET(_xlpm.x,1,_xlpm.Sales,_xlpm.x+ROWS(Sales),_xlpm.Sales)",
        "_xlfn.LET(_xlpm.Sales,Sales[Amount]+Sheet1!B2,_xlpm.Sales)",
        "_xlfn.LET(_xlpm.Sales,ROWS(Sales),_xlpm.Sales,_xlpm.Sales+ROWS(_xlpm.Sales),_xlpm.Sales)",
        "_xlfn.LET(_xlpm.Sales,1,_xlfn.LET(_xlpm.Sales,_xlpm.Sales+1,_xlpm.Sales))",
        "_xlfn.LET(_xlpm.Goods,SUM(Sales),_xlpm.Goods)",
        "_xlfn.LET(_xlpm.Goods,1,_xlpm.x,SUM(Sales),_xlpm.Goods+_xlpm.x)",
        "_xlfn.LAMBDA(_xlpm.Sales,_xlpm.Sales*2)(ROWS(Sales))",
        "_xlfn.LET(_xlpm.Sales,_xlfn.LAMBDA(_xlpm.n,_xlpm.n+ROWS(Sales)),_xlpm.Sales(1))",
    };
    int row = 1;
    for (const char* text : written)
        EXPECT_EQ(api_test::saved_formula(sheet, row++, 1), text);
    EXPECT_NE(api_test::entry_text(file.path(), "xl/workbook.xml")
                  .find(">_xlfn.LET(_xlpm.Sales,SUM(Sales),_xlpm.Sales*2)</definedName>"),
              std::string::npos);
}

// A name within its own value names what the workbook holds, and nothing where the workbook holds
// nothing so called; a truth value in a parameter's place is refused as other non-names are, and
// LET ends with its calculation.
TEST(ParametersBoundAfterValues, NamesInTheirOwnValuesAndTruthValuesAreRefused)
{
    const document book(create_document());
    ASSERT_TRUE(api_test::add_amounts_book(book.wb(), "Sales")) << last_message();
    ASSERT_EQ(wb_set_defined_name(book.wb(), "Rate", "0.5", nullptr), 1) << last_message();
    xq_worksheet* ws = book.sheet(1);
    const struct {
        const char* text;
        const char* message; // null: taken
    } cases[] = {
        {"LET(foo,SUM(foo),foo)", "Undefined name: foo"},
        {"LET(x,x+1,x)", "Undefined name: x"},
        {"_xlfn.LET(_xlpm.x,_xlpm.x+1,_xlpm.x)", "Undefined name: _xlpm.x"},
        {"LET(x,1,y,x+y,y)", "Undefined name: y"},
        {"LET(f,LAMBDA(n,f(n)),f(1))", "Undefined name: f"},
        {"LAMBDA(x,x)(x)", "Undefined name: x"},
        {"LAMBDA(x,y,x+y)(1,y)", "Undefined name: y"},
        {"LET(TRUE,1,2)", "A LET name cannot be TRUE or FALSE, which formulas read as the truth values: TRUE"},
        {"LET(FALSE,1,FALSE+1)", "A LET name cannot be TRUE or FALSE, which formulas read as the truth values: FALSE"},
        {"_xlfn.LET(_xlpm.FALSE,1,2)",
         "A LET name cannot be TRUE or FALSE, which formulas read as the truth values: FALSE"},
        {"LET(x,1,true,2,x)", "A LET name cannot be TRUE or FALSE, which formulas read as the truth values: true"},
        {"LAMBDA(true,1)(2)",
         "A LAMBDA parameter cannot be TRUE or FALSE, which formulas read as the truth values: true"},
        {"MAP(A1:A3,LAMBDA(x,False,x))",
         "A LAMBDA parameter cannot be TRUE or FALSE, which formulas read as the truth values: False"},
        {"LET(x,1,y,2)", "Error in parsing formula: LET(x,1,y,2)"},
        {"LET(x,1,y,2,z,3)", "Error in parsing formula: LET(x,1,y,2,z,3)"},
        {"SUM(LET(x,1,y,2),3)", "Error in parsing formula: SUM(LET(x,1,y,2),3)"},
        // A name of the workbook in its own value, an outer parameter, the truth values as values.
        {"LET(Sales,SUM(Sales),Sales*2)", nullptr},
        {"LET(Rate,Rate*2,Rate+1)", nullptr},
        {"LET(x,1,LET(x,x+1,x))", nullptr},
        {"LET(x,1,y,x+1,y)", nullptr},
        {"LET(f,LAMBDA(n,n*2),g,LAMBDA(n,f(n)+1),g(1))", nullptr},
        {"LET(x,TRUE,y,FALSE,IF(x,y,TRUE))", nullptr},
        {"LAMBDA(t,IF(t,TRUE,FALSE))(TRUE)", nullptr},
        {"LET(truth,1,truth)", nullptr},
        {"LET(a,1,b,2,c,3,a+b+c)", nullptr},
    };
    int named = 0;
    for (const auto& c : cases) {
        xq::refuse("none");
        EXPECT_EQ(ws_set_formula(ws, 1, 3, c.text), c.message ? 0 : 1) << c.text;
        EXPECT_EQ(last_message(), c.message ? c.message : "none") << c.text;
        const std::string name = "Named" + std::to_string(++named);
        EXPECT_EQ(wb_set_defined_name(book.wb(), name.c_str(), c.text, nullptr), c.message ? 0 : 1) << c.text;
        EXPECT_EQ(last_message(), c.message ? c.message : "none") << c.text;
    }
}

} // namespace
