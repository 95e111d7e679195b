#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "common/include/ziputil/zip_archive.h"
#include "common/zip_test_support.h"

// Formula texts as other programs write them: what a spreadsheet program reads as a formula is
// set, what it refuses is refused, the same for cells and for defined names.
namespace {

using api_test::last_message;

struct formula_case {
    bool valid;
    std::string category;
    std::string text;
};

std::string unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += text[i];
        }
    }
    return out;
}

// A formula as the setter keeps it: without blanks around it and without the file format's
// prefix before newer functions.
std::string as_kept(std::string text)
{
    for (std::size_t at = text.find("_xlfn."); at != std::string::npos; at = text.find("_xlfn."))
        text.erase(at, 6);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// verdict, category and formula, tab-separated; "#" starts a comment line.
std::vector<formula_case> read_cases(const std::string& path)
{
    std::vector<formula_case> cases;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        cases.push_back({line.substr(0, first) == "valid", line.substr(first + 1, second - first - 1),
                         unescaped(line.substr(second + 1))});
    }
    return cases;
}

// Sheets S, Other, It's, Ünï ß and Sheet 2 with numbers in A1:F20; the names MyName, Prices,
// Num and LocName (local to S); the table Tbl on Other!A10:C14.
class FormulasAsWritten : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"S", "Other", "It's", "\xC3\x9Cn\xC3\xAF \xC3\x9F", "Sheet 2"}) {
            xq_worksheet* sheet = wb_add_worksheet(wb, name);
            ASSERT_NE(sheet, nullptr) << last_message();
            for (int row = 1; row <= 20; ++row)
                for (int col = 1; col <= 6; ++col)
                    ws_set_num(sheet, row, col, row * 10 + col);
        }
        ASSERT_EQ(wb_set_defined_name(wb, "MyName", "S!$A$1", nullptr), 1) << last_message();
        ASSERT_EQ(wb_set_defined_name(wb, "Prices", "Other!$B$1:$B$5", nullptr), 1) << last_message();
        ASSERT_EQ(wb_set_defined_name(wb, "Num", "42", nullptr), 1) << last_message();
        ASSERT_EQ(wb_set_defined_name(wb, "LocName", "S!$C$1", "S"), 1) << last_message();
        xq_worksheet* other = wb_get_sheet(wb, 1);
        xq_tabledef* table = ws_add_tabledef(other, "Tbl", 10, 1, 14, 3);
        ASSERT_NE(table, nullptr) << last_message();
        ASSERT_EQ(td_set_col_name(table, 0, "Col1"), 1) << last_message();
        ASSERT_EQ(td_set_col_name(table, 1, "Col2"), 1) << last_message();
        ASSERT_EQ(td_set_col_name(table, 2, "Col 3"), 1) << last_message();
    }
    void TearDown() override { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
};

TEST_F(FormulasAsWritten, CasesReadByAnotherProgram)
{
    const std::vector<formula_case> cases = read_cases(XQ_TEST_DATA_DIR "/formula-cases.tsv");
    ASSERT_GT(cases.size(), 600u);
    xq_worksheet* s = wb_get_sheet(wb, 0);
    int row = 30;
    int wrong = 0;
    for (const formula_case& c : cases) {
        xq::refuse("none");
        const int set = ws_set_formula(s, row, 8, c.text.c_str());
        if (set != (c.valid ? 1 : 0)) {
            ++wrong;
            ADD_FAILURE() << c.category << " " << (c.valid ? "valid" : "invalid") << ": " << c.text.substr(0, 80)
                          << " -> " << last_message().substr(0, 120);
        } else if (set) {
            EXPECT_EQ(ws_get_formula_expr(s, row, 8), as_kept(c.text));
        }
        ++row;
    }
    EXPECT_EQ(wrong, 0);
}

// Texts beside the table's: what the library writes itself after an edit, the remaining error
// constants, a quoted 3-D span, and prefixes, ranges and rows that name nothing.
TEST_F(FormulasAsWritten, FurtherTextsAcceptedAndRefused)
{
    xq_worksheet* s = wb_get_sheet(wb, 0);
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"#REF!*2", true}, {"Other!#REF!", true}, {"#NAME?", true}, {"#NULL!+1", true}, {"{1,#N/A}", true},
        {"SUM('Sheet 2:It''s'!A1:B2)", true}, {"SUM(S:Other!A1:B2)", true}, {"(4)-5", true},
        {"SUM('It''s':'Sheet 2'!A1:B2)", true}, {"COUNT('S':Other!5:5)", true}, {"COUNT('S:Other'!A:B)", true},
        {"SUM(Other:'No Sheet'!A1)", false}, {"SUM('No Sheet':Other!A1)", false}, {"COUNT('S:No'!5:5)", false},
        {"SUM(E60:E64)-SUM(E65:E70)", true}, {"1E5", true}, {"1e+308", true}, {"SUM(A1,\r\nB1)", true},
        {"'It''s'!A1:B2:", false}, {"SUM(Ot\"her!A1)", false}, {"1048577:1048577", false}, {"0:0", false},
        {"SUM(1:1048577)", false}, {"NoSheet!A1", false}, {"SUM('S:NoSheet'!A1)", false}, {"#REF", false},
        {"SUM(NoSheet:Other!A1)", false}, {"IF(1,2,3,4)", false}, {"\"a\" \"b\"", false},
        // Structured references name a table of the workbook and its columns, in any case.
        {"SUM(Tbl[Col1])", true}, {"SUM(tbl[[#All],[col1]:[Col 3]])", true}, {"Tbl[#Headers]", true},
        {"SUM(NoTable[Col1])", false}, {"SUM(Tbl[NoCol])", false}, {"SUM(Tbl[[Col1]:[NoCol]])", false},
    };
    for (const auto& c : cases) {
        const std::string text = unescaped(c.text);
        EXPECT_EQ(ws_set_formula(s, 30, 8, text.c_str()), c.valid ? 1 : 0) << c.text << ": " << last_message();
    }
    for (const auto& [text, name] : {std::pair{"SUM(NoTable[Col1])", "NoTable"}, {"Tbl[NoCol]*2", "Tbl[NoCol]"}}) {
        EXPECT_EQ(ws_set_formula(s, 30, 8, text), 0);
        EXPECT_EQ(last_message(), std::string("Undefined name: ") + name);
        EXPECT_EQ(wb_set_defined_name(wb, "Part", text, nullptr), 0);
        EXPECT_EQ(last_message(), std::string("Undefined name: ") + name);
    }
}

// Names spreadsheet programs define are usable in formulas, or refused where they are defined.
TEST_F(FormulasAsWritten, DefinedNamesAreUsableOrRefused)
{
    xq_worksheet* s = wb_get_sheet(wb, 0);
    for (const char* name : {"Rate", "Sum", "Vlook1"}) {
        ASSERT_EQ(wb_set_defined_name(wb, name, "S!$B$1", nullptr), 1) << name << ": " << last_message();
        const std::string text = std::string(name) + "*2";
        EXPECT_EQ(ws_set_formula(s, 30, 8, text.c_str()), 1) << text << ": " << last_message();
    }
    // The functions of the same names stay callable.
    EXPECT_EQ(ws_set_formula(s, 31, 8, "SUM(Sum,RATE(1,2,3))"), 1) << last_message();
    // Alone, a function's name is the defined name in any case, and nothing without one.
    EXPECT_EQ(ws_set_formula(s, 31, 8, "SUM"), 1) << last_message();
    EXPECT_EQ(ws_set_formula(s, 31, 8, "AVERAGE"), 0);

    const struct {
        const char* name;
        const char* message;
    } refused[] = {
        {"XFE1", "A defined name cannot be a cell reference such as A1 or R1C1."},
        {"zzz99", "A defined name cannot be a cell reference such as A1 or R1C1."},
        {"_xlnm.Mine", "A defined name cannot start with \"_xlnm.\" unless it is a built-in name such as _xlnm.Print_Area."},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(wb_set_defined_name(wb, c.name, "S!$B$1", nullptr), 0) << c.name;
        EXPECT_EQ(last_message(), c.message) << c.name;
    }
    EXPECT_EQ(wb_set_defined_name(wb, "_xlnm._FilterDatabase", "Other!$A$10:$C$14", "Other"), 1) << last_message();
    EXPECT_EQ(wb_add_worksheet(wb, "history"), nullptr);
    EXPECT_EQ(last_message(), "History is a sheet name reserved by spreadsheet programs.");
}

// The formula-cases table holds for defined names too: a name's expression goes through the
// same parser and checks.
TEST_F(FormulasAsWritten, DefinedNameExpressionsTakeTheSameTexts)
{
    const std::vector<formula_case> cases = read_cases(XQ_TEST_DATA_DIR "/formula-cases.tsv");
    int n = 0;
    for (const formula_case& c : cases) {
        const std::string name = "Case" + std::to_string(n++);
        // A name's references need their sheet: each case is taken as seen from sheet S.
        const int set = wb_set_defined_name(wb, name.c_str(), c.text.c_str(), "S");
        if (c.valid && set == 0 && last_message().find("add the sheet name") != std::string::npos)
            continue;
        EXPECT_EQ(set, c.valid ? 1 : 0) << c.category << ": " << c.text.substr(0, 80) << " -> " << last_message();
    }
}

// 3-D references and blanks between tokens follow sheet and line edits: sheets S, Other, It's,
// Ünï ß and Sheet 2 in this order; the formula is set on S (or on Other) at H30.
TEST(FormulasAsWrittenEdits, SpansAndBlanksFollowEdits)
{
    const struct {
        const char* formula;
        std::function<void(xq_workbook*)> edit;
        const char* after;
        bool on_other = false;
        // The row the formula is on after the edit.
        int row = 30;
    } cases[] = {
        {"SUM(Other:'It''s'!A1)", [](xq_workbook* wb) { wb_rename_sheet(wb, 1, "Two"); }, "SUM('Two:It''s'!A1)"},
        {"SUM(Other:'It''s'!A1)", [](xq_workbook* wb) { wb_rename_sheet(wb, 2, "Its"); }, "SUM(Other:Its!A1)"},
        {"SUM('Other:It''s'!A1:B2)", [](xq_workbook* wb) { wb_rename_sheet(wb, 1, "New one"); },
         "SUM('New one:It''s'!A1:B2)"},
        // A span whose end sheet goes shrinks to the sheets left; it goes when they all do.
        {"SUM(Other:'Sheet 2'!A1)", [](xq_workbook* wb) { wb_delete_sheet(wb, 1); }, "SUM('It''s:Sheet 2'!A1)"},
        {"SUM(Other:'Sheet 2'!A1)", [](xq_workbook* wb) { wb_delete_sheet(wb, 4); },
         "SUM('Other:\xC3\x9Cn\xC3\xAF \xC3\x9F'!A1)"},
        {"SUM(Other:'Sheet 2'!A1)", [](xq_workbook* wb) { wb_delete_sheet(wb, 2); }, "SUM(Other:'Sheet 2'!A1)"},
        {"SUM(Other:'It''s'!A1)", [](xq_workbook* wb) { wb_delete_sheet(wb, 1); }, "SUM('It''s'!A1)"},
        {"SUM(Other:'It''s'!A1)", [](xq_workbook* wb) { wb_delete_sheet(wb, 2); }, "SUM(Other!A1)"},
        {"SUM(Other:'It''s'!A1)",
         [](xq_workbook* wb) {
             wb_delete_sheet(wb, 2);
             wb_delete_sheet(wb, 1);
         },
         "SUM(#REF!)"},
        {"SUM(S:Other!A1)", [](xq_workbook* wb) { wb_delete_sheet(wb, 0); }, "SUM(Other!A1)", true},
        {"SUM('It''s:Sheet 2'!B2)",
         [](xq_workbook* wb) {
             wb_delete_sheet(wb, 4);
             wb_delete_sheet(wb, 2);
             wb_delete_sheet(wb, 2);
         },
         "SUM(#REF!)"},
        {"SUM(Other:Other!A1)+1", [](xq_workbook* wb) { wb_delete_sheet(wb, 1); }, "SUM(#REF!)+1"},
        {"Other!A1+SUM(Other:'It''s'!A1)", [](xq_workbook* wb) { wb_delete_sheet(wb, 1); }, "#REF!+SUM('It''s'!A1)"},
        {"COUNT(Other:'It''s'!A:A)", [](xq_workbook* wb) { ws_delete_col(wb_get_sheet(wb, 1), 1, 1); },
         "COUNT(Other:'It''s'!A:A)"},
        {"SUM(Other:'It''s'!A5)", [](xq_workbook* wb) { ws_insert_row(wb_get_sheet(wb, 2), 1, 3); },
         "SUM(Other:'It''s'!A5)"},
        {"SUM(Other:'It''s'!A5)+A5", [](xq_workbook* wb) { ws_insert_row(wb_get_sheet(wb, 0), 1, 3); },
         "SUM(Other:'It''s'!A5)+A8", false, 33},
        {"SUM(Other:'It''s'!A1)", [](xq_workbook* wb) { wb_shift_sheet(wb, 2, 0); }, "SUM(Other:'It''s'!A1)"},
        // Blanks between tokens are read as blanks and kept.
        {"A3\n+A4", [](xq_workbook* wb) { ws_insert_row(wb_get_sheet(wb, 0), 1, 2); }, "A5\n+A6", false, 32},
        {"SUM(A1,\r\n\tOther!B2)", [](xq_workbook* wb) { ws_insert_col(wb_get_sheet(wb, 1), 1, 1); },
         "SUM(A1,\r\n\tOther!C2)"},
        {"S!A3 \n S!A4", [](xq_workbook* wb) { ws_delete_row(wb_get_sheet(wb, 0), 1, 1); }, "S!A2 \n S!A3", true},
    };
    for (const auto& c : cases) {
        xq_document* doc = create_document();
        xq_workbook* wb = doc_get_workbook(doc);
        for (const char* name : {"S", "Other", "It's", "\xC3\x9Cn\xC3\xAF \xC3\x9F", "Sheet 2"})
            ASSERT_NE(wb_add_worksheet(wb, name), nullptr);
        const std::string before = unescaped(c.formula);
        xq_worksheet* holder = wb_get_sheet(wb, c.on_other ? 1 : 0);
        ASSERT_EQ(ws_set_formula(holder, 30, 8, before.c_str()), 1) << c.formula << ": " << last_message();
        xq::refuse("none");
        c.edit(wb);
        EXPECT_EQ(last_message().find("could not be parsed"), std::string::npos) << c.formula;
        const char* text = ws_get_formula_expr(holder, c.row, 8);
        EXPECT_STREQ(text, unescaped(c.after).c_str()) << c.formula;
        doc_release(doc);
    }
}

using workbook_edit = std::function<void(xq_workbook*)>;

using api_test::sheet_at;

workbook_edit renamed(const char* sheet, const char* name)
{
    return [=](xq_workbook* wb) { wb_rename_sheet(wb, sheet_at(wb, sheet), name); };
}

workbook_edit deleted(std::vector<const char*> sheets)
{
    return [=](xq_workbook* wb) {
        for (const char* sheet : sheets)
            wb_delete_sheet(wb, sheet_at(wb, sheet));
    };
}

// Lines inserted (count > 0) or deleted (count < 0) from line first on the sheet.
workbook_edit lines(const char* sheet, bool rows, int first, int count)
{
    return [=](xq_workbook* wb) {
        xq_worksheet* ws = wb_get_sheet(wb, sheet_at(wb, sheet));
        const int done = rows ? (count > 0 ? ws_insert_row(ws, first, count) : ws_delete_row(ws, first, first - count - 1))
                              : (count > 0 ? ws_insert_col(ws, first, count) : ws_delete_col(ws, first, first - count - 1));
        EXPECT_EQ(done, 1) << last_message();
    };
}

// 3-D references of every form files hold: between sheets named like cells past the last column
// (Sheet1:Sheet3) or like cells (S1:S3), each end quoted on its own as LibreOffice writes them,
// over whole rows or columns, and over one sheet. Set on sheet Sum at H30 and edited; what the
// edit wrote is set again and saved.
TEST(FormulasAsWrittenEdits, SpansOfEveryFormFollowEdits)
{
    const struct {
        const char* formula;
        workbook_edit edit;
        const char* after;
        // The row the formula is on after the edit.
        int row = 30;
    } cases[] = {
        {"SUM(Sheet1:Sheet3!A1)", renamed("Sheet3", "Sheet9"), "SUM(Sheet1:Sheet9!A1)"},
        {"SUM(Sheet1:Sheet3!A1)", renamed("Sheet1", "First"), "SUM(First:Sheet3!A1)"},
        {"SUM(sheet1:SHEET3!$A$1:B2)", deleted({"Sheet3"}), "SUM(sheet1:Sheet2!$A$1:B2)"},
        {"SUM(Sheet1:Sheet3!A1)", deleted({"Sheet1"}), "SUM(Sheet2:Sheet3!A1)"},
        {"SUM(Sheet1:Sheet3!A1)", deleted({"Sheet2"}), "SUM(Sheet1:Sheet3!A1)"},
        {"SUM(Sheet1:Sheet3!A1)", deleted({"Sheet1", "Sheet2", "Sheet3"}), "SUM(#REF!)"},
        {"SUM(Sheet1:Sheet3!A11)", lines("Sheet3", true, 1, 1), "SUM(Sheet1:Sheet3!A11)"},
        {"SUM(Sheet1:Sheet3!B11)", lines("Sheet2", false, 1, -1), "SUM(Sheet1:Sheet3!B11)"},
        {"SUM(Sheet1:Sheet3!A1)+A1", lines("Sum", true, 1, 2), "SUM(Sheet1:Sheet3!A1)+A3", 32},
        {"SUM(S1:S3!A1)", renamed("S3", "S9"), "SUM('S1:S9'!A1)"},
        {"SUM(S1:S3!A1)", deleted({"S1"}), "SUM('S2:S3'!A1)"},
        {"SUM(S1:S3!A1)", lines("S1", true, 1, 1), "SUM('S1:S3'!A1)"},
        {"SUM(Data1:Data3!A1:B2)", deleted({"Data3"}), "SUM(Data1:Data2!A1:B2)"},
        // Each end quoted on its own, as LibreOffice writes it; written anew in the library's form.
        {"SUM('New First':'Last x'!B2)", renamed("Last x", "End"), "SUM('New First:End'!B2)"},
        {"SUM('New First':'Last x'!B2)", deleted({"New First"}), "SUM('Mid:Last x'!B2)"},
        {"SUM('New First':'Last x'!B2)", deleted({"Mid"}), "SUM('New First':'Last x'!B2)"},
        {"SUM('New First':'Last x'!B2)", lines("Last x", true, 1, 1), "SUM('New First':'Last x'!B2)"},
        {"SUM('It''s':'Sheet 2'!A1:B2)", renamed("It's", "Its"), "SUM('Its:Sheet 2'!A1:B2)"},
        {"SUM('Sheet1':'Sheet3'!A1)", renamed("Sheet3", "Sheet9"), "SUM(Sheet1:Sheet9!A1)"},
        {"SUM('New First':Mid!B2)", deleted({"Mid"}), "SUM('New First'!B2)"},
        // Whole rows and columns.
        {"COUNT('Mid:Last x'!5:5)", renamed("Last x", "End"), "COUNT(Mid:End!5:5)"},
        {"COUNT('Mid:Last x'!5:5)", deleted({"Mid"}), "COUNT('Last x'!5:5)"},
        {"COUNT('Mid:After'!A:A)", deleted({"After"}), "COUNT('Mid:Last x'!A:A)"},
        {"COUNT('Mid:After'!A:A)", lines("Mid", false, 1, -1), "COUNT('Mid:After'!A:A)"},
        {"COUNT(Mid:After!$A:$B)", renamed("After", "Later"), "COUNT(Mid:Later!$A:$B)"},
        {"COUNT('New First':'Last x'!3:4)", deleted({"Last x"}), "COUNT('New First:Mid'!3:4)"},
        {"COUNT(Sheet1:Sheet3!2:2)", deleted({"Sheet1", "Sheet3"}), "COUNT(Sheet2!2:2)"},
        // A span of one sheet has its cells there and follows them.
        {"SUM(Mid:Mid!A1)", lines("Mid", true, 1, 1), "SUM(Mid!A2)"},
        {"SUM(Sheet1:Sheet1!A1:C2)", lines("Sheet1", false, 2, -1), "SUM(Sheet1!A1:B2)"},
        {"SUM(Mid:Mid!A1)", lines("Mid", true, 1, -1), "SUM(#REF!)"},
        {"SUM('Last x':'Last x'!A1)+1", lines("Last x", false, 1, 2), "SUM('Last x'!C1)+1"},
        {"SUM(Mid:Mid!A1)", lines("After", true, 1, 1), "SUM(Mid:Mid!A1)"},
    };
    const auto workbook = [](std::vector<const char*> renamed) {
        xq_document* doc = create_document();
        renamed.insert(renamed.begin(), {"Sheet1", "Sheet2", "Sheet3", "Sum", "S1", "S2", "S3", "Data1", "Data2",
                                         "Data3", "New First", "Mid", "Last x", "After", "It's", "Sheet 2"});
        for (const char* name : renamed)
            EXPECT_NE(wb_add_worksheet(doc_get_workbook(doc), name), nullptr) << name << ": " << last_message();
        return doc;
    };
    for (const auto& c : cases) {
        xq_document* doc = workbook({});
        xq_workbook* wb = doc_get_workbook(doc);
        xq_worksheet* sum = wb_get_sheet(wb, 3);
        ASSERT_EQ(ws_set_formula(sum, 30, 8, c.formula), 1) << c.formula << ": " << last_message();
        xq::refuse("none");
        c.edit(wb);
        EXPECT_EQ(last_message().find("could not be parsed"), std::string::npos) << c.formula;
        EXPECT_STREQ(ws_get_formula_expr(sum, c.row, 8), c.after) << c.formula;
        EXPECT_EQ(ws_set_formula(sum, c.row, 8, c.after), 1) << c.after << ": " << last_message();
        doc_release(doc);
    }
    // Every text an edit wrote is saved as set, in one workbook with the sheets renamed beside the
    // others (a save costs), where a span may now run the other way ("First:Sheet3" with First last).
    xq_document* doc = workbook({"Sheet9", "First", "S9", "End", "Its", "Later"});
    xq_worksheet* sum = wb_get_sheet(doc_get_workbook(doc), 3);
    std::vector<std::string> kept;
    for (int row = 1; row <= static_cast<int>(std::size(cases)); ++row) {
        EXPECT_EQ(ws_set_formula(sum, row, 1, cases[row - 1].after), 1) << cases[row - 1].after << ": " << last_message();
        kept.push_back(api_test::formula_at(sum, row, 1));
    }
    const api_test::scratch_file file("spans.xlsx");
    ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
    doc_release(doc);
    doc = doc_load(file.path().c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    sum = wb_get_sheet(doc_get_workbook(doc), 3);
    for (int row = 1; row <= static_cast<int>(std::size(cases)); ++row)
        EXPECT_EQ(api_test::formula_at(sum, row, 1), kept[row - 1]) << row;
    doc_release(doc);
}

// A LibreOffice-saved workbook (sheets Sheet1, Sheet2, Sheet3, New First, Last x; formulas on Sum
// A1:A5) keeps its spans in LibreOffice's form until an edit rewrites them.
TEST(FormulasAsWrittenEdits, SpansSavedByLibreOfficeFollowEdits)
{
    const std::vector<std::string> loaded = {"SUM(Sheet1:Sheet3!A1:A1)", "SUM('New First':'Last x'!B2:B2)",
                                             "SUM(Sheet3:'New First'!A1:B2)", "COUNT(Sheet1:Sheet3!A2:AMJ2)",
                                             "SUM(Sheet2!A1:A1)"};
    const struct {
        workbook_edit edit;
        std::vector<std::string> after;
    } cases[] = {
        {[](xq_workbook*) {}, loaded},
        {renamed("Sheet3", "Sheet9"),
         {"SUM(Sheet1:Sheet9!A1:A1)", loaded[1], "SUM('Sheet9:New First'!A1:B2)", "COUNT(Sheet1:Sheet9!A2:AMJ2)",
          loaded[4]}},
        {deleted({"New First"}), {loaded[0], "SUM('Last x'!B2:B2)", "SUM(Sheet3!A1:B2)", loaded[3], loaded[4]}},
        {deleted({"Sheet1"}),
         {"SUM(Sheet2:Sheet3!A1:A1)", loaded[1], loaded[2], "COUNT(Sheet2:Sheet3!A2:AMJ2)", loaded[4]}},
        {lines("Sheet2", true, 1, 1), {loaded[0], loaded[1], loaded[2], loaded[3], "SUM(Sheet2!A2:A2)"}},
    };
    for (const auto& c : cases) {
        xq_document* doc = doc_load(XQ_TEST_DATA_DIR "/lo-sheet-spans.xlsx");
        ASSERT_NE(doc, nullptr) << last_message();
        xq_workbook* wb = doc_get_workbook(doc);
        c.edit(wb);
        xq_worksheet* sum = wb_get_sheet(wb, sheet_at(wb, "Sum"));
        for (int row = 1; row <= 5; ++row) {
            EXPECT_EQ(ws_get_formula_expr(sum, row, 1), c.after[row - 1]) << row;
            EXPECT_EQ(ws_set_formula(sum, row, 1, c.after[row - 1].c_str()), 1) << c.after[row - 1] << last_message();
        }
        doc_release(doc);
    }
}

// Every formula of the workbooks the tests hold is set again, as read, in its own cell.
TEST(FormulasAsWrittenWalk, LoadedFormulasAreSetAgain)
{
    const std::filesystem::path tests = std::filesystem::path(XQ_TEST_DATA_DIR).parent_path().parent_path();
    int formulas = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tests)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".xlsx" || path.string().find("/data/") == std::string::npos
            || entry.file_size() > 200000)
            continue;
        xq_document* doc = doc_load(path.c_str());
        if (!doc)
            continue;
        xq_workbook* wb = doc_get_workbook(doc);
        for (int index = 0; index < wb_sheet_count(wb); ++index) {
            xq_worksheet* ws = wb_get_sheet(wb, index);
            if (!ws)
                continue;
            for (int row = 1; row <= 100; ++row)
                for (int col = 1; col <= 40; ++col) {
                    if (!ws_contains_formula(ws, row, col))
                        continue;
                    const char* read = ws_get_formula_expr(ws, row, col);
                    if (!read)
                        continue;
                    const std::string text = read;
                    ++formulas;
                    EXPECT_EQ(ws_set_formula(ws, row, col, text.c_str()), 1)
                        << path.filename() << " " << ws_name(ws) << " R" << row << "C" << col << ": " << text << " -> "
                        << last_message();
                }
        }
        doc_release(doc);
    }
    EXPECT_GT(formulas, 100);
}

} // namespace

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '"' ? std::string("&quot;") : std::string(1, c);
    return out;
}

// A loaded formula is kept whole however long the file wrote it, and saved as read: a formula cut
// to some length would no longer parse.
TEST(FormulasAsWrittenFiles, LongLoadedFormulaIsKeptWhole)
{
    const struct {
        const char* term;
        const char* open;
    } cases[] = {
        {"1", "<f>"}, {"A2", "<f>"}, {"SUM(S!B2:C3)", "<f>"}, {"\"text\"", "<f>"}, {"Name1", "<f>"},
        {"A2", "<f t=\"shared\" ref=\"A1\" si=\"0\">"}, {"B2", "<f t=\"array\" ref=\"A1\">"},
    };
    for (const auto& [term, open_tag] : cases) {
        std::string long_formula = term;
        while (long_formula.size() < 40000)
            long_formula += std::string("+") + term;
        zip_test::scratch_dir dir;
        const std::filesystem::path made = dir.path / "made.xlsx";
        xq_document* doc = create_document();
        ASSERT_EQ(ws_set_formula(wb_add_worksheet(doc_get_workbook(doc), "S"), 1, 1, "1+1"), 1) << last_message();
        ASSERT_EQ(wb_set_defined_name(doc_get_workbook(doc), "Name1", "S!$A$2", nullptr), 1) << last_message();
        ASSERT_EQ(doc_save(doc, made.c_str()), 1) << last_message();
        doc_release(doc);

        // The same package with the short formula swapped for the long one.
        xq::zip_archive zip;
        zip.open_zip_file(made.string());
        zip_test::entry_list entries;
        for (const auto& entry : zip.entries()) {
            std::string bytes = zip_test::read_buffered(zip, entry.name);
            if (entry.name == "xl/worksheets/sheet1.xml") {
                const std::size_t at = bytes.find("<f>1+1</f>");
                ASSERT_NE(at, std::string::npos) << bytes;
                bytes.replace(at, 10, open_tag + escaped(long_formula) + "</f>");
            }
            entries.emplace_back(entry.name, bytes);
        }
        zip.close_zip_file();
        const std::filesystem::path edited = dir.path / "long.xlsx";
        zip_test::write_zip(edited, entries);

        xq_document* loaded = doc_load(edited.c_str());
        ASSERT_NE(loaded, nullptr) << last_message();
        xq_worksheet* s = wb_get_sheet(doc_get_workbook(loaded), 0);
        const char* read = ws_get_formula_expr(s, 1, 1);
        ASSERT_NE(read, nullptr) << last_message();
        EXPECT_EQ(std::string(read), long_formula) << term;
        // An edit elsewhere on the sheet has the formula rewritten, still whole.
        ASSERT_EQ(ws_insert_col(s, 10, 1), 1) << last_message();
        const std::filesystem::path saved = dir.path / "saved.xlsx";
        ASSERT_EQ(doc_save(loaded, saved.c_str()), 1) << last_message();
        doc_release(loaded);

        xq::zip_archive out;
        out.open_zip_file(saved.string());
        const std::string sheet = zip_test::read_buffered(out, "xl/worksheets/sheet1.xml");
        out.close_zip_file();
        const std::size_t open = sheet.find("<f");
        ASSERT_NE(open, std::string::npos) << sheet.substr(0, 400);
        const std::size_t text = sheet.find('>', open) + 1;
        EXPECT_EQ(sheet.substr(text, sheet.find("</f>", open) - text), escaped(long_formula)) << term;
    }
}
