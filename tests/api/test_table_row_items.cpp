/*
 * Checks the whole this-row item of a table, Sales[@] or [@] with no column, in cell formulas and
 * in a defined name. Each formula reads back as typed, is written to the saved sheet in the [#This
 * Row] form, reads back in that form after loading, and is accepted again as input. On the
 * original document, the formulas follow a column deletion and a column rename as the other
 * this-row forms do, and they turn into #REF! once the table is deleted. A second test refuses
 * item combinations outside the two joins the file format allows, in cells and in defined names.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "api_support.h"

// A table's whole row at the formula's row ("Sales[@]"), kept as typed and saved in the file
// format's form, and the items a reference joins: only those the file format joins are set.
namespace {

using api_test::formula_at;
using api_test::last_message;

// Escapes only & and " so that a formula can be found inside the saved sheet XML; for example
// "[@]" in quotes becomes &quot;[@]&quot;.
std::string as_xml_text(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    return out;
}

// Sheet Data: table Sales over A1:E4 with the columns Q1, Q2, Q3, Sum and Note, numbers in A2:C4.
class TableRowItems : public ::testing::Test {
protected:
    // Row 1 holds the five headers and A2:C4 holds row times column, so B3 is 6; a failed ASSERT
    // here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_NE(ws, nullptr) << last_message();
        const char* headers[] = {"Q1", "Q2", "Q3", "Sum", "Note"};
        for (int col = 1; col <= 5; ++col)
            ASSERT_EQ(ws_set_text(ws, 1, col, headers[col - 1]), 1);
        for (int row = 2; row <= 4; ++row)
            for (int col = 1; col <= 3; ++col)
                ASSERT_EQ(ws_set_num(ws, row, col, row * col), 1);
        ASSERT_NE(ws_add_tabledef(ws, "Sales", 1, 1, 4, 5), nullptr) << last_message();
    }
    void TearDown() override { doc_release(doc); }

    // The members are initialized in declaration order, each from the one above, so doc must stay
    // first; TearDown releases it.
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Data");
};

// Set, saved and loaded, then column Q1 deleted (each cell moves one column left) and Q2
// renamed Second: the whole row follows as the other this-row forms do.
TEST_F(TableRowItems, TheWholeRowIsSavedInTheFileFormAndFollowsEdits)
{
    // Columns 4 and 5 are the table's Sum and Note, and column 7 lies outside it. typed is the
    // input and its read-back, saved is the file form, and edited is the text after Q1 is deleted
    // and Q2 renamed.
    const struct {
        int row;
        int col;
        const char* typed;
        const char* saved;
        const char* edited;
    } cases[] = {
        {2, 4, "SUM([@])", "SUM([#This Row])", "SUM([@])"},
        {3, 4, "SUM(Sales[@])-[@Q1]", "SUM(Sales[#This Row])-[[#This Row],[Q1]]", "SUM(Sales[@])-#REF!"},
        {4, 4, "COUNT(Sales[ @ ],[@Q2])", "COUNT(Sales[#This Row],[[#This Row],[Q2]])", "COUNT(Sales[ @ ],[@Second])"},
        {2, 5, "sales[@]&\"[@]\"", "sales[#This Row]&\"[@]\"", "sales[@]&\"[@]\""},
        {2, 7, "SUM(Sales[@])*2", "SUM(Sales[#This Row])*2", "SUM(Sales[@])*2"},
        {3, 7, "ROWS(Sales[#This Row])", "ROWS(Sales[#This Row])", "ROWS(Sales[#This Row])"},
        {4, 7, "SUM(Sales[[#Headers],[#Data],[Q2]])", "SUM(Sales[[#Headers],[#Data],[Q2]])",
         "SUM(Sales[[#Headers],[#Data],[Second]])"},
        {5, 7, "COUNT(Sales[[#Data],[#Totals]])", "COUNT(Sales[[#Data],[#Totals]])", "COUNT(Sales[[#Data],[#Totals]])"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ws_set_formula(ws, c.row, c.col, c.typed), 1) << c.typed << ": " << last_message();
        EXPECT_EQ(formula_at(ws, c.row, c.col), c.typed);
    }
    ASSERT_EQ(wb_set_defined_name(wb, "WholeRow", "Sales[@]", nullptr), 1) << last_message();

    const api_test::saved_document saved = api_test::save_and_load(doc, "table_row_items");
    ASSERT_NE(saved.loaded, nullptr);
    EXPECT_NE(saved.book.find("<definedName name=\"WholeRow\">Sales[#This Row]</definedName>"), std::string::npos);
    xq_worksheet* loaded = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    for (const auto& c : cases) {
        // The saved text is escaped because it sits inside XML; the quotes of the fourth case
        // appear as &quot;.
        EXPECT_NE(saved.sheet.find("<f>" + as_xml_text(c.saved) + "</f>"), std::string::npos) << c.saved;
        EXPECT_EQ(formula_at(loaded, c.row, c.col), c.saved);
        EXPECT_EQ(ws_set_formula(loaded, c.row, c.col, c.saved), 1) << c.saved << ": " << last_message();
    }
    doc_release(saved.loaded);

    // Sets a sentinel message so that the check after the two edits shows that neither of them
    // reported anything.
    xq::refuse("none");
    ASSERT_EQ(ws_delete_col(ws, 1, 1), 1) << last_message();
    ASSERT_EQ(td_set_col_name(ws_get_tabledef_by_name(ws, "Sales"), 0, "Second"), 1) << last_message();
    EXPECT_EQ(last_message(), "none");
    for (const auto& c : cases) {
        // Each cell moved one column left when column A went, so G2 is now F2; a reference to the
        // deleted Q1 became #REF!.
        EXPECT_EQ(formula_at(ws, c.row, c.col - 1), c.edited) << c.typed;
        EXPECT_EQ(ws_set_formula(ws, c.row, c.col - 1, c.edited), 1) << c.edited << ": " << last_message();
    }
    EXPECT_STREQ(wb_get_defined_name_expr(wb, 0), "Sales[@]");

    // The table gone, the whole row goes with it.
    ASSERT_EQ(ws_delete_col(ws, 1, 4), 1) << last_message();
    EXPECT_EQ(formula_at(ws, 2, 2), "SUM(#REF!)*2");
    EXPECT_EQ(formula_at(ws, 3, 2), "ROWS(#REF!)");
    EXPECT_STREQ(wb_get_defined_name_expr(wb, 0), "#REF!");
}

TEST_F(TableRowItems, ItemsTheFileFormatDoesNotJoinAreRefused)
{
    // Each reference joins items in a way the message does not allow, such as this-row with data
    // or an item after a column.
    const char* joined[] = {
        "Sales[[#This Row],[#Data]]",
        "[[#This Row],[#Data]]",
        "Sales[[#Data],[#Headers]]",
        "Sales[[#Headers],[#Totals]]",
        "Sales[[#All],[#Data],[Q1]]",
        "Sales[[#Data],[#Data]]",
        "Sales[[#Headers],[#Data],[#Totals]]",
        "Sales[@[#Data]]",
        "Sales[[Q1],[#Data]]",
    };
    for (const char* name : joined) {
        const std::string text = std::string("SUM(") + name + ",1)";
        const std::string message =
            std::string("A table reference joins only the items [#Headers],[#Data] and [#Data],[#Totals], before its "
                        "columns: ")
            + name;
        EXPECT_EQ(ws_set_formula(ws, 2, 4, text.c_str()), 0) << text;
        EXPECT_EQ(last_message(), message);
        EXPECT_EQ(wb_set_defined_name(wb, "Joined", text.c_str(), nullptr), 0) << text;
        EXPECT_EQ(last_message(), message);
    }
    EXPECT_EQ(formula_at(ws, 2, 4), "(none)");

    // G2 lies outside the table, so a reference with no table name has no table to take; an
    // unknown table name is refused as an undefined name.
    const struct {
        int row;
        int col;
        const char* text;
        const char* message;
    } refused[] = {
        {2, 7, "SUM([@])", "A table reference without a table name ([Q1], [@Q1]) can only be used in a cell of a table."},
        {2, 4, "SUM(NoTable[@])", "Undefined name: NoTable"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(ws_set_formula(ws, c.row, c.col, c.text), 0) << c.text;
        EXPECT_EQ(last_message(), c.message);
    }
}

} // namespace
