#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "feature_formulas.h"
#include "saved_formulas.h"
#include "support/sheet_model.h"

// A table deleted by name, or with the cells of its whole range cleared, takes every reference
// calling it along: in cells of every sheet, defined names, validations and conditional formats
// each becomes #REF!, as when its rows go. Parameters of LET and LAMBDA named like it, other
// tables (one whose name starts with its name among them) and texts stay.
namespace {

using api_test::document;
using api_test::formula_at;
using api_test::last_message;

struct reference_case {
    const char* text;
    const char* gone;
};

// Sheet2!A1 down.
constexpr reference_case cell_cases[] = {
    {"SUM(T)", "SUM(#REF!)"},
    {"SUM(T[a])", "SUM(#REF!)"},
    {"ROWS(T[#All])", "ROWS(#REF!)"},
    {"sum(t[[#Headers],[b]])+1", "sum(#REF!)+1"},
    {"SUM(TT)+SUM(T[b])", "SUM(TT)+SUM(#REF!)"},
    {"SUM(U[d])*2", "SUM(U[d])*2"},
    {"\"T\"&A10", "\"T\"&A10"},
    {"LET(T,1,T+1)", "LET(T,1,T+1)"},
    {"LAMBDA(t,t*2)(1)", "LAMBDA(t,t*2)(1)"},
    {"LET(T,1,T)+SUM(T)", "LET(T,1,T)+SUM(#REF!)"},
    {"LET(x,T[a],SUM(x))", "LET(x,#REF!,SUM(x))"},
};

constexpr std::pair<const char*, reference_case> name_cases[] = {
    {"AllA", {"T[a]", "#REF!"}},
    {"Twice", {"LAMBDA(T,T*2)", "LAMBDA(T,T*2)"}},
    {"Others", {"U[d]", "U[d]"}},
};

constexpr reference_case validation_case = {"ROWS(T)>0", "ROWS(#REF!)>0"};
constexpr reference_case format_case = {"SUM(T[b])>C3", "SUM(#REF!)>C3"};
// Sheet1!H1, on the table's own sheet, and U's data cell E2, read inside U.
constexpr reference_case own_sheet_case = {"COUNT(T[b])", "COUNT(#REF!)"};
constexpr reference_case in_other_table_case = {"[@d]+ROWS(T)", "[@d]+ROWS(#REF!)"};

// Sheet1: table T over A1:B4 (a, b), table U over D1:E3 (c, d), table TT over A7:A8 (e); Sheet2
// holds the cell cases, a validation on C1 and a conditional format on C2; the names.
bool make_book(xq_document* doc)
{
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Sheet1");
    xq_worksheet* other = data ? wb_add_worksheet(wb, "Sheet2") : nullptr;
    bool made = other && ws_set_text(data, 1, 1, "a") && ws_set_text(data, 1, 2, "b") && ws_set_text(data, 1, 4, "c")
                && ws_set_text(data, 1, 5, "d") && ws_set_text(data, 7, 1, "e") && ws_set_num(data, 8, 1, 5);
    for (int row = 2; made && row <= 4; ++row)
        made = ws_set_num(data, row, 1, row) && ws_set_num(data, row, 2, row * 10) && ws_set_num(data, row, 4, row);
    made = made && ws_add_tabledef(data, "T", 1, 1, 4, 2) && ws_add_tabledef(data, "U", 1, 4, 3, 5)
           && ws_add_tabledef(data, "TT", 7, 1, 8, 1) && ws_set_formula(data, 1, 8, own_sheet_case.text)
           && ws_set_formula(data, 2, 5, in_other_table_case.text);
    int row = 1;
    for (const reference_case& c : cell_cases)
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

using pick = const char* reference_case::*;

std::vector<std::string> texts(xq_workbook* wb)
{
    xq_worksheet* data = wb_get_sheet(wb, 0);
    xq_worksheet* other = wb_get_sheet(wb, 1);
    std::vector<std::string> read;
    for (int row = 1; row <= static_cast<int>(std::size(cell_cases)); ++row)
        read.push_back(formula_at(other, row, 1));
    for (int i = 0; i < wb_defined_name_num(wb); ++i)
        read.push_back(std::string(wb_get_defined_name(wb, i, nullptr)) + "=" + wb_get_defined_name_expr(wb, i));
    xq::worktable_t& table = worktable(other);
    read.push_back(table.data().validations->validations.at(0).formula1);
    read.push_back(table.data().conditional_formats.at(0).rules.at(0).formulas.at(0));
    read.push_back(formula_at(data, 1, 8));
    read.push_back(formula_at(data, 2, 5));
    return read;
}

// A file saved says "[#This Row]" where the interface says "@".
std::vector<std::string> expected(pick which, bool saved)
{
    std::vector<std::string> all;
    for (const reference_case& c : cell_cases)
        all.emplace_back(c.*which);
    for (const auto& [name, c] : name_cases)
        all.push_back(std::string(name) + "=" + c.*which);
    all.emplace_back(validation_case.*which);
    all.emplace_back(format_case.*which);
    all.emplace_back(own_sheet_case.*which);
    std::string inside = in_other_table_case.*which;
    if (saved)
        inside.replace(0, 4, "[[#This Row],[d]]");
    all.push_back(inside);
    return all;
}

TEST(DeletedTableReferences, BecomeRefErrorsWhereverTheyStand)
{
    const struct {
        const char* what;
        std::function<bool(xq_workbook*)> change;
    } edits[] = {
        {"deleted by name", [](xq_workbook* wb) { return ws_delete_tabledef(wb_get_sheet(wb, 0), "T") == 1; }},
        {"its range cleared",
         [](xq_workbook* wb) {
             ws_clear_contents(wb_get_sheet(wb, 0), 1, 1, 4, 2);
             return true;
         }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        // Edited as made, and edited once saved and loaded again.
        const document book(create_document());
        ASSERT_TRUE(make_book(book.doc));
        const document loaded(api_test::reloaded(book.doc, "deleted-table-first"));
        ASSERT_NE(loaded.doc, nullptr) << last_message();
        EXPECT_EQ(texts(loaded.wb()), expected(&reference_case::text, true));
        for (const document* doc : {&book, &loaded}) {
            xq::refuse("none");
            ASSERT_TRUE(e.change(doc->wb())) << last_message();
            EXPECT_EQ(last_message(), "none");
            EXPECT_EQ(ws_get_tabledef_by_name(wb_get_sheet(doc->wb(), 0), "T"), nullptr);
            EXPECT_EQ(ws_tabledef_count(wb_get_sheet(doc->wb(), 0)), 2);
            EXPECT_EQ(texts(doc->wb()), expected(&reference_case::gone, doc == &loaded));
        }
        const document again(api_test::reloaded(book.doc, "deleted-table-second"));
        ASSERT_NE(again.doc, nullptr) << last_message();
        EXPECT_EQ(texts(again.wb()), expected(&reference_case::gone, true));
        // The saved file names no table it lacks.
        const api_test::scratch_file file("deleted-table-saved.xlsx");
        ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
        const std::string sheet = api_test::entry_text(file.path(), "xl/worksheets/sheet2.xml");
        EXPECT_EQ(sheet.find("T["), std::string::npos) << sheet;
        EXPECT_EQ(api_test::entry_text(file.path(), "xl/workbook.xml").find(">T[a]<"), std::string::npos);
    }
}

// Deleting a table whose name no formula calls leaves every text as it was, and a second
// deletion of the same name changes nothing.
TEST(DeletedTableReferences, OtherTablesKeepTheirReferences)
{
    const document book(create_document());
    ASSERT_TRUE(make_book(book.doc));
    xq_worksheet* data = wb_get_sheet(book.wb(), 0);
    ASSERT_EQ(ws_delete_tabledef(data, "TT"), 1) << last_message();
    std::vector<std::string> after = expected(&reference_case::text, false);
    after[4] = "SUM(#REF!)+SUM(T[b])";
    EXPECT_EQ(texts(book.wb()), after);
    ASSERT_EQ(ws_delete_tabledef(data, "TT"), 1) << last_message();
    EXPECT_EQ(texts(book.wb()), after);
}

} // namespace
