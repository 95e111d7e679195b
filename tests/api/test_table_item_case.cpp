/*
 * These tests check the special items of table references ("#All", "#Data", "#Headers", "#Totals",
 * "#This Row") written in any letter case. Formulas set by hand keep their typed text in memory
 * and are saved with each item in the file's spelling, with [@...] written out in full. Renaming
 * the table changes only the table name in the text. A second test writes a package by hand, so
 * that formulas arrive as a file holds them, including item combinations. It then renames the
 * table and a column, checks the text in memory, saves, reloads, and checks the saved package for
 * faults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api_support.h"
#include "document/package_builder.h"
#include "document/package_integrity.h"
#include "saved_formulas.h"

// The items of a table reference ("#All", "#This Row") in any letter case: set as typed, saved
// in the file's spelling, and renamed with their table in every form a loaded file holds.
namespace {

using api_test::formula_at;
using api_test::last_message;
using api_test::saved_formula;
using api_test::scratch_file;

// One formula cell: where it stands, its text as set, its text in the saved sheet, and its text
// after the table is renamed.
struct item_case {
    int row;
    int col;
    const char* typed;
    const char* saved;
    const char* renamed; // after Sales is renamed Revenue, as typed
};

// Sheet1: headers Q1, Q2, Note typed, then table Sales made over A1:C4, numbers in A2:B4.
TEST(TableItemCase, ItemsInAnyCaseAreSetAndSavedInTheFileSpelling)
{
    api_test::document doc(create_document());
    xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Sheet1");
    ASSERT_NE(ws, nullptr) << last_message();
    const char* headers[] = {"Q1", "Q2", "Note"};
    for (int col = 1; col <= 3; ++col)
        ASSERT_EQ(ws_set_text(ws, 1, col, headers[col - 1]), 1);
    for (int row = 2; row <= 4; ++row)
        for (int col = 1; col <= 2; ++col)
            ASSERT_EQ(ws_set_num(ws, row, col, row * col), 1);
    ASSERT_NE(ws_add_tabledef(ws, "Sales", 1, 1, 4, 3), nullptr) << last_message();

    // Rows 1 to 7 of column E lie outside the table. C2 and C3 lie inside it, so "this row"
    // references are allowed there. The quoted "[#all]" is a string and stays untouched in every
    // form.
    const item_case cases[] = {
        {1, 5, "ROWS(Sales[#all])", "ROWS(Sales[#All])", "ROWS(Revenue[#all])"},
        {2, 5, "ROWS(Sales[#ALL])", "ROWS(Sales[#All])", "ROWS(Revenue[#ALL])"},
        {3, 5, "SUM(Sales[[#data],[Q1]])", "SUM(Sales[[#Data],[Q1]])", "SUM(Revenue[[#data],[Q1]])"},
        {4, 5, "COUNTA(Sales[#HEADERS])", "COUNTA(Sales[#Headers])", "COUNTA(Revenue[#HEADERS])"},
        {5, 5, "COUNTA(sales[[#headers],[#DATA],[Q2]])", "COUNTA(sales[[#Headers],[#Data],[Q2]])",
         "COUNTA(Revenue[[#headers],[#DATA],[Q2]])"},
        {6, 5, "COUNT(Sales[[#Data],[#totals]])", "COUNT(Sales[[#Data],[#Totals]])",
         "COUNT(Revenue[[#Data],[#totals]])"},
        {7, 5, "\"[#all]\"&ROWS(Sales[#aLl])", "\"[#all]\"&ROWS(Sales[#All])", "\"[#all]\"&ROWS(Revenue[#aLl])"},
        {2, 3, "Sales[[#this row],[Q1]]*2", "Sales[[#This Row],[Q1]]*2", "Revenue[[#this row],[Q1]]*2"},
        {3, 3, "[[#THIS ROW],[Q2]]+[@Q1]", "[[#This Row],[Q2]]+[[#This Row],[Q1]]", "[[#THIS ROW],[Q2]]+[@Q1]"},
    };
    for (const item_case& c : cases) {
        ASSERT_EQ(ws_set_formula(ws, c.row, c.col, c.typed), 1) << c.typed << ": " << last_message();
        EXPECT_EQ(formula_at(ws, c.row, c.col), c.typed);
    }
    // An unknown item stays refused in every case.
    EXPECT_EQ(ws_set_formula(ws, 8, 5, "ROWS(Sales[#alls])"), 0);

    {
        // save_and_load gives both the saved sheet's XML and a loaded document, which must be
        // released here.
        const api_test::saved_document saved = api_test::save_and_load(doc.doc, "table_item_case");
        ASSERT_NE(saved.loaded, nullptr);
        xq_worksheet* loaded = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
        for (const item_case& c : cases) {
            EXPECT_EQ(saved_formula(saved.sheet, c.row, c.col), c.saved) << c.typed;
            EXPECT_EQ(formula_at(loaded, c.row, c.col), c.saved);
        }
        doc_release(saved.loaded);
    }

    // The rename comes after the save, so the saved spellings above are not affected by it.
    td_set_display_name(ws_get_tabledef_by_name(ws, "Sales"), "Revenue");
    for (const item_case& c : cases)
        EXPECT_EQ(formula_at(ws, c.row, c.col), c.renamed) << c.typed;
}

// A sheet whose table Sales over A1:B3 (Q1, Q2) is called in column D by the formulas given.
document_test::package_builder sales_package(const std::vector<std::string>& formulas)
{
    // Builds the package part by part instead of with ws_set_formula, so formulas are stored
    // exactly as given, including forms that setting a formula anew would not produce.
    document_test::package_builder package;
    const std::string& main = document_test::ns_main;
    const std::string ns_r = document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1);
    std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Q1</t></is></c>"
                       "<c r=\"B1\" t=\"inlineStr\"><is><t>Q2</t></is></c></row>";
    // Formula i goes into column D of row i + 2. Only rows 2 and 3 get A and B values, which fills
    // the table's range A1:B3.
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        const std::string r = std::to_string(i + 2);
        rows += "<row r=\"" + r + "\">";
        if (i < 2)
            rows += "<c r=\"A" + r + "\"><v>" + r + "</v></c><c r=\"B" + r + "\"><v>1</v></c>";
        rows += "<c r=\"D" + r + "\"><f>" + formulas[i] + "</f></c></row>";
    }
    package.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + main + "\" xmlns:r=\"" + ns_r +
                                                  "\"><sheetData>" + rows +
                                                  "</sheetData><tableParts count=\"1\"><tablePart r:id=\"rId1\"/>"
                                                  "</tableParts></worksheet>";
    package.add_part("xl/tables/table1.xml",
                     "<table xmlns=\"" + main +
                         "\" id=\"1\" name=\"Sales\" displayName=\"Sales\" ref=\"A1:B3\"><autoFilter ref=\"A1:B3\"/>"
                         "<tableColumns count=\"2\"><tableColumn id=\"1\" name=\"Q1\"/>"
                         "<tableColumn id=\"2\" name=\"Q2\"/></tableColumns></table>",
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml",
                     "xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "table", "../tables/table1.xml"});
    return package;
}

// Loaded formulas hold items in any case and joins no formula set anew may hold: renaming the
// table and a column renames each of them, the rest of the text as the file wrote it.
TEST(TableItemCase, LoadedReferencesFollowRenamesInEveryForm)
{
    // Per case: the formula as loaded, after renaming the table to Revenue and column Q1 to First,
    // and as saved and reloaded.
    const struct {
        const char* loaded;
        const char* renamed;
        const char* saved;
    } cases[] = {
        {"ROWS(Sales[#all])", "ROWS(Revenue[#all])", "ROWS(Revenue[#All])"},
        {"SUM(Sales[[#This Row],[#Data]])", "SUM(Revenue[[#This Row],[#Data]])", "SUM(Revenue[[#This Row],[#Data]])"},
        {"SUM(sales[[#this row],[#data]])", "SUM(Revenue[[#this row],[#data]])", "SUM(Revenue[[#this row],[#data]])"},
        {"SUM(Sales[[Q1],[#Data]])", "SUM(Revenue[[First],[#Data]])", "SUM(Revenue[[First],[#Data]])"},
        {"Sales[[#this row],[Q1]]", "Revenue[[#this row],[First]]", "Revenue[[#This Row],[First]]"},
        {"COUNTA(Sales[[#headers],[#data],[Q2]])", "COUNTA(Revenue[[#headers],[#data],[Q2]])",
         "COUNTA(Revenue[[#Headers],[#Data],[Q2]])"},
    };
    std::vector<std::string> formulas;
    for (const auto& c : cases)
        formulas.emplace_back(c.loaded);
    const scratch_file book("table_item_case_loaded.xlsx");
    sales_package(formulas).write(book.path());

    api_test::document doc(load_document(book.path().c_str()));
    ASSERT_NE(doc.doc, nullptr) << last_message();
    xq_worksheet* ws = doc.sheet(0);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(formula_at(ws, static_cast<int>(i) + 2, 4), cases[i].loaded);

    xq_tabledef* td = ws_get_tabledef_by_name(ws, "Sales");
    ASSERT_NE(td, nullptr);
    td_set_display_name(td, "Revenue");
    // Column index 0 is Q1, so only references to Q1 become First.
    ASSERT_EQ(td_set_col_name(td, 0, "First"), 1) << last_message();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(formula_at(ws, static_cast<int>(i) + 2, 4), cases[i].renamed) << cases[i].loaded;

    const api_test::saved_document saved = api_test::save_and_load(doc.doc, "table_item_case_renamed");
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* loaded = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int row = static_cast<int>(i) + 2;
        // The saved text matches the reloaded text, so the spellings written to the file are read
        // back unchanged.
        EXPECT_EQ(saved_formula(saved.sheet, row, 4), cases[i].saved) << cases[i].loaded;
        EXPECT_EQ(formula_at(loaded, row, 4), cases[i].saved);
    }
    doc_release(saved.loaded);
    const scratch_file again("table_item_case_again.xlsx");
    ASSERT_EQ(doc_save(doc.doc, again.path().c_str()), 1) << last_message();
    // A second save of the renamed document must produce a package with no faults.
    EXPECT_EQ(document_test::package_faults(again.path()), std::vector<std::string>{});
}

} // namespace
