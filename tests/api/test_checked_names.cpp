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
    };
    for (const name_case& c : names) {
        const int set = wb_set_defined_name(wb, c.name.c_str(), "Sheet1!$A$1", nullptr);
        EXPECT_EQ(set, c.message ? 0 : 1) << c.name << ": " << last_message();
        if (c.message) {
            EXPECT_EQ(last_message(), c.message) << c.name;
        }
    }
    EXPECT_EQ(wb_defined_name_num(wb), 8);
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
    const name_case names[] = {
        {"has space", "A table name must start with a letter, '_' or '\\' and hold only letters, digits, '_' and '.'."},
        {"A1", "A table name cannot be a cell reference such as A1 or R1C1."},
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
    ASSERT_EQ(ws_set_tabledef_name(ws, 0, "SALES"), 1) << last_message();
    EXPECT_STREQ(ws_get_tabledef_name(ws, 0), "SALES");
    // The display name, which formulas use, follows the same rules.
    xq_tabledef* renamed = ws_get_tabledef(ws, 0);
    td_set_display_name(renamed, "Totals");
    EXPECT_EQ(last_message(), taken);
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
