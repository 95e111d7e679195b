#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "api_support.h"

// Formulas find defined names ignoring the case of their letters, as other programs do, and keep
// the spelling they were typed with; a name keeps the spelling it was defined with.
namespace {

using api_test::last_message;

// Sheet1 holds the formulas; Sheet2 the local name Loc; Sheet3 the table Sales (Item, Amount).
// Global names: Num, Dbl (a LAMBDA), fee, Rate (a function's name too); local to Sheet1: FEE
// (a LAMBDA).
class NamesIgnoringCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (xq_worksheet* sheet : {ws, second, third})
            ASSERT_NE(sheet, nullptr) << last_message();
        const struct {
            const char* name;
            const char* expression;
            const char* local;
        } names[] = {
            {"Num", "Sheet1!$A$1", nullptr}, {"Dbl", "LAMBDA(x,x*2)", nullptr}, {"fee", "0.5", nullptr},
            {"Rate", "Sheet1!$B$1", nullptr}, {"FEE", "LAMBDA(x,x*3)", "Sheet1"}, {"Loc", "Sheet2!$B$1", "Sheet2"},
        };
        for (const auto& n : names)
            ASSERT_EQ(wb_set_defined_name(wb, n.name, n.expression, n.local), 1) << n.name << ": " << last_message();
        table = ws_add_tabledef(third, "Sales", 1, 1, 4, 2);
        ASSERT_NE(table, nullptr) << last_message();
        ASSERT_EQ(td_set_col_name(table, 0, "Item"), 1) << last_message();
        ASSERT_EQ(td_set_col_name(table, 1, "Amount"), 1) << last_message();
    }
    void TearDown() override { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Sheet1");
    xq_worksheet* second = wb_add_worksheet(wb, "Sheet2");
    xq_worksheet* third = wb_add_worksheet(wb, "Sheet3");
    xq_tabledef* table = nullptr;
};

// A formula of Sheet1 with its text after each edit, and as the file writes it.
struct name_case {
    const char* typed;
    const char* written;
    const char* rows_inserted;    // a row above it
    const char* columns_inserted; // then a column before it
    const char* table_renamed;    // then Sales renamed Costs
    const char* sheet_renamed;    // then Sheet2 renamed Data
    const char* sheet_deleted;    // then Sheet3, the table's, deleted
    const char* local_deleted;    // then Data, holding Loc, deleted
};

const name_case formulas[] = {
    {"num*2", "num*2", "num*2", "num*2", "num*2", "num*2", "num*2", "num*2"},
    {"NUM+Num", "NUM+Num", "NUM+Num", "NUM+Num", "NUM+Num", "NUM+Num", "NUM+Num", "NUM+Num"},
    {"A1*nUm", "A1*nUm", "A2*nUm", "B2*nUm", "B2*nUm", "B2*nUm", "B2*nUm", "B2*nUm"},
    {"dbl(2)+DBL(num)", "dbl(2)+DBL(num)", "dbl(2)+DBL(num)", "dbl(2)+DBL(num)", "dbl(2)+DBL(num)",
     "dbl(2)+DBL(num)", "dbl(2)+DBL(num)", "dbl(2)+DBL(num)"},
    // The local LAMBDA, before the global fee.
    {"Fee(2)", "Fee(2)", "Fee(2)", "Fee(2)", "Fee(2)", "Fee(2)", "Fee(2)", "Fee(2)"},
    // Not called, a function's name is the defined name.
    {"RATE*2+rate(0.1,2,100)", "RATE*2+rate(0.1,2,100)", "RATE*2+rate(0.1,2,100)", "RATE*2+rate(0.1,2,100)",
     "RATE*2+rate(0.1,2,100)", "RATE*2+rate(0.1,2,100)", "RATE*2+rate(0.1,2,100)", "RATE*2+rate(0.1,2,100)"},
    // Parameters come before names, whatever the case of either.
    {"LET(num,2,num*NUM)", "_xlfn.LET(_xlpm.num,2,_xlpm.num*_xlpm.NUM)", "LET(num,2,num*NUM)", "LET(num,2,num*NUM)",
     "LET(num,2,num*NUM)", "LET(num,2,num*NUM)", "LET(num,2,num*NUM)", "LET(num,2,num*NUM)"},
    {"LET(x,2,x*NUM)", "_xlfn.LET(_xlpm.x,2,_xlpm.x*NUM)", "LET(x,2,x*NUM)", "LET(x,2,x*NUM)", "LET(x,2,x*NUM)",
     "LET(x,2,x*NUM)", "LET(x,2,x*NUM)", "LET(x,2,x*NUM)"},
    {"SUM(sales[Amount])*num", "SUM(sales[Amount])*num", "SUM(sales[Amount])*num", "SUM(sales[Amount])*num",
     "SUM(Costs[Amount])*num", "SUM(Costs[Amount])*num", "SUM(#REF!)*num", "SUM(#REF!)*num"},
    // The exact spelling and another one are followed alike.
    {"Sheet2!Loc+Sheet2!LOC", "Sheet2!Loc+Sheet2!LOC", "Sheet2!Loc+Sheet2!LOC", "Sheet2!Loc+Sheet2!LOC",
     "Sheet2!Loc+Sheet2!LOC", "Data!Loc+Data!LOC", "Data!Loc+Data!LOC", "#REF!+#REF!"},
};

TEST_F(NamesIgnoringCase, FormulasFindNamesInAnyCase)
{
    int row = 2;
    for (const name_case& c : formulas) {
        ASSERT_EQ(ws_set_formula(ws, row, 4, c.typed), 1) << c.typed << ": " << last_message();
        EXPECT_STREQ(ws_get_formula_expr(ws, row++, 4), c.typed);
    }
    // Names holding other names, in another case.
    ASSERT_EQ(wb_set_defined_name(wb, "Twice", "NUM*2", nullptr), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "Far", "Sheet2!LOC+dbl(1)", nullptr), 1) << last_message();

    const struct {
        xq_worksheet* sheet;
        const char* typed;
        const char* message;
    } refused[] = {
        // From Sheet2 the global fee, which holds no LAMBDA.
        {second, "FEE(2)", "A defined name that holds no LAMBDA cannot be called: FEE"},
        {ws, "NUM(1)", "A defined name that holds no LAMBDA cannot be called: NUM"},
        {ws, "loc", "Undefined name: loc"},
        {ws, "Sheet1!LOC", "Undefined name: Sheet1!LOC"},
        {ws, "LET(num,2,num)+nums", "Undefined name: nums"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(ws_set_formula(c.sheet, 30, 1, c.typed), 0) << c.typed;
        EXPECT_EQ(last_message(), c.message) << c.typed;
    }
    EXPECT_EQ(wb_set_defined_name(wb, "nUM", "1", nullptr), 0);
    EXPECT_EQ(last_message(), "Duplicate defined name.");

    api_test::saved_document saved = api_test::save_and_load(doc, "names_ignoring_case");
    for (const name_case& c : formulas)
        EXPECT_NE(saved.sheet.find(std::string("<f>") + c.written + "</f>"), std::string::npos) << c.written;
    for (const char* name : {"<definedName name=\"Num\">Sheet1!$A$1</definedName>",
                             "<definedName name=\"Twice\">NUM*2</definedName>",
                             "<definedName name=\"FEE\" localSheetId=\"0\">_xlfn.LAMBDA(_xlpm.x,_xlpm.x*3)</definedName>"})
        EXPECT_NE(saved.book.find(name), std::string::npos) << name << "\n" << saved.book;
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* loaded = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    row = 2;
    for (const name_case& c : formulas)
        EXPECT_STREQ(ws_get_formula_expr(loaded, row++, 4), c.typed);
    // Names read from a file are found in any case too, and called only when they may give a LAMBDA.
    EXPECT_EQ(ws_set_formula(loaded, 30, 1, "nUm+DBL(2)+fee(1)+twice"), 1) << last_message();
    EXPECT_EQ(ws_set_formula(loaded, 31, 1, "num(1)"), 0);
    EXPECT_EQ(last_message(), "A defined name that holds no LAMBDA cannot be called: num");
    doc_release(saved.loaded);

    const auto expect_all = [&](const char* what, const char* name_case::*field, int first_row, int col) {
        int at = first_row;
        for (const name_case& c : formulas)
            EXPECT_STREQ(ws_get_formula_expr(ws, at++, col), c.*field) << what << ": " << c.typed;
    };
    ASSERT_EQ(ws_insert_row(ws, 1, 1), 1) << last_message();
    expect_all("rows inserted", &name_case::rows_inserted, 3, 4);
    ASSERT_EQ(ws_insert_col(ws, 1, 1), 1) << last_message();
    expect_all("columns inserted", &name_case::columns_inserted, 3, 5);
    td_set_display_name(table, "Costs");
    ASSERT_STREQ(td_display_name(table), "Costs") << last_message();
    expect_all("table renamed", &name_case::table_renamed, 3, 5);
    wb_rename_sheet(wb, 1, "Data");
    ASSERT_STREQ(wb_sheet_name(wb, 1), "Data") << last_message();
    expect_all("sheet renamed", &name_case::sheet_renamed, 3, 5);
    EXPECT_STREQ(wb_get_defined_name_expr(wb, 7), "Data!LOC+dbl(1)");
    wb_delete_sheet(wb, 2);
    ASSERT_EQ(wb_sheet_count(wb), 2);
    expect_all("table's sheet deleted", &name_case::sheet_deleted, 3, 5);
    wb_delete_sheet(wb, 1);
    ASSERT_EQ(wb_sheet_count(wb), 1);
    expect_all("local name's sheet deleted", &name_case::local_deleted, 3, 5);
    EXPECT_STREQ(wb_get_defined_name(wb, 0, nullptr), "Num");
    EXPECT_STREQ(wb_get_defined_name_expr(wb, 0), "Sheet1!$B$2");
}

// The names LibreOffice wrote (OnC, and Here local to A and to C) are found in any case, a sheet's
// own local name first, and followed when the sheet they are local to is renamed or deleted.
TEST(NamesIgnoringCaseLoaded, NamesLibreOfficeWrote)
{
    const api_test::scratch_file copy("lo_names_any_case.xlsx");
    std::filesystem::copy_file(XQ_TEST_DATA_DIR "/lo-sheets-abc.xlsx", copy.path());
    xq_document* doc = load_document(copy.path().c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* a = wb_get_sheet(wb, 0);
    xq_worksheet* b = wb_get_sheet(wb, 1);
    const struct {
        xq_worksheet* sheet;
        const char* typed;
        const char* renamed; // C renamed Cee
        const char* deleted; // then Cee deleted
    } cases[] = {
        {a, "ONC*2+here", "ONC*2+here", "ONC*2+here"},
        {a, "A!hERE+C3", "A!hERE+C3", "A!hERE+C3"},
        {b, "'C'!HERE+onc", "Cee!HERE+onc", "#REF!+onc"},
    };
    int row = 10;
    for (const auto& c : cases) {
        ASSERT_EQ(ws_set_formula(c.sheet, row, 1, c.typed), 1) << c.typed << ": " << last_message();
        EXPECT_STREQ(ws_get_formula_expr(c.sheet, row++, 1), c.typed);
    }
    // B has no local Here, and the workbook none.
    EXPECT_EQ(ws_set_formula(b, 20, 1, "here"), 0);
    EXPECT_EQ(last_message(), "Undefined name: here");

    wb_rename_sheet(wb, 2, "Cee");
    ASSERT_STREQ(wb_sheet_name(wb, 2), "Cee") << last_message();
    row = 10;
    for (const auto& c : cases)
        EXPECT_STREQ(ws_get_formula_expr(c.sheet, row++, 1), c.renamed) << c.typed;
    wb_delete_sheet(wb, 2);
    ASSERT_EQ(wb_sheet_count(wb), 2);
    row = 10;
    for (const auto& c : cases)
        EXPECT_STREQ(ws_get_formula_expr(c.sheet, row++, 1), c.deleted) << c.typed;
    doc_release(doc);
}

} // namespace
