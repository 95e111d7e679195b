#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "api_support.h"

// What a formula writes in brackets before a sheet names one of the workbook's links to external
// workbooks by its number; cells and defined names take such references alike. The workbook
// lo-two-links.xlsx is lo-external-link.xlsx, which LibreOffice wrote with one link (to
// prices.xlsx), with a second link (to rates.xlsx) added: the numbers 1 and 2 name links there.
namespace {

using api_test::last_message;

constexpr std::string_view no_link = "The workbook links to no external workbook of that number: ";

// A copy of lo-two-links.xlsx, loaded; released with the test.
class TwoLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(XQ_TEST_DATA_DIR "/lo-two-links.xlsx", copy.path());
        doc = load_document(copy.path().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        wb = doc_get_workbook(doc);
        ws = wb_get_sheet(wb, 0);
    }
    void TearDown() override { doc_release(doc); }

    const api_test::scratch_file copy{"two_links.xlsx"};
    xq_document* doc = nullptr;
    xq_workbook* wb = nullptr;
    xq_worksheet* ws = nullptr;
};

// The expression of the workbook's defined name of that name; null when there is none.
const char* name_expr(xq_workbook* wb, std::string_view name)
{
    for (int i = 0; i < wb_defined_name_num(wb); ++i)
        if (name == wb_get_defined_name(wb, i, nullptr))
            return wb_get_defined_name_expr(wb, i);
    return nullptr;
}

// Texts in brackets before a sheet that are no number of a link of the workbook: a workbook
// without links refuses all of them, one with links 1 and 2 as well, in cells and names alike,
// and nothing is left of them.
const struct {
    const char* typed;
    // The name the refusal gives.
    const char* name;
} no_link_numbers[] = {
    {"'x[0]S'!A1", "'x[0]S'!A1"},
    {"'x[-1]S'!A1", "'x[-1]S'!A1"},
    {"'x[]S'!A1", "'x[]S'!A1"},
    {"'x[1a]S'!A1", "'x[1a]S'!A1"},
    {"'x[1.5]S'!A1", "'x[1.5]S'!A1"},
    {"'x[ 1]S'!A1", "'x[ 1]S'!A1"},
    {"'x[4294967297]S'!A1", "'x[4294967297]S'!A1"},
    {"'[4294967297]S'!A1", "'[4294967297]S'!A1"},
    {"'[01x]S'!$A$1:$B$2", "'[01x]S'!$A$1"},
    {"1+'[3]S'!A1", "'[3]S'!A1"},
    {"SUM([0]S!A1:A2)", "[0]S!A1"},
    {"[1a]S!A1", "[1a]S!A1"},
    {"[x]!Rate", "[x]!Rate"},
    {"'x[Book.xlsx]S'!A1", "'x[Book.xlsx]S'!A1"},
};

void expect_refused_everywhere(xq_workbook* wb, xq_worksheet* ws)
{
    const int names_before = wb_defined_name_num(wb);
    for (const auto& c : no_link_numbers) {
        EXPECT_EQ(ws_set_formula(ws, 40, 1, c.typed), 0) << c.typed;
        EXPECT_EQ(last_message(), std::string(no_link) + c.name) << c.typed;
        EXPECT_EQ(wb_set_defined_name(wb, "Linked", c.typed, nullptr), 0) << c.typed;
        EXPECT_EQ(last_message(), std::string(no_link) + c.name) << c.typed;
    }
    EXPECT_EQ(ws_get_formula_expr(ws, 40, 1), nullptr);
    EXPECT_EQ(wb_defined_name_num(wb), names_before);
}

TEST(LinkedWorkbooks, BracketsBeforeASheetHoldNoNumberOfALink)
{
    xq_document* plain = create_document();
    xq_workbook* book = doc_get_workbook(plain);
    xq_worksheet* sheet = wb_add_worksheet(book, "Sheet1");
    expect_refused_everywhere(book, sheet);
    // Links 1 and 2 are none of a workbook without links either.
    for (const char* text : {"'x[1]S'!A1", "[2]S!A1", "'[1]S'!A1"}) {
        EXPECT_EQ(ws_set_formula(sheet, 1, 1, text), 0) << text;
        EXPECT_EQ(last_message(), std::string(no_link) + text);
    }
    // A name of this workbook, written as links to it write it.
    ASSERT_EQ(wb_set_defined_name(book, "Own", "Sheet1!$A$1", nullptr), 1) << last_message();
    EXPECT_EQ(ws_set_formula(sheet, 1, 1, "[0]!Own*2"), 1) << last_message();
    doc_release(plain);
}

// A cell formula of BracketsBeforeASheetHoldALinkNumber with its text after each edit.
struct linked_cell {
    const char* typed;
    const char* rows_inserted;    // a row above it
    const char* columns_inserted; // then a column before it
    const char* table_renamed;    // then Sales renamed Costs
    const char* sheet_deleted;    // then this workbook's sheet S, the table's, deleted
};

// The texts of accepted links stay as typed through the file and through this workbook's edits,
// those of its own sheet S too, which has the name of the linked workbooks' sheet.
TEST_F(TwoLinks, BracketsBeforeASheetHoldALinkNumber)
{
    expect_refused_everywhere(wb, ws);
    xq_worksheet* own = wb_add_worksheet(wb, "S");
    ASSERT_NE(own, nullptr) << last_message();
    xq_tabledef* table = ws_add_tabledef(own, "Sales", 1, 1, 4, 2);
    ASSERT_NE(table, nullptr) << last_message();
    ASSERT_EQ(td_set_col_name(table, 1, "Amount"), 1) << last_message();

    const linked_cell accepted[] = {
        {"'x[2]S'!A1+A1", "'x[2]S'!A1+A2", "'x[2]S'!A1+B2", "'x[2]S'!A1+B2", "'x[2]S'!A1+B2"},
        {"[2]S!$B$2*'[1]S'!A1", "[2]S!$B$2*'[1]S'!A1", "[2]S!$B$2*'[1]S'!A1", "[2]S!$B$2*'[1]S'!A1",
         "[2]S!$B$2*'[1]S'!A1"},
        {"SUM('C:\\d\\[2]S'!A1:B2)", "SUM('C:\\d\\[2]S'!A1:B2)", "SUM('C:\\d\\[2]S'!A1:B2)",
         "SUM('C:\\d\\[2]S'!A1:B2)", "SUM('C:\\d\\[2]S'!A1:B2)"},
        {"'[02]S'!A1", "'[02]S'!A1", "'[02]S'!A1", "'[02]S'!A1", "'[02]S'!A1"},
        {"[1]S!A1+S!A1+SUM(Sales[Amount])", "[1]S!A1+S!A1+SUM(Sales[Amount])", "[1]S!A1+S!A1+SUM(Sales[Amount])",
         "[1]S!A1+S!A1+SUM(Costs[Amount])", "[1]S!A1+#REF!+SUM(#REF!)"},
    };
    int row = 2;
    for (const auto& c : accepted) {
        ASSERT_EQ(ws_set_formula(ws, row, 5, c.typed), 1) << c.typed << ": " << last_message();
        EXPECT_STREQ(ws_get_formula_expr(ws, row++, 5), c.typed);
    }
    api_test::saved_document saved = api_test::save_and_load(doc, "two_links_saved");
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* loaded = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    row = 2;
    for (const auto& c : accepted)
        EXPECT_STREQ(ws_get_formula_expr(loaded, row++, 5), c.typed);
    doc_release(saved.loaded);

    // Below the inserted row from now on, and right of the inserted column once it is there.
    int col = 5;
    const auto expect_all = [&](const char* what, const char* linked_cell::*field) {
        int at = 3;
        for (const auto& c : accepted)
            EXPECT_STREQ(ws_get_formula_expr(ws, at++, col), c.*field) << what << ": " << c.typed;
    };
    ASSERT_EQ(ws_insert_row(ws, 1, 1), 1) << last_message();
    expect_all("rows inserted", &linked_cell::rows_inserted);
    ASSERT_EQ(ws_insert_col(ws, 1, 1), 1) << last_message();
    col = 6;
    expect_all("columns inserted", &linked_cell::columns_inserted);
    td_set_display_name(table, "Costs");
    ASSERT_STREQ(td_display_name(table), "Costs") << last_message();
    expect_all("table renamed", &linked_cell::table_renamed);
    wb_delete_sheet(wb, 1);
    ASSERT_EQ(wb_sheet_count(wb), 1);
    expect_all("sheet deleted", &linked_cell::sheet_deleted);
}

// A defined name with its text after each edit of DefinedNamesReferToLinkedWorkbooks.
struct linked_name {
    const char* name;
    const char* typed;
    const char* rows_inserted;    // a row above Uses!A1
    const char* columns_inserted; // then a column before Uses!A1
    const char* table_renamed;    // then Prices renamed Costs
    const char* sheet_renamed;    // then Uses renamed Here
    const char* sheet_deleted;    // then Here deleted
};

// A defined name holds references into the linked workbooks as a cell does; only a cell or range
// without any sheet is refused for want of one. Edits of this workbook's sheet of the same name
// ("Uses") and of its table leave the other workbook's references alone.
TEST_F(TwoLinks, DefinedNamesReferToLinkedWorkbooks)
{
    xq_worksheet* uses = wb_add_worksheet(wb, "Uses");
    ASSERT_NE(uses, nullptr) << last_message();
    xq_tabledef* table = ws_add_tabledef(uses, "Prices", 5, 1, 8, 2);
    ASSERT_NE(table, nullptr) << last_message();
    ASSERT_EQ(td_set_col_name(table, 1, "Amount"), 1) << last_message();

    const linked_name cases[] = {
        {"FirstCell", "[1]Uses!A1", "[1]Uses!A1", "[1]Uses!A1", "[1]Uses!A1", "[1]Uses!A1", "[1]Uses!A1"},
        {"FirstQuoted", "'[1]Uses'!$A$1", "'[1]Uses'!$A$1", "'[1]Uses'!$A$1", "'[1]Uses'!$A$1", "'[1]Uses'!$A$1",
         "'[1]Uses'!$A$1"},
        {"FirstSum", "SUM([1]Uses!A1:A2)", "SUM([1]Uses!A1:A2)", "SUM([1]Uses!A1:A2)", "SUM([1]Uses!A1:A2)",
         "SUM([1]Uses!A1:A2)", "SUM([1]Uses!A1:A2)"},
        {"SecondColumn", "SUM([2]Uses!$A:$A)", "SUM([2]Uses!$A:$A)", "SUM([2]Uses!$A:$A)", "SUM([2]Uses!$A:$A)",
         "SUM([2]Uses!$A:$A)", "SUM([2]Uses!$A:$A)"},
        {"SecondPath", "'x[2]Uses'!$C$3", "'x[2]Uses'!$C$3", "'x[2]Uses'!$C$3", "'x[2]Uses'!$C$3", "'x[2]Uses'!$C$3",
         "'x[2]Uses'!$C$3"},
        {"Mixed", "[1]Uses!$A$1+Uses!$A$1", "[1]Uses!$A$1+Uses!$A$2", "[1]Uses!$A$1+Uses!$B$2",
         "[1]Uses!$A$1+Uses!$B$2", "[1]Uses!$A$1+Here!$B$2", "[1]Uses!$A$1+#REF!"},
        {"Tabled", "[2]Uses!A1*SUM(Prices[Amount])", "[2]Uses!A1*SUM(Prices[Amount])",
         "[2]Uses!A1*SUM(Prices[Amount])", "[2]Uses!A1*SUM(Costs[Amount])", "[2]Uses!A1*SUM(Costs[Amount])",
         "[2]Uses!A1*SUM(#REF!)"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(wb_set_defined_name(wb, c.name, c.typed, nullptr), 1) << c.typed << ": " << last_message();
        EXPECT_STREQ(name_expr(wb, c.name), c.typed);
    }
    const struct {
        const char* typed;
        std::string message;
    } refused[] = {
        {"A1", "Please add the sheet name and '!' before the cell and range references."},
        {"[1]Uses!A1+A1", "Please add the sheet name and '!' before the cell and range references."},
        {"SUM([2]Uses!A1,B1:B2)", "Please add the sheet name and '!' before the cell and range references."},
        {"[3]Uses!A1", std::string(no_link) + "[3]Uses!A1"},
        {"'x[0]Uses'!A1", std::string(no_link) + "'x[0]Uses'!A1"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(wb_set_defined_name(wb, "Refused", c.typed, nullptr), 0) << c.typed;
        EXPECT_EQ(last_message(), c.message) << c.typed;
    }
    EXPECT_EQ(name_expr(wb, "Refused"), nullptr);

    api_test::saved_document saved = api_test::save_and_load(doc, "linked_names_saved");
    EXPECT_NE(saved.book.find("<definedName name=\"FirstSum\">SUM([1]Uses!A1:A2)</definedName>"), std::string::npos)
        << saved.book;
    ASSERT_NE(saved.loaded, nullptr);
    for (const auto& c : cases)
        EXPECT_STREQ(name_expr(doc_get_workbook(saved.loaded), c.name), c.typed);
    doc_release(saved.loaded);

    const auto expect_all = [&](const char* what, const char* linked_name::*field) {
        for (const auto& c : cases)
            EXPECT_STREQ(name_expr(wb, c.name), c.*field) << what << ": " << c.name;
    };
    ASSERT_EQ(ws_insert_row(uses, 1, 1), 1) << last_message();
    expect_all("rows inserted", &linked_name::rows_inserted);
    ASSERT_EQ(ws_insert_col(uses, 1, 1), 1) << last_message();
    expect_all("columns inserted", &linked_name::columns_inserted);
    td_set_display_name(table, "Costs");
    ASSERT_STREQ(td_display_name(table), "Costs") << last_message();
    expect_all("table renamed", &linked_name::table_renamed);
    wb_rename_sheet(wb, 1, "Here");
    ASSERT_STREQ(wb_sheet_name(wb, 1), "Here") << last_message();
    expect_all("sheet renamed", &linked_name::sheet_renamed);
    wb_delete_sheet(wb, 1);
    ASSERT_EQ(wb_sheet_count(wb), 1);
    expect_all("sheet deleted", &linked_name::sheet_deleted);
}

} // namespace
