/*
 * Builds one workbook through the C interface and saves it. It first feeds in sheet names,
 * formulas, defined names, table and column names that must be refused, then ones and link targets
 * that must be accepted. One test has check_checked_names.py read the file with openpyxl. The
 * other converts both sheets to CSV with LibreOffice and has the same script check the shown
 * texts. Each test writes into its own scratch directory.
 */
#include "outside/outside_tools.h"

#include <filesystem>
#include <string>

#include "api/api_support.h"
#include "common/zip_test_support.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// The refused and then the accepted cases of the checks on formulas, names, sheet and table
// names and link targets, through the C interface; check_checked_names.py holds what other
// applications must read back. Every refused call must leave the file as if it never came.
std::filesystem::path write_checked(const scratch_dir& dir)
{
    const auto path = dir.path / "checked_names.xlsx";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    // The apostrophe in this name makes formulas, names and links spell it quoted, as 'It''s'.
    xq_worksheet* quoted = wb_add_worksheet(wb, "It's");
    // Each must return nullptr: DATA differs from Data only in case, the next six hold a character
    // refused in sheet names, two start or end with an apostrophe, and the last is 34 characters
    // long.
    for (const char* name : {"DATA", "a[b", "a:b", "a/b", "a\\b", "a?b", "a*b", "'lead", "trail'",
                             "0123456789012345678901234567890123"})
        EXPECT_EQ(wb_add_worksheet(wb, name), nullptr) << name;
    // A tab inside a sheet name is accepted.
    EXPECT_NE(wb_add_worksheet(wb, "Tab\there"), nullptr);

    // A1:A3 of Data hold 1, 2 and 3, and A1 of It's holds 5; the cached results below are worked
    // from these.
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(ws_set_num(data, row, 1, row));
    EXPECT_TRUE(ws_set_num(quoted, 1, 1, 5));
    // Each malformed formula for C1 must return 0: unfinished operators, a missing parenthesis or
    // quote, a row zero, a column past XFD and a doubled sheet separator.
    for (const char* text : {"A1+", "SUM(A1:A2", "1+*2", "\"abc", "A0", "XFE1", "S!!A1"})
        EXPECT_EQ(ws_set_formula(data, 1, 3, text), 0) << text;
    // Each formula goes to column B of its own row, then the cached value stored with it. For
    // example, SUM(MAP(A1:A3,LAMBDA(v,v+1))) is 2+3+4 = 9, and the sum over It's column A is 5.
    const struct {
        const char* text;
        double cached;
    } formulas[] = {
        {"SUM(A1:A3)", 6}, {"XLOOKUP(2,A1:A3,A1:A3)", 2}, {"SUM('It''s'!$A:$A)", 5}, {"IFS(A1=1,7)", 7},
        {"LET(x,A1,x*2)", 2}, {"SUM(VSTACK(A1:A2,A3))", 6}, {"SUM(MAP(A1:A3,LAMBDA(v,v+1)))", 9},
        {"_xlfn.NEWFN(A1)", 4},
    };
    int row = 1;
    for (const auto& f : formulas) {
        EXPECT_TRUE(ws_set_formula(data, row, 2, f.text)) << f.text;
        EXPECT_TRUE(ws_set_formula_num(data, row++, 2, f.cached)) << f.text;
    }
    // The loop leaves row at 9, so this formula sits in B9 and gets a text cache instead of a
    // number.
    EXPECT_TRUE(ws_set_formula(data, row, 2, "UNICHAR(65)"));
    EXPECT_TRUE(ws_set_formula_string(data, row, 2, "A"));
    // A call on what the call of a LET name gives.
    EXPECT_TRUE(ws_set_formula(data, 11, 2, "LET(f,LAMBDA(a,LAMBDA(b,a+b)),f(A1)(A2))"));
    // f(A1) gives a function that adds A1, and applying it to A2 gives 1+2 = 3, the cache for B11.
    EXPECT_TRUE(ws_set_formula_num(data, 11, 2, 3));

    EXPECT_TRUE(wb_set_defined_name(wb, "MyRange", "Data!$A$1:$A$3", nullptr));
    // Each is refused: a case variant of MyRange, names readable as cell references in either
    // style, a space, a leading digit, and boolean words in either case.
    for (const char* name : {"myrange", "A1", "R1C1", "C", "has space", "1abc", "TRUE", "false"})
        EXPECT_FALSE(wb_set_defined_name(wb, name, "Data!$A$1", nullptr)) << name;
    EXPECT_TRUE(wb_set_defined_name(wb, "Quoted", "'It''s'!$A$1", nullptr));
    EXPECT_TRUE(wb_set_defined_name(wb, "Cols", "Data!$A:$A", nullptr));
    // Only this built-in name is given a sheet, Data, as its last argument; the others pass
    // nullptr.
    EXPECT_TRUE(wb_set_defined_name(wb, "_xlnm.Print_Titles", "Data!$1:$1", "Data"));

    xq_tabledef* table = ws_add_tabledef(data, "Sales", 1, 5, 3, 6);
    EXPECT_NE(table, nullptr);
    // Each table name is refused on the second sheet: a case variant of Sales, a space, a cell
    // name, an existing defined name and a boolean word.
    for (const char* name : {"sales", "has space", "A1", "MyRange", "FALSE"})
        EXPECT_EQ(ws_add_tabledef(quoted, name, 5, 1, 7, 2), nullptr) << name;
    if (table) {
        EXPECT_TRUE(td_set_col_name(table, 0, "Item"));
        // Column names are compared without case, so ITEM after Item is refused, as is an empty
        // name; a tab inside a name is accepted.
        EXPECT_FALSE(td_set_col_name(table, 1, "ITEM"));
        EXPECT_FALSE(td_set_col_name(table, 1, ""));
        EXPECT_TRUE(td_set_col_name(table, 1, "Amount\tdue"));
        td_set_totals_row_func(table, 1, XQ_TOTALS_CUSTOM);
        td_set_display_total(table, 1);
        td_set_totals_row_label(table, "Sum");
        // The table's whole row at the formula's row.
        EXPECT_TRUE(ws_set_formula(data, 2, 8, "COUNTA(Sales[@])"));
        EXPECT_TRUE(ws_set_formula_num(data, 2, 8, 0));
    }

    // The link targets are a cell in the quoted sheet, a web address containing a space, and a
    // defined name.
    EXPECT_TRUE(ws_add_hyperlink(data, "#'It''s'!A1", 1, 7, 1, 7));
    EXPECT_TRUE(ws_add_hyperlink(data, "https://example.com/a b", 2, 7, 2, 7));
    EXPECT_TRUE(ws_add_hyperlink(data, "MyRange", 3, 7, 3, 7));

    // last_message explains a failed save; the document is released either way.
    EXPECT_TRUE(doc_save(doc, path.c_str())) << api_test::last_message();
    doc_release(doc);
    return path;
}

} // namespace

TEST(OpenpyxlReads, CheckedNamesAndFormulasAsSet)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    // write_checked runs inside this call, so its EXPECT failures are reported under this test.
    const auto checked = run_check("check_checked_names.py", {"openpyxl", write_checked(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, CheckedNamesAndFormulasAsSet)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    // Both sheets must come out as checked_names-Data.csv and checked_names-It's.csv in the
    // scratch directory, which the script then reads in shown mode.
    const auto missing = outside_test::convert_to_csv({write_checked(dir)}, {{"Data", "It's"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_checked_names.py", {"shown", dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
