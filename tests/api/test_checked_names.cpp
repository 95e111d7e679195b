#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "common/zip_test_support.h"
#include "xqsheet/core/components/include/worktable.h"

// Names set through the interface that other programs would refuse, take for another name or
// read differently are refused here, with the reason as the last message, and change nothing.
namespace {

using api_test::last_message;

// A new document with the sheets "Sheet1" and "It's", released at the end of the test.
class CheckedNames : public ::testing::Test {
protected:
    void TearDown() override { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Sheet1");
    xq_worksheet* quoted = wb_add_worksheet(wb, "It's");
};

struct name_case {
    std::string name;
    const char* message; // null: accepted
};

std::string repeated(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

constexpr const char* sheet_characters = "A sheet name cannot contain any of [ ] : * ? / \\.";
constexpr const char* sheet_apostrophe = "A sheet name cannot start or end with an apostrophe.";
constexpr const char* sheet_length = "Worksheet name cannot contain more than 31 characters.";

const name_case sheet_names[] = {
    {"a[b", sheet_characters}, {"a]b", sheet_characters}, {"a:b", sheet_characters}, {"a*b", sheet_characters},
    {"a?b", sheet_characters}, {"a/b", sheet_characters}, {"a\\b", sheet_characters},
    {"'lead", sheet_apostrophe}, {"trail'", sheet_apostrophe},
    {"sheet1", "Duplicate sheet name."}, {"IT'S", "Duplicate sheet name."},
    // 31 UTF-16 units: two-byte letters count one each, a character beyond the BMP two.
    {repeated("\xC3\xA9", 31), nullptr}, {repeated("\xC3\xA9", 32), sheet_length},
    {repeated("\xF0\x9F\x98\x80", 15) + "a", nullptr}, {repeated("\xF0\x9F\x98\x80", 16), sheet_length},
    {"mid'dle", nullptr}, {"Tab\there", nullptr}, {"a!b & c", nullptr},
};

TEST_F(CheckedNames, SheetNamesAddedAndRenamed)
{
    for (const name_case& c : sheet_names) {
        xq_worksheet* added = wb_add_worksheet(wb, c.name.c_str());
        if (c.message) {
            EXPECT_EQ(added, nullptr) << c.name;
            EXPECT_EQ(last_message(), c.message) << c.name;
            continue;
        }
        ASSERT_NE(added, nullptr) << c.name << ": " << last_message();
        wb_delete_sheet(wb, wb_sheet_count(wb) - 1);
    }
    EXPECT_EQ(wb_sheet_count(wb), 2);

    // Renamed: a third sheet, so that both duplicates name another sheet.
    ASSERT_NE(wb_add_worksheet(wb, "Third"), nullptr);
    for (const name_case& c : sheet_names) {
        xq::refuse("before");
        wb_rename_sheet(wb, 2, c.name.c_str());
        const std::string now = wb_sheet_name(wb, 2);
        if (c.message) {
            EXPECT_EQ(now, "Third") << c.name;
            EXPECT_EQ(last_message(), c.message == std::string("Duplicate sheet name.") ? "Duplicate new sheet name." : c.message)
                << c.name;
            continue;
        }
        EXPECT_EQ(now, c.name);
        wb_rename_sheet(wb, 2, "Third");
    }
    // A sheet may take its own name in another case.
    wb_rename_sheet(wb, 0, "SHEET1");
    EXPECT_STREQ(wb_sheet_name(wb, 0), "SHEET1");
}

TEST_F(CheckedNames, AutomaticNamesStepOverNamesInAnotherCase)
{
    ASSERT_NE(wb_add_worksheet(wb, "sheet3"), nullptr);
    xq_worksheet* automatic = wb_add_worksheet(wb, nullptr);
    ASSERT_NE(automatic, nullptr) << last_message();
    EXPECT_STREQ(wb_sheet_name(wb, 3), "Sheet4");
}

constexpr const char* name_form =
    "A defined name must start with a letter, '_' or '\\' and hold only letters, digits, '_' and '.'.";
constexpr const char* name_cell = "A defined name cannot be a cell reference such as A1 or R1C1.";
constexpr const char* name_truth = "A defined name cannot be TRUE or FALSE, which formulas read as the truth values.";

TEST_F(CheckedNames, DefinedNamesFollowTheNameRules)
{
    const name_case names[] = {
        {"A1", name_cell}, {"xfd1048576", name_cell}, {"R1C1", name_cell}, {"R", name_cell}, {"c", name_cell},
        {"rc", name_cell}, {"R2C", name_cell}, {"C12", name_cell},
        {"has space", name_form}, {"1abc", name_form}, {".dot", name_form}, {"a-b", name_form},
        {"tab\tname", name_form}, {"", "A defined name cannot be empty."},
        {std::string(256, 'n'), "A defined name cannot be longer than 255 characters."},
        {std::string(255, 'n'), nullptr}, {"XFE1", name_cell}, {"A1048577", nullptr}, {"R2D2", nullptr},
        {"_private", nullptr}, {"\\back", nullptr}, {"Sales.2024_q1", nullptr}, {"Ums\xC3\xA4tze", nullptr},
        {"_xlnm.Print_Area", nullptr},
        // Formulas read TRUE and FALSE as the truth values, whatever their case.
        {"TRUE", name_truth}, {"false", name_truth}, {"True", name_truth}, {"TRUE_1", nullptr}, {"FALSEHOOD", nullptr},
    };
    for (const name_case& c : names) {
        const int set = wb_set_defined_name(wb, c.name.c_str(), "Sheet1!$A$1", nullptr);
        EXPECT_EQ(set, c.message ? 0 : 1) << c.name << ": " << last_message();
        if (c.message) {
            EXPECT_EQ(last_message(), c.message) << c.name;
        }
    }
    EXPECT_EQ(wb_defined_name_num(wb), 10);
}

TEST_F(CheckedNames, DefinedNamesAreOneIgnoringCaseInTheirScope)
{
    ASSERT_EQ(wb_set_defined_name(wb, "MyRange", "Sheet1!$A$1", nullptr), 1) << last_message();
    EXPECT_EQ(wb_set_defined_name(wb, "myrange", "Sheet1!$B$1", nullptr), 0);
    EXPECT_EQ(last_message(), "Duplicate defined name.");
    EXPECT_EQ(wb_set_defined_name(wb, "MYRANGE", "Sheet1!$B$1", "Sheet1"), 1) << last_message();
    EXPECT_EQ(wb_defined_name_num(wb), 2);
    EXPECT_STREQ(wb_get_defined_name_expr(wb, 0), "Sheet1!$A$1");
}

TEST_F(CheckedNames, DefinedNameExpressionsParseAsFormulas)
{
    const struct {
        const char* expression;
        bool accepted;
    } cases[] = {
        {"'It''s'!$A$1", true}, {"'It''s'!$A$1:$B$2", true}, {"Sheet1!$A:$A", true}, {"Sheet1!$1:$1", true},
        {"Sheet1!$A:$B,Sheet1!$1:$2", true}, {"'It''s'!$C:$C", true}, {"SUM(Sheet1!$A$1:$A$3)*2", true},
        {"XLOOKUP(1,Sheet1!$A:$A,Sheet1!$B:$B)", true},
        {"'It's'!$A$1", false}, {"Sheet1!$A:", false}, {"Sheet1!$A$1+", false},
        {"Sheet1!$A:$XFE", false}, {"Sheet1!$1:$1048577", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "name" + std::to_string(n++);
        EXPECT_EQ(wb_set_defined_name(wb, name.c_str(), c.expression, nullptr), c.accepted ? 1 : 0)
            << c.expression << ": " << last_message();
    }
    EXPECT_STREQ(wb_get_defined_name_expr(wb, 0), "'It''s'!$A$1");
    // Print titles are names over whole rows or columns, local to their sheet.
    EXPECT_EQ(wb_set_defined_name(wb, "_xlnm.Print_Titles", "Sheet1!$1:$1", "Sheet1"), 1) << last_message();
}

TEST_F(CheckedNames, TableNamesAreCheckedAcrossTheWorkbook)
{
    ASSERT_EQ(wb_set_defined_name(wb, "Totals", "Sheet1!$A$1", nullptr), 1) << last_message();
    ASSERT_NE(ws_add_tabledef(ws, "Sales", 1, 1, 3, 2), nullptr) << last_message();
    constexpr const char* taken = "The name is already used by a table or a defined name of the workbook.";
    constexpr const char* table_truth =
        "A table name cannot be TRUE or FALSE, which formulas read as the truth values.";
    const name_case names[] = {
        {"has space", "A table name must start with a letter, '_' or '\\' and hold only letters, digits, '_' and '.'."},
        {"A1", "A table name cannot be a cell reference such as A1 or R1C1."},
        {"TRUE", table_truth}, {"False", table_truth},
        {"", "The name cannot be empty."},
        {"sales", taken}, {"SALES", taken}, {"totals", taken},
        {"Sales2", nullptr},
    };
    for (const name_case& c : names) {
        xq_tabledef* table = ws_add_tabledef(quoted, c.name.c_str(), 10, 1, 12, 2);
        EXPECT_EQ(table != nullptr, c.message == nullptr) << c.name;
        if (c.message && !c.name.empty()) {
            EXPECT_EQ(last_message(), c.message) << c.name;
        }
    }
    // A defined name cannot take a table's name either, in any case.
    EXPECT_EQ(wb_set_defined_name(wb, "sales2", "Sheet1!$A$1", nullptr), 0);
    EXPECT_EQ(last_message(), taken);

    // Renaming: the rules and the workbook's names, less the table's own.
    EXPECT_EQ(ws_set_tabledef_name(ws, 0, "sales2"), 0);
    EXPECT_EQ(last_message(), taken);
    EXPECT_EQ(ws_set_tabledef_name(ws, 0, "R1C1"), 0);
    EXPECT_EQ(ws_set_tabledef_name(ws, 0, "true"), 0);
    EXPECT_EQ(last_message(), table_truth);
    ASSERT_EQ(ws_set_tabledef_name(ws, 0, "SALES"), 1) << last_message();
    EXPECT_STREQ(ws_get_tabledef_name(ws, 0), "SALES");
    // The display name, which formulas use, follows the same rules.
    xq_tabledef* renamed = ws_get_tabledef(ws, 0);
    td_set_display_name(renamed, "Totals");
    EXPECT_EQ(last_message(), taken);
    td_set_display_name(renamed, "FALSE");
    EXPECT_EQ(last_message(), table_truth);
    td_set_display_name(renamed, "Sales Figures");
    EXPECT_STREQ(td_display_name(renamed), "Sales_Figures");
}

TEST_F(CheckedNames, TableColumnNamesAndTotals)
{
    xq_tabledef* table = ws_add_tabledef(ws, "Sales", 1, 1, 3, 3);
    ASSERT_NE(table, nullptr) << last_message();
    ASSERT_EQ(td_set_col_name(table, 0, "Item"), 1) << last_message();
    EXPECT_EQ(td_set_col_name(table, 1, "ITEM"), 0);
    EXPECT_EQ(last_message(), "The column name already exists in the table.");
    EXPECT_EQ(td_set_col_name(table, 1, ""), 0);
    EXPECT_EQ(last_message(), "A table column name cannot be empty.");
    EXPECT_EQ(td_insert_col(table, 1, "item"), 0);
    EXPECT_EQ(last_message(), "The column name already exists in the table.");
    // Its own name in another case.
    EXPECT_EQ(td_set_col_name(table, 0, "ITEM"), 1) << last_message();
    EXPECT_STREQ(td_col_name(table, 0), "ITEM");
    EXPECT_STREQ(ws_get_text(ws, 1, 1), "ITEM");

    xq::refuse("before");
    td_set_totals_row_func(table, 2, XQ_TOTALS_CUSTOM);
    EXPECT_EQ(last_message(), "A custom totals function needs its formula, which cannot be set here.");
    EXPECT_EQ(td_totals_row_func(table, 2), XQ_TOTALS_NONE);
    EXPECT_EQ(ws_get_text(ws, 4, 1), nullptr);

    td_set_display_total(table, 1);
    EXPECT_STREQ(ws_get_text(ws, 4, 1), "Total");
    td_set_totals_row_label(table, "Sum");
    EXPECT_STREQ(ws_get_text(ws, 4, 1), "Sum");
}

// A link to a place in the workbook is a location in the sheet, never an external target.
TEST_F(CheckedNames, LinksIntoTheWorkbookAreLocations)
{
    ASSERT_NE(wb_add_worksheet(wb, "It's here"), nullptr);
    ASSERT_EQ(wb_set_defined_name(wb, "Target", "Sheet1!$C$3", nullptr), 1) << last_message();
    const struct {
        const char* given;
        const char* kept;
        bool external;
    } links[] = {
        {"'It''s here'!B2", "'It''s here'!B2", false}, {"#Sheet1!A1", "Sheet1!A1", false},
        {"#'It''s here'!B2:C3", "'It''s here'!B2:C3", false}, {"Target", "Target", false},
        {"Sheet1!$A:$A", "Sheet1!$A:$A", false}, {"https://example.com/a b", "https://example.com/a b", true},
        {"mailto:someone@example.com", "mailto:someone@example.com", true},
    };
    int row = 1;
    for (const auto& link : links) {
        // Probing whether the target names a place leaves no parser message behind.
        xq::refuse("before");
        ASSERT_EQ(ws_add_hyperlink(ws, link.given, row, 1, row, 1), 1) << link.given << ": " << last_message();
        EXPECT_EQ(last_message(), "before") << link.given;
        ++row;
    }
    const auto& manager = static_cast<xq::iWorksheet_impl*>(ws)->get_iworktable_impl().get_worktable().get_hyperlink_manager();
    for (std::uint64_t i = 0; i < std::size(links); ++i) {
        EXPECT_EQ(manager.location(i), links[i].kept);
        EXPECT_EQ(manager.is_external(i), links[i].external) << links[i].given;
    }
}

// Other programs know a newer function only by its "_xlfn." prefix; we keep the text without it.
TEST_F(CheckedNames, NewerFunctionsCarryTheirPrefixInTheFileOnly)
{
    ASSERT_EQ(ws_set_formula(ws, 1, 1, "XLOOKUP(1,A2:A3,B2:B3)&\"XLOOKUP(\""), 1) << last_message();
    ASSERT_EQ(ws_set_formula(ws, 1, 2, "SORT(A2:A3)+SUM(A2:A3)"), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "Pick", "IFS(Sheet1!$A$1=1,2)", nullptr), 1) << last_message();
    const api_test::scratch_file file("prefixes.xlsx");
    ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();

    // A document answers for the file it saved last: another loads a copy.
    const api_test::scratch_file copy("prefixes_copy.xlsx");
    std::filesystem::copy_file(file.path(), copy.path());
    xq::zip_archive zip;
    zip.open_zip_file(copy.path());
    const std::string sheet = zip_test::read_buffered(zip, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<f>_xlfn.XLOOKUP(1,A2:A3,B2:B3)&amp;&quot;XLOOKUP(&quot;</f>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<f>_xlfn._xlws.SORT(A2:A3)+SUM(A2:A3)</f>"), std::string::npos) << sheet;
    const std::string book = zip_test::read_buffered(zip, "xl/workbook.xml");
    EXPECT_NE(book.find(">_xlfn.IFS(Sheet1!$A$1=1,2)</definedName>"), std::string::npos) << book;
    zip.close_zip_file();

    xq_document* loaded = load_document(copy.path().c_str());
    ASSERT_NE(loaded, nullptr) << last_message();
    xq_worksheet* first = wb_get_sheet(doc_get_workbook(loaded), 0);
    EXPECT_STREQ(ws_get_formula_expr(first, 1, 1), "XLOOKUP(1,A2:A3,B2:B3)&\"XLOOKUP(\"");
    EXPECT_STREQ(ws_get_formula_expr(first, 1, 2), "SORT(A2:A3)+SUM(A2:A3)");
    EXPECT_STREQ(wb_get_defined_name_expr(doc_get_workbook(loaded), 0), "IFS(Sheet1!$A$1=1,2)");
    doc_release(loaded);
}

// The document saved, its first sheet's XML and its workbook XML as written, and a copy loaded
// back (released by the caller).
using api_test::save_and_load;
using api_test::saved_document;

// The parameter names of LET and LAMBDA belong to the call, in both spellings, and are written
// with "_xlpm." as the functions are with "_xlfn.".
TEST_F(CheckedNames, LetAndLambdaParametersAreTheirOwnNames)
{
    const struct {
        const char* given;
        const char* kept;
        const char* written;
    } accepted[] = {
        {"LET(x,A1,x*2)", "LET(x,A1,x*2)", "_xlfn.LET(_xlpm.x,A1,_xlpm.x*2)"},
        {"_xlfn.LET(_xlpm.x,A1,_xlpm.x*2)", "LET(x,A1,x*2)", "_xlfn.LET(_xlpm.x,A1,_xlpm.x*2)"},
        // A name of a function, not called, and a second name that uses the first.
        {"LET(Rate,2,total,Rate*A1,total+1)", "LET(Rate,2,total,Rate*A1,total+1)",
         "_xlfn.LET(_xlpm.Rate,2,_xlpm.total,_xlpm.Rate*A1,_xlpm.total+1)"},
        {"LAMBDA(x,y,x+y)", "LAMBDA(x,y,x+y)", "_xlfn.LAMBDA(_xlpm.x,_xlpm.y,_xlpm.x+_xlpm.y)"},
        // A parameter holding a LAMBDA is called; a function called keeps its name.
        {"LET(f,LAMBDA(n,n*2),f(A1))", "LET(f,LAMBDA(n,n*2),f(A1))",
         "_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.n,_xlpm.n*2),_xlpm.f(A1))"},
        {"LET(sum,1,SUM(sum,X1))", "LET(sum,1,SUM(sum,X1))", "_xlfn.LET(_xlpm.sum,1,SUM(_xlpm.sum,X1))"},
        {"let(X,1,x+LET(y,x,y*X))", "let(X,1,x+LET(y,x,y*X))",
         "_xlfn.let(_xlpm.X,1,_xlpm.x+_xlfn.LET(_xlpm.y,_xlpm.x,_xlpm.y*_xlpm.X))"},
        {"\"x\"&LET(x, 1, x)", "\"x\"&LET(x, 1, x)", "&quot;x&quot;&amp;_xlfn.LET(_xlpm.x, 1, _xlpm.x)"},
    };
    int row = 1;
    for (const auto& c : accepted) {
        ASSERT_EQ(ws_set_formula(ws, row, 3, c.given), 1) << c.given << ": " << last_message();
        EXPECT_STREQ(ws_get_formula_expr(ws, row++, 3), c.kept);
    }
    ASSERT_EQ(wb_set_defined_name(wb, "Double", "LAMBDA(n,n*2)", nullptr), 1) << last_message();
    // A name holding a LAMBDA is called as a function is.
    ASSERT_EQ(ws_set_formula(ws, 30, 3, "Double(A1)+SUM(Double(1),2)"), 1) << last_message();

    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"LET(x,1,y)", "Undefined name: y"},
        {"LET(x,1,x)+x", "Undefined name: x"},
        {"LAMBDA(x,y)", "Undefined name: y"},
        {"_xlpm.x+1", "Undefined name: _xlpm.x"},
        {"LET(x,1)", "Error in parsing formula: LET(x,1)"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(ws_set_formula(ws, 20, 3, c.text), 0) << c.text;
        EXPECT_EQ(last_message(), c.message) << c.text;
    }

    // An edit moves the cells, never the names.
    ASSERT_EQ(ws_insert_row(ws, 1, 1), 1) << last_message();
    EXPECT_STREQ(ws_get_formula_expr(ws, 2, 3), "LET(x,A2,x*2)");
    EXPECT_STREQ(ws_get_formula_expr(ws, 4, 3), "LET(Rate,2,total,Rate*A2,total+1)");
    EXPECT_STREQ(ws_get_formula_expr(ws, 6, 3), "LET(f,LAMBDA(n,n*2),f(A2))");
    EXPECT_STREQ(ws_get_formula_expr(ws, 7, 3), "LET(sum,1,SUM(sum,X2))");

    EXPECT_STREQ(ws_get_formula_expr(ws, 31, 3), "Double(A2)+SUM(Double(1),2)");

    saved_document saved = save_and_load(doc, "parameters");
    const char* written_after_edit[] = {
        "_xlfn.LET(_xlpm.x,A2,_xlpm.x*2)", "_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.n,_xlpm.n*2),_xlpm.f(A2))",
        "_xlfn.LAMBDA(_xlpm.x,_xlpm.y,_xlpm.x+_xlpm.y)", "&quot;x&quot;&amp;_xlfn.LET(_xlpm.x, 1, _xlpm.x)",
        "Double(A2)+SUM(Double(1),2)",
    };
    for (const char* written : written_after_edit)
        EXPECT_NE(saved.sheet.find(std::string("<f>") + written + "</f>"), std::string::npos) << written;
    EXPECT_NE(saved.book.find(">_xlfn.LAMBDA(_xlpm.n,_xlpm.n*2)</definedName>"), std::string::npos) << saved.book;
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* first = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    row = 2;
    for (const auto& c : accepted) {
        const char* read = ws_get_formula_expr(first, row++, 3);
        ASSERT_NE(read, nullptr) << c.kept;
        // Read back without the prefixes, and set again as read.
        EXPECT_EQ(std::string(read).find("_xl"), std::string::npos) << read;
        EXPECT_EQ(ws_set_formula(first, row - 1, 3, std::string(read).c_str()), 1) << read << ": " << last_message();
    }
    EXPECT_STREQ(wb_get_defined_name_expr(doc_get_workbook(saved.loaded), 0), "LAMBDA(n,n*2)");
    doc_release(saved.loaded);
}

// The file format's list of newer functions, with the argument counts of each; a prefixed
// function the list does not hold is a newer function too, kept as written.
TEST_F(CheckedNames, NewerFunctionsOfTheFileFormatsList)
{
    const struct {
        const char* given;
        const char* written;
    } accepted[] = {
        {"TEXTBEFORE(A1,B1)", "_xlfn.TEXTBEFORE(A1,B1)"},
        {"TEXTAFTER(A1,B1,2,0,0,C1)", "_xlfn.TEXTAFTER(A1,B1,2,0,0,C1)"},
        {"TEXTSPLIT(A1,B1,C1)", "_xlfn.TEXTSPLIT(A1,B1,C1)"}, {"VSTACK(A1:A2,B1:B2)", "_xlfn.VSTACK(A1:A2,B1:B2)"},
        {"HSTACK(A1)", "_xlfn.HSTACK(A1)"}, {"TAKE(A1:B5,2)", "_xlfn.TAKE(A1:B5,2)"},
        {"DROP(A1:B5,1,1)", "_xlfn.DROP(A1:B5,1,1)"}, {"CHOOSECOLS(A1:C3,1,3,2)", "_xlfn.CHOOSECOLS(A1:C3,1,3,2)"},
        {"CHOOSEROWS(A1:C3,1)", "_xlfn.CHOOSEROWS(A1:C3,1)"}, {"TOCOL(A1:B2)", "_xlfn.TOCOL(A1:B2)"},
        {"TOROW(A1:B2,1,TRUE)", "_xlfn.TOROW(A1:B2,1,TRUE)"}, {"WRAPROWS(A1:A6,2)", "_xlfn.WRAPROWS(A1:A6,2)"},
        {"WRAPCOLS(A1:A6,2,0)", "_xlfn.WRAPCOLS(A1:A6,2,0)"}, {"EXPAND(A1,2,2,0)", "_xlfn.EXPAND(A1,2,2,0)"},
        {"MAP(A1:A3,LAMBDA(v,v+1))", "_xlfn.MAP(A1:A3,_xlfn.LAMBDA(_xlpm.v,_xlpm.v+1))"},
        {"REDUCE(0,A1:A3,LAMBDA(a,v,a+v))", "_xlfn.REDUCE(0,A1:A3,_xlfn.LAMBDA(_xlpm.a,_xlpm.v,_xlpm.a+_xlpm.v))"},
        {"SCAN(,A1:A3,LAMBDA(a,v,a+v))", "_xlfn.SCAN(,A1:A3,_xlfn.LAMBDA(_xlpm.a,_xlpm.v,_xlpm.a+_xlpm.v))"},
        {"BYROW(A1:B2,LAMBDA(r,SUM(r)))", "_xlfn.BYROW(A1:B2,_xlfn.LAMBDA(_xlpm.r,SUM(_xlpm.r)))"},
        {"BYCOL(A1:B2,LAMBDA(c,MAX(c)))", "_xlfn.BYCOL(A1:B2,_xlfn.LAMBDA(_xlpm.c,MAX(_xlpm.c)))"},
        {"MAKEARRAY(2,2,LAMBDA(r,c,r*c))", "_xlfn.MAKEARRAY(2,2,_xlfn.LAMBDA(_xlpm.r,_xlpm.c,_xlpm.r*_xlpm.c))"},
        {"LAMBDA(x,IF(ISOMITTED(x),0,x))", "_xlfn.LAMBDA(_xlpm.x,IF(_xlfn.ISOMITTED(_xlpm.x),0,_xlpm.x))"},
        {"ARRAYTOTEXT(A1:B2,1)", "_xlfn.ARRAYTOTEXT(A1:B2,1)"}, {"VALUETOTEXT(A1)", "_xlfn.VALUETOTEXT(A1)"},
        {"SUM(ANCHORARRAY(A1))", "SUM(_xlfn.ANCHORARRAY(A1))"}, {"SINGLE(A1:A3)*2", "_xlfn.SINGLE(A1:A3)*2"},
        // Unlisted: kept and written as given.
        {"_xlfn.NEWFN(A1,2)+1", "_xlfn.NEWFN(A1,2)+1"}, {"_xlfn._xlws.NEWER()", "_xlfn._xlws.NEWER()"},
    };
    int row = 1;
    for (const auto& c : accepted) {
        ASSERT_EQ(ws_set_formula(ws, row++, 3, c.given), 1) << c.given << ": " << last_message();
        EXPECT_STREQ(ws_get_formula_expr(ws, row - 1, 3), c.given);
    }
    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"TAKE(A1:B5)", "Error in parsing formula: TAKE(A1:B5)"},
        {"MAKEARRAY(1,2)", "Error in parsing formula: MAKEARRAY(1,2)"},
        {"ANCHORARRAY(A1,B1)", "Error in parsing formula: ANCHORARRAY(A1,B1)"},
        {"TEXTSPLIT(A1,B1,C1,D1,E1,F1,G1)", "Error in parsing formula: TEXTSPLIT(A1,B1,C1,D1,E1,F1,G1)"},
        {"NEWFN(1)", "Undefined name: NEWFN"},
        {"_xlfn.NEWFN", "Undefined name: _xlfn.NEWFN"},
        {"_xlfn.(1)", "Undefined name: _xlfn."},
        {"_xlfn.1X(1)", "Undefined name: _xlfn.1X"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(ws_set_formula(ws, 40, 3, c.text), 0) << c.text;
        EXPECT_EQ(last_message(), c.message) << c.text;
    }

    saved_document saved = save_and_load(doc, "newer_functions");
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* first = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    row = 1;
    for (const auto& c : accepted) {
        EXPECT_NE(saved.sheet.find(std::string("<f>") + c.written + "</f>"), std::string::npos) << c.written;
        EXPECT_STREQ(ws_get_formula_expr(first, row++, 3), c.given);
    }
    doc_release(saved.loaded);
}

// A formula names an external workbook by the number of the workbook's link to it ("[1]"), as
// the file LibreOffice wrote holds them; a number without its link is refused.
TEST(LinkedWorkbooks, ReferencesToLinksTheWorkbookHolds)
{
    const std::string source = XQ_TEST_DATA_DIR "/lo-external-link.xlsx";
    const api_test::scratch_file copy("external_link.xlsx");
    std::filesystem::copy_file(source, copy.path());
    xq_document* doc = load_document(copy.path().c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_get_sheet(wb, 0);
    ASSERT_STREQ(ws_get_formula_expr(ws, 1, 2), "[1]Sheet1!A1");
    ASSERT_STREQ(ws_get_formula_expr(ws, 1, 3), "SUM([1]Sheet1!A1:A5)*A1");

    const char* accepted[] = {
        "[1]Sheet1!A1", "SUM([1]Sheet1!A1:A5)*A1", "'[1]Sheet1'!$B$2", "'[1]Other sheet'!A1+[1]Sheet1!B2",
        "[1]!Rate*2", "[1]Sheet1!Rate", "SUM([1]Sheet1!A:A)", "SUM([1]Sheet1!$2:$3)", "[0]!Local+1",
    };
    ASSERT_EQ(wb_set_defined_name(wb, "Local", "Sheet1!$A$1", nullptr), 1) << last_message();
    int row = 2;
    for (const char* text : accepted) {
        EXPECT_EQ(ws_set_formula(ws, row, 4, text), 1) << text << ": " << last_message();
        EXPECT_STREQ(ws_get_formula_expr(ws, row++, 4), text);
    }
    constexpr const char* no_link = "The workbook links to no external workbook of that number: ";
    for (const char* text : {"[2]Sheet1!A1", "'[2]Sheet 1'!A1", "[9]!Rate", "SUM([2]Sheet1!A:A)", "[1]Sheet1!"}) {
        EXPECT_EQ(ws_set_formula(ws, 20, 4, text), 0) << text;
        if (std::string_view(text) != "[1]Sheet1!") {
            EXPECT_EQ(last_message().rfind(no_link, 0), 0u) << text << ": " << last_message();
        }
    }

    // The cells of the other workbook stay where they are when this one's move.
    ASSERT_EQ(ws_set_formula(ws, 2, 5, "[1]Sheet1!A1+A1"), 1) << last_message();
    ASSERT_EQ(ws_insert_row(ws, 1, 1), 1) << last_message();
    EXPECT_STREQ(ws_get_formula_expr(ws, 3, 5), "[1]Sheet1!A1+A2");
    EXPECT_STREQ(ws_get_formula_expr(ws, 2, 3), "SUM([1]Sheet1!A1:A5)*A2");
    // Nor does renaming this one's sheet of the same name rename the other's.
    wb_rename_sheet(wb, 0, "Data");
    ASSERT_STREQ(wb_sheet_name(wb, 0), "Data") << last_message();
    EXPECT_STREQ(ws_get_formula_expr(ws, 3, 5), "[1]Sheet1!A1+A2");
    // A cell of the other workbook is no cell of this one: changing this one's keeps the result.
    ASSERT_EQ(ws_set_formula(ws, 10, 2, "[1]Sheet1!A1+SUM([1]Sheet1!A1:B2)"), 1) << last_message();
    ASSERT_EQ(ws_set_formula_num(ws, 10, 2, 10), 1) << last_message();
    ASSERT_EQ(ws_set_num(ws, 1, 1, 7), 1) << last_message();
    ASSERT_EQ(ws_set_num(ws, 2, 2, 7), 1) << last_message();
    EXPECT_EQ(ws_get_num(ws, 10, 2), 10) << last_message();

    saved_document saved = save_and_load(doc, "external_link_saved");
    EXPECT_NE(saved.sheet.find("<f>[1]Sheet1!A1+A2</f>"), std::string::npos) << saved.sheet;
    EXPECT_NE(saved.book.find("<externalReference "), std::string::npos) << saved.book;
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* reloaded = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    EXPECT_EQ(ws_set_formula(reloaded, 30, 4, "[1]Sheet1!C3"), 1) << last_message();
    doc_release(saved.loaded);
    doc_release(doc);

    // A workbook without links refuses every number.
    xq_document* plain = create_document();
    xq_worksheet* sheet = wb_add_worksheet(doc_get_workbook(plain), "Sheet1");
    EXPECT_EQ(ws_set_formula(sheet, 1, 1, "[1]Sheet1!A1"), 0);
    EXPECT_EQ(last_message(), std::string(no_link) + "[1]Sheet1!A1");
    doc_release(plain);
}

// A sheet name holds no "[", so a quoted name with a folder or file before "[n]" can only refer to
// an external workbook by the number of its link: that number is checked as a bare "[n]" is. In
// the workbook with one link an accepted text is kept as typed, saved so and left as it is by
// edits of this workbook; in one without links each is refused, in cells and in names alike.
TEST(LinkedWorkbooks, QuotedPathsBeforeALinkNumberAreChecked)
{
    const struct {
        const char* typed;
        // The name the refusal gives.
        const char* name;
        bool linked;
        // The text after a row is inserted above it.
        const char* edited;
    } cases[] = {
        {"'x[1]Sheet1'!A1", "'x[1]Sheet1'!A1", true, "'x[1]Sheet1'!A1"},
        {"'C:\\d\\[1]Sheet1'!$B$2+A1", "'C:\\d\\[1]Sheet1'!$B$2", true, "'C:\\d\\[1]Sheet1'!$B$2+A2"},
        {"SUM('a[1]b:c'!A1)", "'a[1]b:c'!A1", true, "SUM('a[1]b:c'!A1)"},
        {"COUNT('x[1]Sheet 1'!A:A)", "'x[1]Sheet 1'!A", true, "COUNT('x[1]Sheet 1'!A:A)"},
        {"'C:\\d\\[2]Sheet1'!A1", "'C:\\d\\[2]Sheet1'!A1", false, nullptr},
        {"SUM('a[2]b:c'!A1)*2", "'a[2]b:c'!A1", false, nullptr},
    };
    constexpr std::string_view no_link = "The workbook links to no external workbook of that number: ";

    xq_document* plain = create_document();
    xq_workbook* plain_book = doc_get_workbook(plain);
    xq_worksheet* sheet = wb_add_worksheet(plain_book, "Sheet1");
    for (const auto& c : cases) {
        EXPECT_EQ(ws_set_formula(sheet, 1, 1, c.typed), 0) << c.typed;
        EXPECT_EQ(last_message(), std::string(no_link) + c.name) << c.typed;
        EXPECT_EQ(wb_set_defined_name(plain_book, "Linked", c.typed, nullptr), 0) << c.typed;
        EXPECT_EQ(last_message(), std::string(no_link) + c.name) << c.typed;
    }
    EXPECT_EQ(ws_get_formula_expr(sheet, 1, 1), nullptr);
    EXPECT_EQ(wb_defined_name_num(plain_book), 0);
    doc_release(plain);

    const api_test::scratch_file copy("quoted_links.xlsx");
    std::filesystem::copy_file(XQ_TEST_DATA_DIR "/lo-external-link.xlsx", copy.path());
    xq_document* doc = load_document(copy.path().c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    xq_worksheet* ws = wb_get_sheet(doc_get_workbook(doc), 0);
    int row = 2;
    for (const auto& c : cases) {
        EXPECT_EQ(ws_set_formula(ws, row, 4, c.typed), c.linked ? 1 : 0) << c.typed << ": " << last_message();
        if (c.linked)
            EXPECT_STREQ(ws_get_formula_expr(ws, row++, 4), c.typed);
        else
            EXPECT_EQ(last_message(), std::string(no_link) + c.name) << c.typed;
    }
    saved_document saved = save_and_load(doc, "quoted_links_saved");
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* loaded = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    ASSERT_EQ(ws_insert_row(ws, 1, 1), 1) << last_message();
    row = 2;
    for (const auto& c : cases) {
        if (!c.linked)
            continue;
        EXPECT_STREQ(ws_get_formula_expr(loaded, row, 4), c.typed);
        EXPECT_STREQ(ws_get_formula_expr(ws, ++row, 4), c.edited) << c.typed;
    }
    EXPECT_EQ(ws_get_formula_expr(ws, row + 1, 4), nullptr);
    doc_release(saved.loaded);
    doc_release(doc);
}

// Tabs and line breaks in names written as attributes come back from the file.
TEST_F(CheckedNames, LineBreaksInNamesSurviveTheFile)
{
    wb_rename_sheet(wb, 1, "Tab\there");
    xq_tabledef* table = ws_add_tabledef(ws, "Sales", 1, 1, 3, 2);
    ASSERT_NE(table, nullptr) << last_message();
    ASSERT_EQ(td_set_col_name(table, 0, "two\nlines"), 1) << last_message();
    const api_test::scratch_file file("line_breaks.xlsx");
    ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();

    const api_test::scratch_file copy("line_breaks_copy.xlsx");
    std::filesystem::copy_file(file.path(), copy.path());
    xq_document* loaded = load_document(copy.path().c_str());
    ASSERT_NE(loaded, nullptr) << last_message();
    xq_workbook* book = doc_get_workbook(loaded);
    EXPECT_STREQ(wb_sheet_name(book, 1), "Tab\there");
    xq_tabledef* read = ws_get_tabledef(wb_get_sheet(book, 0), 0);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(td_col_name(read, 0), "two\nlines");
    doc_release(loaded);
}

} // namespace
