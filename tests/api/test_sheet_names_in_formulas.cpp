#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "api_support.h"

// Sheet names in formulas as files write them: a name that reads as a cell quoted, and a 3-D
// span over the sheets between its ends, written in the workbook's order, whichever end is typed
// or read first.
namespace {

using api_test::last_message;

// The sheets, in this order; formulas stand on Sum, the first.
const std::vector<const char*> sheet_names = {"Sum", "Q1", "Q2", "Q3", "Q4", "A1", "R2C3", "Sheet1", "Sheet2",
                                              "Sheet3", "Sheet4"};

xq_document* workbook()
{
    xq_document* doc = create_document();
    for (const char* name : sheet_names)
        EXPECT_NE(wb_add_worksheet(doc_get_workbook(doc), name), nullptr) << name << ": " << last_message();
    return doc;
}

using api_test::sheet_at;

using workbook_edit = std::function<void(xq_workbook*)>;

workbook_edit renamed(const char* sheet, const char* name)
{
    return [=](xq_workbook* wb) {
        wb_rename_sheet(wb, sheet_at(wb, sheet), name);
        EXPECT_STREQ(wb_sheet_name(wb, sheet_at(wb, name)), name);
    };
}

workbook_edit deleted(const char* sheet)
{
    return [=](xq_workbook* wb) {
        const int count = wb_sheet_count(wb);
        wb_delete_sheet(wb, sheet_at(wb, sheet));
        EXPECT_EQ(wb_sheet_count(wb), count - 1) << sheet;
    };
}

workbook_edit rows_inserted(const char* sheet)
{
    return [=](xq_workbook* wb) {
        EXPECT_EQ(ws_insert_row(wb_get_sheet(wb, sheet_at(wb, sheet)), 1, 1), 1) << last_message();
    };
}

const std::pair<std::string, char> entities[] = {
    {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}};

// A saved part's text with its character references read.
std::string read_references(std::string_view text)
{
    std::string read;
    for (std::size_t at = 0; at < text.size();) {
        const auto entity = std::find_if(std::begin(entities), std::end(entities),
                                         [&](const auto& e) { return text.substr(at).starts_with(e.first); });
        read += entity == std::end(entities) ? text[at] : entity->second;
        at += entity == std::end(entities) ? 1 : entity->first.size();
    }
    return read;
}

// The text of the formula element of a cell of a saved sheet, its character references read.
std::string saved_formula(const std::string& sheet, const std::string& cell)
{
    const std::size_t at = sheet.find("<c r=\"" + cell + "\"");
    if (at == std::string::npos)
        return "(no cell)";
    const std::size_t open = sheet.find("<f", at);
    if (open == std::string::npos || open > sheet.find("</c>", at))
        return "(no formula)";
    const std::size_t text = sheet.find('>', open) + 1;
    return read_references(std::string_view(sheet).substr(text, sheet.find("</f>", text) - text));
}

using api_test::save_and_load;
using api_test::saved_document;

struct kept_case {
    const char* typed;
    const char* kept;
};

// Each formula set on Sum from A1 down is kept as given in the table, saved so and read back so.
void expect_kept_saved_and_loaded(const std::vector<kept_case>& cases, const std::string& name)
{
    xq_document* doc = workbook();
    xq_worksheet* sum = wb_get_sheet(doc_get_workbook(doc), 0);
    for (int row = 1; row <= static_cast<int>(cases.size()); ++row) {
        const kept_case& c = cases[row - 1];
        ASSERT_EQ(ws_set_formula(sum, row, 1, c.typed), 1) << c.typed << ": " << last_message();
        EXPECT_EQ(api_test::formula_at(sum, row, 1), c.kept) << c.typed;
    }
    saved_document saved = save_and_load(doc, name);
    doc_release(doc);
    ASSERT_NE(saved.loaded, nullptr);
    sum = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    for (int row = 1; row <= static_cast<int>(cases.size()); ++row) {
        const kept_case& c = cases[row - 1];
        EXPECT_EQ(saved_formula(saved.sheet, "A" + std::to_string(row)), c.kept) << c.typed;
        EXPECT_EQ(api_test::formula_at(sum, row, 1), c.kept) << c.typed;
    }
    doc_release(saved.loaded);
}

struct edit_case {
    const char* typed;
    workbook_edit edit;
    const char* after;
};

// Each formula set on Sum!A1 of a workbook of its own (or, named, as the expression of its one
// defined name), edited; what the edit wrote is set again.
void expect_edited(const std::vector<edit_case>& cases, bool named = false)
{
    for (const edit_case& c : cases) {
        xq_document* doc = workbook();
        xq_workbook* wb = doc_get_workbook(doc);
        xq_worksheet* sum = wb_get_sheet(wb, 0);
        // The text of row 1 or 2, or of the name Span1 or Span2.
        const auto set = [&](int row, const char* text) {
            return named ? wb_set_defined_name(wb, ("Span" + std::to_string(row)).c_str(), text, nullptr)
                         : ws_set_formula(sum, row, 1, text);
        };
        ASSERT_EQ(set(1, c.typed), 1) << c.typed << ": " << last_message();
        c.edit(wb);
        const char* after = named ? wb_get_defined_name_expr(wb, 0) : ws_get_formula_expr(sum, 1, 1);
        EXPECT_STREQ(after, c.after) << c.typed;
        EXPECT_EQ(set(2, c.after), 1) << c.after << ": " << last_message();
        doc_release(doc);
    }
}

TEST(SheetNamesInFormulas, NamesReadingAsCellsAreQuoted)
{
    expect_kept_saved_and_loaded(
        {
            {"SUM(Q1:Q4!A1)", "SUM('Q1:Q4'!A1)"},
            {"SUM(Q1:'Q4'!A1:B2)", "SUM('Q1:Q4'!A1:B2)"},
            {"SUM('Q1:Q4'!A1)", "SUM('Q1:Q4'!A1)"},
            // Each end quoted on its own, as LibreOffice writes it, is kept.
            {"SUM('Q1':'Q4'!A1)", "SUM('Q1':'Q4'!A1)"},
            {"Q1!A1+1", "'Q1'!A1+1"},
            {"q2!$B$2*2", "'q2'!$B$2*2"},
            {"'Q3'!A1", "'Q3'!A1"},
            {"A1!B2+A1", "'A1'!B2+A1"},
            {"SUM(R2C3!A1:B2)", "SUM('R2C3'!A1:B2)"},
            {"COUNT(Q2!1:1)+COUNT(Q2!A:B)", "COUNT('Q2'!1:1)+COUNT('Q2'!A:B)"},
            {"Sheet1!A1+Q1!A1", "Sheet1!A1+'Q1'!A1"},
            {"SUM(Q1:Sheet1!A1)", "SUM('Q1:Sheet1'!A1)"},
            {"IF(Q1!A1,\"Q1!A1\",Q4!C3)", "IF('Q1'!A1,\"Q1!A1\",'Q4'!C3)"},
            // Names that read as nothing else stay bare.
            {"SUM(Sheet1:Sheet3!A1)+Sheet4!A1", "SUM(Sheet1:Sheet3!A1)+Sheet4!A1"},
        },
        "quoted");
}

TEST(SheetNamesInFormulas, QuotedNamesFollowEdits)
{
    expect_edited({
        {"SUM(Q1:Q4!A1)", renamed("Q4", "Q9"), "SUM('Q1:Q9'!A1)"},
        {"SUM(Q1:Q4!A1)", renamed("Q4", "Last"), "SUM('Q1:Last'!A1)"},
        {"SUM(Q1:Q4!A1)", deleted("Q1"), "SUM('Q2:Q4'!A1)"},
        {"SUM(Q1:Q4!A1)", deleted("Q2"), "SUM('Q1:Q4'!A1)"},
        {"SUM(Q1:Q2!A1)", deleted("Q1"), "SUM('Q2'!A1)"},
        {"Q1!A1+1", rows_inserted("Q1"), "'Q1'!A2+1"},
        {"Q1!A1+1", renamed("Q1", "First"), "First!A1+1"},
        {"Sheet1!A1+Q1!B1", renamed("Sheet1", "B5"), "'B5'!A1+'Q1'!B1"},
        {"SUM(Sheet1:Sheet2!A1)", renamed("Sheet2", "R1C1"), "SUM('Sheet1:R1C1'!A1)"},
        {"A1!B2+A1", deleted("A1"), "#REF!+A1"},
    });
}

// A defined name's expression is kept the same way, 3-D spans included: saved so, read back so
// and followed by edits as a cell's formula is.
TEST(SheetNamesInFormulas, DefinedNamesKeepTheirSheetsAsFilesWriteThem)
{
    xq_document* doc = workbook();
    xq_workbook* wb = doc_get_workbook(doc);
    const kept_case cases[] = {
        {"Q1!$A$1", "'Q1'!$A$1"},
        {"SUM(Q2!$A$1:$B$2,R2C3!$A$1,Sheet1!$A$1)", "SUM('Q2'!$A$1:$B$2,'R2C3'!$A$1,Sheet1!$A$1)"},
        {"Sheet1:Sheet3!$A$1", "Sheet1:Sheet3!$A$1"},
        {"Sheet3:Sheet1!$A$1:$B$2", "Sheet1:Sheet3!$A$1:$B$2"},
        {"'Sheet3:Sheet1'!$A$1", "Sheet1:Sheet3!$A$1"},
        {"SUM(Sheet1:Sheet3!$A$1)*2", "SUM(Sheet1:Sheet3!$A$1)*2"},
        {"SUM(Q4:Q1!$A$1)", "SUM('Q1:Q4'!$A$1)"},
        {"SUM('Q1:Q4'!$A$1,Sheet2:Sheet4!$B$2)", "SUM('Q1:Q4'!$A$1,Sheet2:Sheet4!$B$2)"},
        {"'Q1':'Q4'!$B$2", "'Q1':'Q4'!$B$2"},
        {"COUNT(Sheet4:Sheet2!$3:$3)", "COUNT(Sheet2:Sheet4!$3:$3)"},
        {"Sheet2:Sheet2!$A$1", "Sheet2:Sheet2!$A$1"},
    };
    int index = 0;
    for (const kept_case& c : cases) {
        const std::string name = "Name" + std::to_string(index);
        ASSERT_EQ(wb_set_defined_name(wb, name.c_str(), c.typed, nullptr), 1) << c.typed << ": " << last_message();
        EXPECT_STREQ(wb_get_defined_name_expr(wb, index++), c.kept) << c.typed;
    }
    // A local name's span too; a cell reads a name holding a span as it reads the span.
    ASSERT_EQ(wb_set_defined_name(wb, "Local", "Sheet4:Sheet1!$C$3", "Q1"), 1) << last_message();
    EXPECT_STREQ(wb_get_defined_name_expr(wb, index), "Sheet1:Sheet4!$C$3");
    EXPECT_EQ(ws_set_formula(wb_get_sheet(wb, 0), 1, 1, "SUM(Name2)+Q1!Local"), 1) << last_message();

    saved_document saved = save_and_load(doc, "named_spans");
    doc_release(doc);
    ASSERT_NE(saved.loaded, nullptr);
    xq_workbook* loaded = doc_get_workbook(saved.loaded);
    ASSERT_EQ(wb_defined_name_num(loaded), index + 1);
    const std::string book = read_references(saved.book);
    index = 0;
    for (const kept_case& c : cases) {
        EXPECT_NE(book.find(">" + std::string(c.kept) + "</definedName>"), std::string::npos) << c.kept;
        EXPECT_STREQ(wb_get_defined_name_expr(loaded, index++), c.kept) << c.typed;
    }
    EXPECT_STREQ(wb_get_defined_name_expr(loaded, index), "Sheet1:Sheet4!$C$3");
    doc_release(saved.loaded);

    expect_edited(
        {
            {"Sheet1:Sheet3!$A$1", renamed("Sheet3", "Sheet9"), "Sheet1:Sheet9!$A$1"},
            {"Sheet3:Sheet1!$A$1", renamed("Sheet1", "B5"), "'B5:Sheet3'!$A$1"},
            {"Sheet3:Sheet1!$A$1", deleted("Sheet1"), "Sheet2:Sheet3!$A$1"},
            {"Sheet1:Sheet3!$A$1:$B$2", deleted("Sheet3"), "Sheet1:Sheet2!$A$1:$B$2"},
            {"Sheet1:Sheet3!$A$1", deleted("Sheet2"), "Sheet1:Sheet3!$A$1"},
            {"SUM(Sheet1:Sheet2!$A$1)", deleted("Sheet1"), "SUM(Sheet2!$A$1)"},
            {"SUM(Q1:Q4!$A$1)", renamed("Q4", "Q9"), "SUM('Q1:Q9'!$A$1)"},
            {"SUM(Q1:Q4!$A$1)", renamed("Q1", "First"), "SUM('First:Q4'!$A$1)"},
            {"'Q1':'Q4'!$B$2", deleted("Q1"), "'Q2:Q4'!$B$2"},
            {"COUNT('Sheet1:Sheet2'!$A:$A)", deleted("Sheet2"), "COUNT(Sheet1!$A:$A)"},
            {"Sheet1:Sheet3!$A$1", rows_inserted("Sheet1"), "Sheet1:Sheet3!$A$1"},
            {"Sheet2:Sheet2!$A$1", rows_inserted("Sheet2"), "Sheet2!$A$2"},
            {"SUM(Q1:Q2!$A$1)*2",
             [](xq_workbook* wb) {
                 deleted("Q1")(wb);
                 deleted("Q2")(wb);
             },
             "SUM(#REF!)*2"},
        },
        true);
}

TEST(SheetNamesInFormulas, SpansWrittenInSheetOrder)
{
    expect_kept_saved_and_loaded(
        {
            {"SUM(Sheet3:Sheet1!A1)", "SUM(Sheet1:Sheet3!A1)"},
            {"SUM('Sheet3:Sheet1'!A1:B2)", "SUM(Sheet1:Sheet3!A1:B2)"},
            {"SUM('Sheet4':'Sheet2'!A1)", "SUM(Sheet2:Sheet4!A1)"},
            {"COUNT(Sheet4:Sheet2!3:3)", "COUNT(Sheet2:Sheet4!3:3)"},
            {"SUM(Q4:Q1!A1)", "SUM('Q1:Q4'!A1)"},
            {"SUM(Sheet2:Q3!A1)", "SUM('Q3:Sheet2'!A1)"},
            {"SUM(sheet3:SHEET1!B2)*2", "SUM(SHEET1:sheet3!B2)*2"},
        },
        "ordered");
    // The span covers the sheets between its ends: deleting either end or one between leaves
    // the sheets that remain of it.
    expect_edited({
        {"SUM(Sheet3:Sheet1!A1)", deleted("Sheet3"), "SUM(Sheet1:Sheet2!A1)"},
        {"SUM(Sheet3:Sheet1!A1)", deleted("Sheet1"), "SUM(Sheet2:Sheet3!A1)"},
        {"SUM(Sheet3:Sheet1!A1)", deleted("Sheet2"), "SUM(Sheet1:Sheet3!A1)"},
        {"SUM(Sheet3:Sheet1!A1)", renamed("Sheet3", "Last"), "SUM(Sheet1:Last!A1)"},
    });
}

// A file may hold spans the other way round and sheet names that read as cells bare (sheets
// Sum, Sheet1..Sheet4, Q1..Q4, written by openpyxl). They are read as the sheets between their
// ends, followed as such, and saved as the setter keeps them.
TEST(SheetNamesInFormulas, LoadedSpansAreTheSheetsBetweenTheirEnds)
{
    const std::vector<std::string> loaded = {"SUM(Sheet3:Sheet1!A1)", "SUM('Sheet3:Sheet1'!A1:B2)", "SUM(Q1:Q4!A1)",
                                             "Q2!A1*2", "SUM(Q4:Q1!A1)+Sheet2!A1"};
    const struct {
        workbook_edit edit;
        std::vector<std::string> after;
    } cases[] = {
        {[](xq_workbook*) {}, loaded},
        {deleted("Sheet1"),
         {"SUM(Sheet2:Sheet3!A1)", "SUM(Sheet2:Sheet3!A1:B2)", loaded[2], loaded[3], loaded[4]}},
        {deleted("Sheet3"),
         {"SUM(Sheet1:Sheet2!A1)", "SUM(Sheet1:Sheet2!A1:B2)", loaded[2], loaded[3], loaded[4]}},
        {deleted("Sheet2"), {loaded[0], loaded[1], loaded[2], loaded[3], "SUM(Q4:Q1!A1)+#REF!"}},
        {deleted("Q1"), {loaded[0], loaded[1], "SUM('Q2:Q4'!A1)", loaded[3], "SUM('Q2:Q4'!A1)+Sheet2!A1"}},
        {deleted("Q2"), {loaded[0], loaded[1], loaded[2], "#REF!*2", loaded[4]}},
    };
    for (const auto& c : cases) {
        xq_document* doc = doc_load(XQ_TEST_DATA_DIR "/opx-sheet-names-spans.xlsx");
        ASSERT_NE(doc, nullptr) << last_message();
        c.edit(doc_get_workbook(doc));
        xq_worksheet* sum = wb_get_sheet(doc_get_workbook(doc), 0);
        for (int row = 1; row <= static_cast<int>(loaded.size()); ++row)
            EXPECT_EQ(api_test::formula_at(sum, row, 1), c.after[row - 1]) << row;
        doc_release(doc);
    }

    xq_document* doc = doc_load(XQ_TEST_DATA_DIR "/opx-sheet-names-spans.xlsx");
    ASSERT_NE(doc, nullptr) << last_message();
    saved_document saved = save_and_load(doc, "loaded_spans");
    doc_release(doc);
    const std::vector<std::string> written = {"SUM(Sheet1:Sheet3!A1)", "SUM(Sheet1:Sheet3!A1:B2)", "SUM('Q1:Q4'!A1)",
                                              "'Q2'!A1*2", "SUM('Q1:Q4'!A1)+Sheet2!A1"};
    ASSERT_NE(saved.loaded, nullptr);
    xq_worksheet* sum = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    for (int row = 1; row <= static_cast<int>(written.size()); ++row) {
        EXPECT_EQ(saved_formula(saved.sheet, "A" + std::to_string(row)), written[row - 1]) << row;
        EXPECT_EQ(api_test::formula_at(sum, row, 1), written[row - 1]) << row;
    }
    doc_release(saved.loaded);
}

} // namespace
