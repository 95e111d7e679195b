/*
 * Checks that inserting and deleting rows and columns, and renaming or deleting sheets, rewrite
 * whatever refers to cells: cell, shared and array formulas, defined names and print titles, table
 * column formulas and structured references, comments, hyperlinks, pictures, validations,
 * conditional formats, filters, protected ranges, page breaks and merges. Most tests are tables of
 * an edit, the text before and the text expected after, each case run in a fresh case_book so
 * edits never accumulate. Some reach past the C API into the worktable to plant formulas directly
 * or to read stored anchors and formula properties. Two tests load sample workbooks from
 * XQ_TEST_DATA_DIR.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "mta/table/utils/drawing/image/table_image.h"
#include "support/picture_bytes.h"
#include "support/sheet_model.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

namespace {

using api_test::last_message;
using xq::mta::formula::formula_type_enum;

// Sheet "Data" is edited; "My Data" and "Other" are not.
class ReferenceEdits : public ::testing::Test {
protected:
    // Releases the fixture document after every test; documents a test loads are released inside
    // it.
    void TearDown() override { doc_release(doc); }

    // Reads a cell's formula text, or "(none)" when the cell has none, so an absent formula
    // compares as a string.
    std::string formula(xq_worksheet* sheet, int row, int col)
    {
        const char* text = ws_get_formula_expr(sheet, row, col);
        return text ? text : "(none)";
    }

    // Looks a defined name up by its text over all of the workbook's names, local or not, and
    // answers "(none)" when it is missing.
    std::string name_expr(const char* name)
    {
        for (int i = 0; i < wb_defined_name_num(wb); ++i) {
            int local = 0;
            if (std::string(wb_get_defined_name(wb, i, &local)) == name)
                return wb_get_defined_name_expr(wb, i);
        }
        return "(none)";
    }

    // Sheets are added in this order, so Data is index 0, My Data 1 and Other 2, the indexes the
    // rename and delete calls below use.
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    xq_worksheet* spaced = wb_add_worksheet(wb, "My Data");
    xq_worksheet* other = wb_add_worksheet(wb, "Other");
};

// A workbook of its own for one case, with the fixture's sheets.
struct case_book {
    case_book() = default;
    // Copying is deleted because each copy would release the same document in its destructor.
    case_book(const case_book&) = delete;
    case_book& operator=(const case_book&) = delete;
    ~case_book() { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* book = doc_get_workbook(doc);
    xq_worksheet* edited = wb_add_worksheet(book, "Data");
    xq_worksheet* spaced = wb_add_worksheet(book, "My Data");
    xq_worksheet* beside = wb_add_worksheet(book, "Other");
};

// One row of the table below: an edit applied to Data, a formula set on Data or Other, and where
// that formula must be and what it reads afterwards.
struct edit_case {
    const char* edit;
    // Set on Data or on Other (at row 30, column 30 unless the edit moves it).
    bool on_data;
    int row;
    int col;
    const char* before;
    // Where the formula is after the edit and what it reads.
    int row_after;
    int col_after;
    const char* after;
    // Made as the loader makes it, unchecked: a text may name a sheet the workbook lacks.
    bool loaded = false;
};

using edit_fn = std::function<int(xq_worksheet*)>;

// Maps an edit's label to the call that makes it; insert calls take a first index and a count,
// delete calls a first and a last index.
edit_fn edit_named(const std::string& edit)
{
    if (edit == "insert rows 3-4")
        return [](xq_worksheet* ws) { return ws_insert_row(ws, 3, 2); };
    if (edit == "delete rows 3-4")
        return [](xq_worksheet* ws) { return ws_delete_row(ws, 3, 4); };
    if (edit == "insert column B")
        return [](xq_worksheet* ws) { return ws_insert_col(ws, 2, 1); };
    if (edit == "delete columns B-C")
        return [](xq_worksheet* ws) { return ws_delete_col(ws, 2, 3); };
    const std::map<std::string, edit_fn> more = {
        {"delete row 1", [](xq_worksheet* ws) { return ws_delete_row(ws, 1, 1); }},
        {"delete row 2", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 2); }},
        {"delete rows 1-3", [](xq_worksheet* ws) { return ws_delete_row(ws, 1, 3); }},
        {"delete rows 2-10", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 10); }},
        {"delete column A", [](xq_worksheet* ws) { return ws_delete_col(ws, 1, 1); }},
        {"delete column B", [](xq_worksheet* ws) { return ws_delete_col(ws, 2, 2); }},
        {"insert row 1", [](xq_worksheet* ws) { return ws_insert_row(ws, 1, 1); }},
    };
    if (const auto found = more.find(edit); found != more.end())
        return found->second;
    return [](xq_worksheet* ws) { return ws_insert_row(ws, 1, 2); };
}

TEST_F(ReferenceEdits, FormulasKeepNamingTheSameCells)
{
    // Worked through the first case: inserting rows 3-4 moves A3 to A5 and A5 to A7 while A2,
    // above the insertion, stays; the formula's own cell moves from row 30 to 32.
    const std::vector<edit_case> cases = {
        // Single cells before, at and after an insertion; ranges across it grow.
        {"insert rows 3-4", true, 30, 30, "A2+A3+A5", 32, 30, "A2+A5+A7"},
        {"insert rows 3-4", true, 30, 30, "$A$2+$A$3+A$5+$A5", 32, 30, "$A$2+$A$5+A$7+$A7"},
        {"insert rows 3-4", true, 30, 30, "SUM(A2:B5)", 32, 30, "SUM(A2:B7)"},
        {"insert rows 3-4", true, 30, 30, "SUM(A3:A4)*SUM(A1:A2)", 32, 30, "SUM(A5:A6)*SUM(A1:A2)"},
        {"insert rows 3-4", true, 30, 30, "SUM(A:A)+SUM(2:4)+SUM($3:$3)", 32, 30, "SUM(A:A)+SUM(2:6)+SUM($5:$5)"},
        {"insert rows 3-4", true, 1, 30, "\"A5\"&A5&LOG10(A5)", 1, 30, "\"A5\"&A7&LOG10(A7)"},
        // Deleted cells become #REF!; a range loses only its deleted part.
        {"delete rows 3-4", true, 30, 30, "A2+A3+A5", 28, 30, "A2+#REF!+A3"},
        {"delete rows 3-4", true, 30, 30, "SUM(A2:A6)+SUM(A3:A4)+SUM(A4:A8)", 28, 30,
         "SUM(A2:A4)+SUM(#REF!)+SUM(A3:A6)"},
        {"delete rows 3-4", true, 30, 30, "SUM($3:$4)+SUM(1:5)+SUM(B:B)", 28, 30, "SUM(#REF!)+SUM(1:3)+SUM(B:B)"},
        // The formula's own cell moves, and so do its references.
        {"delete row 1", true, 2, 2, "A2*2+B1", 1, 2, "A1*2+#REF!"},
        {"insert rows 3-4", true, 4, 1, "A2*2+A3+A4", 6, 1, "A2*2+A5+A6"},
        // References to other sheets stay; references to the edited sheet from others follow.
        {"insert rows 3-4", true, 30, 30, "Other!A5+'My Data'!A5+A5", 32, 30, "Other!A5+'My Data'!A5+A7"},
        {"insert rows 3-4", false, 30, 30, "Data!A5+A5+data!B1:B9", 30, 30, "Data!A7+A5+data!B1:B11"},
        {"delete rows 3-4", false, 30, 30, "SUM(Data!A3:A4)+Data!$A$9", 30, 30, "SUM(#REF!)+Data!$A$7"},
        // Columns likewise.
        {"insert column B", true, 30, 1, "A1+B1+C1+SUM(A1:B2)", 30, 1, "A1+C1+D1+SUM(A1:C2)"},
        {"delete columns B-C", true, 30, 30, "A1+B1+D1+SUM(A1:D1)+SUM(B:C)+SUM(C:E)", 30, 28,
         "A1+#REF!+B1+SUM(A1:B1)+SUM(#REF!)+SUM(B:C)"},
        {"delete columns B-C", true, 30, 30, "SUM(1:1)+$D$1", 30, 28, "SUM(1:1)+$B$1"},
        // What holds no reference stays byte for byte.
        {"insert rows 3-4", true, 30, 30, "  1 + 2 ", 32, 30, "1 + 2"},
        // A sheet the workbook does not have, or one of another workbook, is not the edited one.
        {"insert rows 3-4", true, 30, 30, "Gone!A5+'[1]Ext'!A5:A9+SUM(Gone!3:4)+A5", 32, 30,
         "Gone!A5+'[1]Ext'!A5:A9+SUM(Gone!3:4)+A7", true},
        {"delete rows 3-4", true, 30, 30, "'No Such'!A3+A3", 28, 30, "'No Such'!A3+#REF!", true},
    };
    for (const edit_case& c : cases) {
        // A fresh workbook per case keeps one case's edit from moving the next case's cells.
        const case_book fresh;
        xq_worksheet* holder = c.on_data ? fresh.edited : fresh.beside;
        // Loaded cases are planted as a formula_cell at the case's cell in the sheet's formula
        // model, without going through ws_set_formula.
        if (c.loaded) {
            xq::worktable_t& table = worktable(holder);
            xq::mta::formula::table_formula_model& model = *table.get_formula_model_();
            model.set_formula__(new xq::mta::formula::formula_cell(model.context(),
                                                                   xq::coord_t(table.get_id(), c.row, c.col), c.before));
        } else {
            ASSERT_EQ(ws_set_formula(holder, c.row, c.col, c.before), 1) << c.before << ": " << last_message();
        }
        // The edit always goes to Data, even when the formula sits on Other, and must report 1.
        ASSERT_EQ(edit_named(c.edit)(fresh.edited), 1) << c.edit;
        EXPECT_EQ(formula(holder, c.row_after, c.col_after), c.after) << c.edit << ": " << c.before;
    }
}

TEST_F(ReferenceEdits, TheIssueExample)
{
    // The leading = is accepted when set but not kept: after row 1 is deleted, B2 becomes B1 and
    // reads A1*2.
    ASSERT_EQ(ws_set_formula(data, 2, 2, "=A2*2"), 1);
    ASSERT_EQ(ws_delete_row(data, 1, 1), 1);
    EXPECT_EQ(formula(data, 1, 2), "A1*2");
}

// A loaded text the engine does not parse is kept as it is, and the edit says so.
TEST_F(ReferenceEdits, TextsThatDoNotParseStayWithAWarning)
{
    xq::worktable_t& table = worktable(data);
    xq::mta::formula::table_formula_model& model = *table.get_formula_model_();
    // A text missing its closing parenthesis is planted at E5 without the parser; a parsed formula
    // sits below it at E6.
    model.set_formula__(new xq::mta::formula::formula_cell(model.context(), xq::coord_t(table.get_id(), 5, 5), "SUM(A5,"));
    ASSERT_EQ(ws_set_formula(data, 6, 5, "A5"), 1);
    ASSERT_EQ(ws_insert_row(data, 1, 1), 1);
    // The unparsed text moves with its cell from row 5 to 6 but keeps its text, while the parsed
    // A5, now at E7, reads A6; the edit still succeeds and leaves a warning.
    EXPECT_EQ(formula(data, 6, 5), "SUM(A5,");
    EXPECT_EQ(formula(data, 7, 5), "A6");
    EXPECT_NE(last_message().find("could not be parsed"), std::string::npos) << last_message();
}

// The parser reads 256 levels of parentheses; a loaded text nested deeper still follows the edit.
TEST_F(ReferenceEdits, TextsNestedTooDeeplyToParseStillFollow)
{
    // Builds "A5+" followed by depth opening parentheses, the inner text and as many closing ones.
    const auto nested = [](int depth, const std::string& inner) {
        return "A5+" + std::string(static_cast<std::size_t>(depth), '(') + inner
               + std::string(static_cast<std::size_t>(depth), ')');
    };
    xq::worktable_t& table = worktable(data);
    xq::mta::formula::table_formula_model& model = *table.get_formula_model_();
    const auto load = [&](int row, const std::string& text) {
        model.set_formula__(new xq::mta::formula::formula_cell(model.context(), xq::coord_t(table.get_id(), row, 5), text));
    };
    // The three texts are planted directly at E5, E6 and E7, each 300 levels deep.
    load(5, nested(300, "SUM(A3:B4)*Other!A5"));
    load(6, nested(300, "A3"));
    // Unbalanced, it is not a formula: it stays.
    load(7, nested(300, "A3") + ")");
    ASSERT_EQ(ws_delete_row(data, 3, 3), 1) << last_message();
    // Deleting row 3 moves the cell from E5 to E4, the leading A5 to A4 and A3:B4 to A3:B3, while
    // Other!A5 stays; replace(0, 2, "A4") swaps the prefix's A5 for A4.
    EXPECT_EQ(formula(data, 4, 5), nested(300, "SUM(A3:B3)*Other!A5").replace(0, 2, "A4"));
    // The cell moves from E6 to E5 and its lone A3, deleted, becomes #REF! inside the same 300
    // levels.
    EXPECT_EQ(formula(data, 5, 5), nested(300, "#REF!").replace(0, 2, "A4"));
    // The unbalanced text moves from E7 to E6 unchanged.
    EXPECT_EQ(formula(data, 6, 5), nested(300, "A3") + ")");
    EXPECT_NE(last_message().find("could not be parsed"), std::string::npos) << last_message();
}

TEST_F(ReferenceEdits, NamesAndPrintAreasFollowAsFormulasDo)
{
    ASSERT_EQ(wb_set_defined_name(wb, "Total", "Data!$A$5:$A$9", nullptr), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "Gone", "Data!$A$3", nullptr), 1);
    ASSERT_EQ(wb_set_defined_name(wb, "Elsewhere", "Other!$A$5", nullptr), 1);
    ASSERT_EQ(wb_set_defined_name(wb, "_xlnm.Print_Titles", "Data!$2:$3", "Data"), 1) << last_message();
    ASSERT_EQ(ws_delete_row(data, 3, 3), 1);
    ASSERT_EQ(ws_insert_row(data, 1, 2), 1);
    // Worked through both edits: deleting row 3 takes $A$5:$A$9 to $A$4:$A$8 and $2:$3 to $2:$2,
    // then inserting two rows at row 1 gives $A$6:$A$10 and $4:$4; Gone's lone $A$3 was deleted.
    EXPECT_EQ(name_expr("Total"), "Data!$A$6:$A$10");
    EXPECT_EQ(name_expr("Gone"), "#REF!");
    EXPECT_EQ(name_expr("Elsewhere"), "Other!$A$5");
    EXPECT_EQ(name_expr("_xlnm.Print_Titles"), "Data!$4:$4");
    // A formula through the name keeps its text.
    ASSERT_EQ(ws_set_formula(data, 20, 20, "SUM(Total)"), 1);
    ASSERT_EQ(ws_insert_col(data, 1, 1), 1);
    // The formula cell moves from column 20 to 21, but SUM(Total) has no cell reference to
    // rewrite; the name itself moves to column B.
    EXPECT_EQ(formula(data, 20, 21), "SUM(Total)");
    EXPECT_EQ(name_expr("Total"), "Data!$B$6:$B$10");
}

// B1 holds the master A1*2 over B1:B3, B2 and B3 follow it.
TEST_F(ReferenceEdits, SharedFormulasStaySharedWhileTheyCanAndStandAloneWhenNot)
{
    // A sample file whose B1:B3 share one formula; rows and columns are 1-based, so column 2 is B.
    xq_document* loaded = doc_load(XQ_TEST_DATA_DIR "/valid-shared-formula.xlsx");
    ASSERT_NE(loaded, nullptr) << last_message();
    xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(loaded), 0);
    xq::worktable_t& table = worktable(sheet);
    // Reads the formula properties of column B's cell in the given row; it dereferences the cell,
    // so the row must hold a formula.
    const auto prop = [&](int row) { return table.get_formula_cell__(row, 2)->get_prop(); };

    // A row inserted at 2 moves B2:B3 to B3:B4; the group stays shared and the master's range
    // becomes B1:B4, range_t(1, 2, 4, 2).
    ASSERT_EQ(ws_insert_row(sheet, 2, 1), 1);
    EXPECT_EQ(formula(sheet, 1, 2), "A1*2");
    EXPECT_EQ(formula(sheet, 3, 2), "A3*2");
    EXPECT_EQ(formula(sheet, 4, 2), "A4*2");
    EXPECT_EQ(prop(3).t, formula_type_enum::shared);
    EXPECT_EQ(prop(1).ref, xq::range_t(1, 2, 4, 2));

    // The master's own reference goes: what is left cannot follow it.
    ASSERT_EQ(ws_delete_row(sheet, 1, 1), 1);
    EXPECT_EQ(formula(sheet, 2, 2), "A2*2");
    EXPECT_EQ(formula(sheet, 3, 2), "A3*2");
    // With row 1 deleted the master is gone; the two followers, now B2 and B3, become normal
    // formulas with their own texts.
    EXPECT_EQ(prop(2).t, formula_type_enum::normal);
    EXPECT_EQ(prop(3).t, formula_type_enum::normal);
    doc_release(loaded);
}

TEST_F(ReferenceEdits, RenamingOrDeletingASheetReachesEveryReferenceToIt)
{
    ASSERT_EQ(ws_set_formula(data, 1, 1, "Other!A1+'My Data'!B2+A1"), 1);
    ASSERT_EQ(wb_set_defined_name(wb, "Far", "Other!$C$3", nullptr), 1);
    ASSERT_EQ(ws_add_hyperlink(data, "Other!A1", 2, 1, 2, 1), 1);

    // Renaming reaches a cell formula, a defined name and a hyperlink target; an apostrophe in the
    // new name is doubled inside the quotes.
    wb_rename_sheet(wb, 2, "Other's 2");
    EXPECT_EQ(formula(data, 1, 1), "'Other''s 2'!A1+'My Data'!B2+A1");
    EXPECT_EQ(name_expr("Far"), "'Other''s 2'!$C$3");
    EXPECT_STREQ(ws_hyperlink(data, 0, nullptr, nullptr, nullptr, nullptr), "'Other''s 2'!A1");

    // Names that read as something else are quoted; plain ones are not.
    for (const auto& [name, written] : std::vector<std::pair<std::string, std::string>>{
             {"AB12", "'AB12'"}, {"R1C1", "'R1C1'"}, {"2024", "'2024'"}, {"Plain_1.x", "Plain_1.x"}}) {
        // Each pass renames My Data again from its previous name, so the formula must follow a
        // chain of renames.
        wb_rename_sheet(wb, 1, name.c_str());
        EXPECT_EQ(formula(data, 1, 1), "'Other''s 2'!A1+" + written + "!B2+A1");
    }

    // Deleting Other turns each reference to it, in the formula and in Far, into #REF!, and leaves
    // the reference to the renamed My Data.
    wb_delete_sheet(wb, 2);
    EXPECT_EQ(formula(data, 1, 1), "#REF!+Plain_1.x!B2+A1");
    EXPECT_EQ(name_expr("Far"), "#REF!");
}

// "Rate" is local to Data.
TEST_F(ReferenceEdits, ASheetsLocalNameFollowsItsSheet)
{
    ASSERT_EQ(wb_set_defined_name(wb, "Rate", "Data!$A$1", "Data"), 1) << last_message();
    ASSERT_EQ(ws_set_formula(other, 1, 1, "Data!Rate*2+Data!A1+Other!A1"), 1) << last_message();
    ASSERT_EQ(ws_set_formula(other, 2, 1, "SUM(Data!Rate,Data!B2)"), 1) << last_message();
    // Twice is a workbook name whose text cites the local name; it must change as the cell
    // formulas do.
    ASSERT_EQ(wb_set_defined_name(wb, "Twice", "Data!Rate*2", nullptr), 1) << last_message();
    const struct {
        const char* edit;
        std::function<void(xq_workbook*)> apply;
        const char* first;
        const char* second;
        const char* twice;
    } steps[] = {
        {"Data renamed", [](xq_workbook* book) { wb_rename_sheet(book, 0, "New Data"); },
         "'New Data'!Rate*2+'New Data'!A1+Other!A1", "SUM('New Data'!Rate,'New Data'!B2)", "'New Data'!Rate*2"},
        {"rows inserted", [&](xq_workbook*) { ASSERT_EQ(ws_insert_row(data, 1, 2), 1) << last_message(); }, "'New Data'!Rate*2+'New Data'!A3+Other!A1",
         "SUM('New Data'!Rate,'New Data'!B4)", "'New Data'!Rate*2"},
        {"Data deleted", [](xq_workbook* book) { wb_delete_sheet(book, 0); }, "#REF!*2+#REF!+Other!A1",
         "SUM(#REF!,#REF!)", "#REF!*2"},
    };
    // Steps run in order on one workbook, each seeing the previous ones: after the rename, the
    // inserted rows move A1 to A3 and B2 to B4 but not Rate, and deleting the sheet turns every
    // reference to it into #REF!.
    for (const auto& step : steps) {
        step.apply(wb);
        EXPECT_EQ(formula(other, 1, 1), step.first) << step.edit;
        EXPECT_EQ(formula(other, 2, 1), step.second) << step.edit;
        EXPECT_EQ(name_expr("Twice"), step.twice) << step.edit;
    }
}

// Table Sales over B10:D14 on Data, its columns Column1 to Column3, the last with the formulas.
xq::mta::tabledef_t* add_sales(const case_book& book, const char* calculated, const char* totals)
{
    // Returns null when the table cannot be added, leaving the message for the caller; on success,
    // a pointer into the edited sheet's table manager.
    if (!ws_add_tabledef(book.edited, "Sales", 10, 2, 14, 4))
        return nullptr;
    xq::mta::tabledef_t& sales = *worktable(book.edited).get_tabledef_manager().get_tabledef("Sales");
    // The columns are copied out, the third changed and the whole list set back.
    std::deque<xq::mta::tabledef_column_t> columns;
    for (std::size_t i = 0; i < sales.get_column_num(); ++i)
        columns.push_back(sales.get_column(i));
    columns[2].calculated_formula = calculated;
    columns[2].totals_formula = totals;
    sales.set_columns(columns);
    return &sales;
}

// Table Sales over B10:D14 on Data: its column D computes "$F$5+Other!A5" and totals
// "SUM(F1:F5)", texts of Data as its cells' formulas are.
TEST_F(ReferenceEdits, TableColumnFormulasFollowAsCellFormulasDo)
{
    // Column formulas are rewritten as Data's cell formulas are: rows inserted at 3 move $F$5 to
    // $F$7 and F1:F5 to F1:F7, deleting column F leaves #REF!, and edits to Other reach only
    // Other!A5.
    const struct {
        const char* what;
        std::function<void(xq_workbook*, xq_worksheet*, xq_worksheet*)> edit;
        const char* calculated;
        const char* totals;
    } cases[] = {
        {"rows inserted", [](auto, auto ws, auto) { ws_insert_row(ws, 3, 2); }, "$F$7+Other!A5", "SUM(F1:F7)"},
        {"rows deleted", [](auto, auto ws, auto) { ws_delete_row(ws, 3, 4); }, "$F$3+Other!A5", "SUM(F1:F3)"},
        {"column inserted", [](auto, auto ws, auto) { ws_insert_col(ws, 2, 1); }, "$G$5+Other!A5", "SUM(G1:G5)"},
        {"columns of the table deleted", [](auto, auto ws, auto) { ws_delete_col(ws, 2, 3); }, "$D$5+Other!A5",
         "SUM(D1:D5)"},
        {"the read column deleted", [](auto, auto ws, auto) { ws_delete_col(ws, 6, 6); }, "#REF!+Other!A5",
         "SUM(#REF!)"},
        {"rows of the other sheet inserted", [](auto, auto, auto ws) { ws_insert_row(ws, 3, 2); },
         "$F$5+Other!A7", "SUM(F1:F5)"},
        {"the other sheet renamed", [](auto book, auto, auto) { wb_rename_sheet(book, 2, "Other 2"); },
         "$F$5+'Other 2'!A5", "SUM(F1:F5)"},
        {"the other sheet deleted", [](auto book, auto, auto) { wb_delete_sheet(book, 2); }, "$F$5+#REF!",
         "SUM(F1:F5)"},
    };
    for (const auto& c : cases) {
        const case_book fresh;
        // Sales is added afresh in each case with column D's formulas set; the case then edits a
        // sheet or the workbook.
        xq::mta::tabledef_t* added = add_sales(fresh, "$F$5+Other!A5", "SUM(F1:F5)");
        ASSERT_NE(added, nullptr) << last_message();
        xq::mta::tabledef_t& sales = *added;

        c.edit(fresh.book, fresh.edited, fresh.beside);
        // The last column is read after the edit, wherever it moved: deleting B and C leaves the
        // formula column as the table's last.
        const xq::mta::tabledef_column_t column = sales.get_column(sales.get_column_num() - 1);
        EXPECT_EQ(column.calculated_formula, c.calculated) << c.what << ": " << last_message();
        EXPECT_EQ(column.totals_formula, c.totals) << c.what;
    }
}

// Table Sales over B10:D14 on Data, its columns Column1 to Column3; Other reads it.
TEST_F(ReferenceEdits, StructuredReferencesToDeletedTablesAndColumnsBecomeRefErrors)
{
    // Deleting a column turns only the references naming it into #REF!, a span of columns becomes
    // #REF! when either end goes, and inserting a column or renaming the sheet leaves the names as
    // written.
    const struct {
        const char* what;
        std::function<void(xq_workbook*, xq_worksheet*)> edit;
        const char* column2;
        const char* column3;
        const char* both;
        const char* table;
        const char* calculated;
    } cases[] = {
        {"Column2 deleted", [](auto, auto ws) { ws_delete_col(ws, 3, 3); }, "SUM(#REF!)", "SUM(Sales[Column3])",
         "SUM(#REF!)", "COUNTA(Sales[#All])", "#REF!*2"},
        {"Column3 deleted", [](auto, auto ws) { ws_delete_col(ws, 4, 4); }, "SUM(Sales[Column2])", "SUM(#REF!)",
         "SUM(#REF!)", "COUNTA(Sales[#All])", ""},
        {"the table's columns deleted", [](auto, auto ws) { ws_delete_col(ws, 1, 5); }, "SUM(#REF!)", "SUM(#REF!)",
         "SUM(#REF!)", "COUNTA(#REF!)", ""},
        {"the table's rows deleted", [](auto, auto ws) { ws_delete_row(ws, 9, 14); }, "SUM(#REF!)", "SUM(#REF!)",
         "SUM(#REF!)", "COUNTA(#REF!)", ""},
        {"its sheet deleted", [](auto book, auto) { wb_delete_sheet(book, 0); }, "SUM(#REF!)", "SUM(#REF!)",
         "SUM(#REF!)", "COUNTA(#REF!)", ""},
        {"a column inserted", [](auto, auto ws) { ws_insert_col(ws, 3, 1); }, "SUM(Sales[Column2])",
         "SUM(Sales[Column3])", "SUM(Sales[[Column2]:[Column3]])", "COUNTA(Sales[#All])",
         "Sales[[#This Row],[Column2]]*2"},
        {"its sheet renamed", [](auto book, auto) { wb_rename_sheet(book, 0, "Sold"); }, "SUM(Sales[Column2])",
         "SUM(Sales[Column3])", "SUM(Sales[[Column2]:[Column3]])", "COUNTA(Sales[#All])",
         "Sales[[#This Row],[Column2]]*2"},
    };
    for (const auto& c : cases) {
        const case_book fresh;
        // The table's third column computes from Column2 of the same row, and Other's A1 to A4
        // read Column2, Column3, both and the whole table.
        ASSERT_NE(add_sales(fresh, "Sales[[#This Row],[Column2]]*2", ""), nullptr) << last_message();
        const char* texts[] = {"SUM(Sales[Column2])", "SUM(Sales[Column3])", "SUM(Sales[[Column2]:[Column3]])",
                               "COUNTA(Sales[#All])"};
        for (int row = 1; row <= 4; ++row)
            ASSERT_EQ(ws_set_formula(fresh.beside, row, 1, texts[row - 1]), 1) << texts[row - 1] << last_message();

        c.edit(fresh.book, fresh.edited);
        const char* expected[] = {c.column2, c.column3, c.both, c.table};
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(formula(fresh.beside, row, 1), expected[row - 1]) << c.what;
        // An empty expected text marks cases that delete column D, the table or its sheet; there
        // is no calculated formula left to read.
        if (*c.calculated == '\0')
            continue;
        const xq::mta::tabledef_t* left = worktable(fresh.edited).get_tabledef_manager().get_tabledef("Sales");
        ASSERT_NE(left, nullptr) << c.what;
        EXPECT_EQ(left->get_column(left->get_column_num() - 1).calculated_formula, c.calculated) << c.what;
    }
}

TEST_F(ReferenceEdits, CommentsLinksAndPicturesFollowTheirCells)
{
    xq::worktable_t& table = worktable(data);
    // Comments are added directly to the worktable at rows 5 and 3, column B; deleting rows 3-4
    // must drop the one at row 3.
    table.get_comments().add(5, 2, "kept", "me");
    table.get_comments().add(3, 2, "deleted", "me");
    ASSERT_EQ(ws_add_hyperlink(data, "https://example.org/", 6, 1, 6, 1), 1);
    ASSERT_EQ(ws_add_hyperlink(data, "https://example.org/gone", 3, 1, 4, 1), 1);
    ASSERT_EQ(ws_add_hyperlink(data, "Data!A9", 2, 3, 5, 3), 1);
    const std::string png = picture_test::write_file("picture.png", picture_test::png(4, 4));
    // Two-cell picture over rows 4 to 8, columns B to C, with zero offsets; the next one, added on
    // the worktable, spans rows 3 to 4 with offsets 100 to 400.
    ASSERT_GT(ws_add_image_with_two_cells(data, png.c_str(), 4, 2, 8, 3, 0, 0, 0, 0), 0) << last_message();
    ASSERT_GT(table.add_image_with_two_cells(xq::mta::image::edit_as_enum::two_cell, png, 3, 5, 4, 6, 100, 200, 300,
                                             400, nullptr),
              0);
    ASSERT_GT(ws_add_image_with_one_cell(data, png.c_str(), 9, 1, 0, 0, 1.0, 0, 0), 0);

    ASSERT_EQ(ws_delete_row(data, 3, 4), 1);
    EXPECT_EQ(table.get_comments().get_text(3, 2), "kept");
    // Only one comment remains, the kept one, now at row 3.
    EXPECT_EQ(table.get_comments().get_comment_coords().size(), 1u);
    ASSERT_EQ(ws_hyperlink_num(data), 2);
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    EXPECT_STREQ(ws_hyperlink(data, 0, &r1, &c1, &r2, &c2), "https://example.org/");
    // The link at row 6 moves to row 4, and the link over A3:A4 is gone with its rows.
    EXPECT_EQ(std::vector<int>({r1, c1, r2, c2}), std::vector<int>({4, 1, 4, 1}));
    EXPECT_STREQ(ws_hyperlink(data, 1, &r1, &c1, &r2, &c2), "Data!A7");
    // The internal link over C2:C5 loses rows 3-4 to become C2:C3, and its target Data!A9 moves to
    // A7.
    EXPECT_EQ(std::vector<int>({r1, c1, r2, c2}), std::vector<int>({2, 3, 3, 3}));

    std::vector<xq::mta::image::table_image_t*> pictures;
    // Only entries whose sheet_id is Data's are kept, in the manager's iteration order, which the
    // checks below take to be the order added.
    for (auto& [id, placed] : *table.get_image_manager())
        if (placed.sheet_id == table.get_id())
            pictures.push_back(&placed);
    ASSERT_EQ(pictures.size(), 3u);
    // Its first rows deleted, a picture starts on the first row left; wholly deleted, it stays
    // there, shrunk to nothing.
    EXPECT_EQ(pictures[0]->two_cell.from_row, 3);
    // Spanning its cells, a picture ends at the start of the row after them.
    EXPECT_EQ(pictures[0]->two_cell.to_row, 7);
    EXPECT_EQ(pictures[1]->two_cell.from_row, 3);
    EXPECT_EQ(pictures[1]->two_cell.to_row, 3);
    EXPECT_EQ(pictures[1]->two_cell.from_row_off, 0);
    EXPECT_EQ(pictures[1]->two_cell.to_row_off, 0);
    EXPECT_EQ(pictures[1]->two_cell.to_col_off, 400);
    // The one-cell picture at row 9 moves up two rows to 7.
    EXPECT_EQ(pictures[2]->one_cell.row, 7);

    // Inserting two columns at A shifts every column by 2: the comment from B to D, the link
    // target to C7 with its first column from 3 to 5, and the pictures' columns likewise.
    ASSERT_EQ(ws_insert_col(data, 1, 2), 1);
    EXPECT_EQ(table.get_comments().get_text(3, 4), "kept");
    EXPECT_STREQ(ws_hyperlink(data, 1, &r1, &c1, &r2, &c2), "Data!C7");
    EXPECT_EQ(c1, 5);
    EXPECT_EQ(pictures[0]->two_cell.from_col, 4);
    EXPECT_EQ(pictures[2]->one_cell.col, 3);
}

TEST_F(ReferenceEdits, SheetFeaturesFollowTheEdit)
{
    xq::worktable_t& table = worktable(data);
    xq::worktable_data& features = table.data();
    // Each feature is planted straight into the sheet's data: a validation over A5:A9 and B3, a
    // conditional format over A3:A4, a filter over A2:C9, an editable range over A6:A7 and manual
    // breaks at rows 3 and 10.
    features.validations.emplace();
    xq::data_validation kept;
    kept.sqref = {xq::range_t(5, 1, 9, 1), xq::range_t(3, 2, 3, 2)};
    kept.formula1 = "$C$5";
    kept.formula2 = "Other!A5+C9";
    features.validations->validations.push_back(kept);
    xq::conditional_format format;
    format.sqref = {xq::range_t(3, 1, 4, 1)};
    format.rules.emplace_back().formulas = {"A3>0"};
    features.conditional_formats.push_back(format);
    features.autoFilter = std::make_unique<xq::mta::auto_filter_t>();
    features.autoFilter->ref = xq::range_t(2, 1, 9, 3);
    xq::protected_range editable;
    editable.name = "Range1";
    editable.sqref = xq::range_t(6, 1, 7, 1);
    features.editable_ranges.push_back(editable);
    table.get_worksheet__()->data().row_breaks[3].man = true;
    table.get_worksheet__()->data().row_breaks[10].man = true;

    ASSERT_EQ(ws_delete_row(data, 3, 4), 1);
    const xq::data_validation& validation = features.validations->validations.at(0);
    // Deleting rows 3-4 takes A5:A9 to A3:A7 and drops B3 with its row; $C$5 becomes $C$3, C9
    // becomes C7 and Other!A5 stays.
    EXPECT_EQ(validation.sqref, std::vector<xq::range_t>{xq::range_t(3, 1, 7, 1)});
    EXPECT_EQ(validation.formula1, "$C$3");
    EXPECT_EQ(validation.formula2, "Other!A5+C7");
    // The format covered only deleted rows, so it is removed; the filter ends two rows higher and
    // the editable range moves to A4:A5.
    EXPECT_TRUE(features.conditional_formats.empty());
    EXPECT_EQ(features.autoFilter->ref, xq::range_t(2, 1, 7, 3));
    EXPECT_EQ(features.editable_ranges.at(0).sqref, xq::range_t(4, 1, 5, 1));
    std::vector<int> breaks;
    for (const auto& [row, brk] : table.get_worksheet__()->data().row_breaks)
        breaks.push_back(row);
    // The break at row 3 is deleted with its row and the one at 10 moves to 8.
    EXPECT_EQ(breaks, std::vector<int>{8});
}

// Validation and conditional-format formulas are written for their range's first cell: when an
// edit deletes it, they are re-based on the first cell left, so each cell tests what it tested.
TEST(FeatureFormulaEdits, FormulasFollowTheFirstCellOfTheirRange)
{
    using ranges = std::vector<xq::range_t>;
    // Worked through "delete row 1": A2:A10 becomes A1:A9 and its first cell moves with it, so
    // ISNUMBER(A2) reads ISNUMBER(A1) and $C$12 becomes $C$11; the format's B2>A1 cited the
    // deleted row, so it becomes B1>#REF!.
    const struct {
        const char* edit;
        // The validation on A2:A10 ("ISNUMBER(A2)", "$C$12") and the format on B2:C10 ("C2>B2",
        // "B2>A1") after the edit; an empty range when it went.
        ranges validation;
        const char* formula1;
        const char* formula2;
        ranges format;
        const char* rule1;
        const char* rule2;
    } cases[] = {
        {"delete row 1", {xq::range_t(1, 1, 9, 1)}, "ISNUMBER(A1)", "$C$11", {xq::range_t(1, 2, 9, 3)}, "C1>B1",
         "B1>#REF!"},
        {"delete rows 3-4", {xq::range_t(2, 1, 8, 1)}, "ISNUMBER(A2)", "$C$10", {xq::range_t(2, 2, 8, 3)}, "C2>B2",
         "B2>A1"},
        {"insert rows 3-4", {xq::range_t(2, 1, 12, 1)}, "ISNUMBER(A2)", "$C$14", {xq::range_t(2, 2, 12, 3)},
         "C2>B2", "B2>A1"},
        {"insert row 1", {xq::range_t(3, 1, 11, 1)}, "ISNUMBER(A3)", "$C$13", {xq::range_t(3, 2, 11, 3)}, "C3>B3",
         "B3>A2"},
        // The first row deleted: old A3 is the new A2 and tested A3, now A2; old B3 tested the
        // deleted A2.
        {"delete row 2", {xq::range_t(2, 1, 9, 1)}, "ISNUMBER(A2)", "$C$11", {xq::range_t(2, 2, 9, 3)}, "C2>B2",
         "B2>#REF!"},
        {"delete rows 1-3", {xq::range_t(1, 1, 7, 1)}, "ISNUMBER(A1)", "$C$9", {xq::range_t(1, 2, 7, 3)}, "C1>B1",
         "B1>#REF!"},
        {"delete rows 2-10", {}, "ISNUMBER(#REF!)", "#REF!", {}, "", ""},
        // The first column deleted: old C2 is the new B2 and tested D2>C2, now C2>B2, and
        // C2>B1, whose B1 is deleted.
        {"delete column B", {xq::range_t(2, 1, 10, 1)}, "ISNUMBER(A2)", "$B$12", {xq::range_t(2, 2, 10, 2)},
         "C2>B2", "B2>#REF!"},
        {"delete column A", {}, "", "", {xq::range_t(2, 1, 10, 2)}, "B2>A2", "A2>#REF!"},
        {"insert column B", {xq::range_t(2, 1, 10, 1)}, "ISNUMBER(A2)", "$D$12", {xq::range_t(2, 3, 10, 4)},
         "D2>C2", "C2>A1"},
    };
    for (const auto& c : cases) {
        const case_book book;
        xq::worktable_data& features = worktable(book.edited).data();
        features.validations.emplace();
        xq::data_validation validation;
        validation.sqref = {xq::range_t(2, 1, 10, 1)};
        validation.formula1 = "ISNUMBER(A2)";
        validation.formula2 = "$C$12";
        features.validations->validations.push_back(validation);
        xq::conditional_format format;
        format.sqref = {xq::range_t(2, 2, 10, 3)};
        format.rules.emplace_back().formulas = {"C2>B2", "B2>A1"};
        features.conditional_formats.push_back(format);

        ASSERT_EQ(edit_named(c.edit)(book.edited), 1) << c.edit << ": " << last_message();
        // An empty expected range means the edit deleted every cell of it, as deleting column A
        // does for the validation on A2:A10; the format then sits on A2:B10 reading B2>A2, and the
        // deleted A1 gives A2>#REF!.
        if (c.validation.empty()) {
            EXPECT_TRUE(features.validations->validations.empty()) << c.edit;
        } else {
            ASSERT_EQ(features.validations->validations.size(), 1u) << c.edit;
            const xq::data_validation& after = features.validations->validations[0];
            EXPECT_EQ(after.sqref, c.validation) << c.edit;
            EXPECT_EQ(after.formula1, c.formula1) << c.edit;
            EXPECT_EQ(after.formula2, c.formula2) << c.edit;
        }
        if (c.format.empty()) {
            EXPECT_TRUE(features.conditional_formats.empty()) << c.edit;
        } else {
            ASSERT_EQ(features.conditional_formats.size(), 1u) << c.edit;
            const xq::conditional_format& after = features.conditional_formats[0];
            EXPECT_EQ(after.sqref, c.format) << c.edit;
            EXPECT_EQ(after.rules.at(0).formulas, (std::vector<std::string>{c.rule1, c.rule2})) << c.edit;
        }
    }
}

} // namespace

// H2 holds the array formula G2:G4*{1,2} over H2:I4.
TEST(ArrayFormulaEdits, EditsCuttingAnArrayAreRefusedAndTheArrayStaysWhole)
{
    // Edits that touch the array only from outside move it whole: deleting column G, which it
    // reads, leaves #REF!*{1,2} and shifts it to G2:H4; inserting column J, right of it, changes
    // nothing.
    const struct {
        const char* edit;
        std::function<int(xq_worksheet*)> apply;
        // Where the master is after the edit, its text and its range; none when refused.
        int row = 0;
        int col = 0;
        const char* formula = nullptr;
        xq::range_t ref{};
    } cases[] = {
        {"delete row 2", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 2); }},
        {"delete rows 3-5", [](xq_worksheet* ws) { return ws_delete_row(ws, 3, 5); }},
        {"insert row 3", [](xq_worksheet* ws) { return ws_insert_row(ws, 3, 1); }},
        {"delete column H", [](xq_worksheet* ws) { return ws_delete_col(ws, 8, 8); }},
        {"delete columns I-J", [](xq_worksheet* ws) { return ws_delete_col(ws, 9, 10); }},
        {"insert column I", [](xq_worksheet* ws) { return ws_insert_col(ws, 9, 1); }},
        {"shift H3 down", [](xq_worksheet* ws) { return ws_shift_range_down(ws, 8, 8, 3, 1); }},
        {"insert row 2", [](xq_worksheet* ws) { return ws_insert_row(ws, 2, 1); }, 3, 8, "G3:G5*{1,2}",
         xq::range_t(3, 8, 5, 9)},
        {"delete row 1", [](xq_worksheet* ws) { return ws_delete_row(ws, 1, 1); }, 1, 8, "G1:G3*{1,2}",
         xq::range_t(1, 8, 3, 9)},
        {"insert column H", [](xq_worksheet* ws) { return ws_insert_col(ws, 8, 1); }, 2, 9, "G2:G4*{1,2}",
         xq::range_t(2, 9, 4, 10)},
        {"delete column G", [](xq_worksheet* ws) { return ws_delete_col(ws, 7, 7); }, 2, 7, "#REF!*{1,2}",
         xq::range_t(2, 7, 4, 8)},
        {"insert column J", [](xq_worksheet* ws) { return ws_insert_col(ws, 10, 1); }, 2, 8, "G2:G4*{1,2}",
         xq::range_t(2, 8, 4, 9)},
        {"delete rows 2-4", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 4); }, 2, 8, "(none)", xq::range_t()},
    };
    // Each case reloads the sample so every edit starts from the whole array at H2:I4, rows 2 to 4
    // and columns 8 to 9.
    for (const auto& c : cases) {
        xq_document* doc = doc_load(XQ_TEST_DATA_DIR "/array-formula.xlsx");
        ASSERT_NE(doc, nullptr) << last_message();
        xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(doc), 0);
        // A case without an expected formula must be refused: the call returns 0, sets the
        // message, and the array stays at H2 with its range.
        const bool refused = c.formula == nullptr;
        EXPECT_EQ(c.apply(sheet), refused ? 0 : 1) << c.edit << ": " << last_message();
        if (refused)
            EXPECT_EQ(last_message(), "You can't change part of an array.") << c.edit;
        // After a refusal the master is read at H2; otherwise at the case's cell, e.g. H3 after a
        // row is inserted at 2.
        const int row = refused ? 2 : c.row;
        const int col = refused ? 8 : c.col;
        const char* text = ws_get_formula_expr(sheet, row, col);
        EXPECT_EQ(text ? text : "(none)", std::string(refused ? "G2:G4*{1,2}" : c.formula)) << c.edit;
        // When every row of the array is deleted there is no formula cell, so the type and range
        // checks are skipped and only "(none)" is compared.
        if (const xq::mta::formula::formula_cell* cell = worktable(sheet).get_formula_cell__(row, col)) {
            EXPECT_EQ(cell->get_prop().t, formula_type_enum::array) << c.edit;
            const xq::range_t& ref = cell->get_prop().ref;
            const xq::range_t& expected = refused ? xq::range_t(2, 8, 4, 9) : c.ref;
            EXPECT_EQ(ref.to_string(), expected.to_string()) << c.edit;
        }
        doc_release(doc);
    }
}

// A merge A3:C4 with a value through whole columns and rows, saved and read back.
TEST(MergeEdits, WholeLinesThroughAMergeGrowOrShrinkItInTheSavedFile)
{
    // Each case builds its own document, edits it once and reloads the saved file into a second
    // document; both are released before the next case.
    const struct {
        const char* edit;
        std::function<int(xq_worksheet*)> apply;
        // The merge after reloading as first row, first column, last row, last column: column B
        // inserted widens A3:C4 to A3:D4, {3, 1, 4, 4}; empty when no merge is left.
        std::vector<int> merged;
    } cases[] = {
        {"column B inserted", [](xq_worksheet* ws) { return ws_insert_col(ws, 2, 1); }, {3, 1, 4, 4}},
        {"column B deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 2, 2); }, {3, 1, 4, 2}},
        {"row 4 inserted", [](xq_worksheet* ws) { return ws_insert_row(ws, 4, 1); }, {3, 1, 5, 3}},
        {"rows 3-4 deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 3, 4); }, {}},
    };
    for (const auto& c : cases) {
        xq_document* doc = create_document();
        xq_worksheet* sheet = wb_add_worksheet(doc_get_workbook(doc), "Data");
        ASSERT_EQ(ws_set_text(sheet, 3, 1, "kept"), 1);
        ASSERT_EQ(ws_merge(sheet, 3, 1, 4, 3), 1) << last_message();
        EXPECT_EQ(c.apply(sheet), 1) << c.edit << ": " << last_message();
        const api_test::scratch_file file("merge-edit.xlsx");
        ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
        doc_release(doc);

        xq_document* loaded = doc_load(file.path().c_str());
        ASSERT_NE(loaded, nullptr) << last_message();
        xq_worksheet* read = wb_get_sheet(doc_get_workbook(loaded), 0);
        std::vector<int> merged;
        // The merge is read only when exactly one exists; none leaves the vector empty, matching
        // the case where rows 3-4 take the whole merge.
        if (ws_merged_num(read) == 1) {
            merged.resize(4);
            ws_merged_range(read, 0, &merged[0], &merged[1], &merged[2], &merged[3]);
        }
        EXPECT_EQ(merged, c.merged) << c.edit;
        EXPECT_EQ(ws_merged_num(read), c.merged.empty() ? 0 : 1) << c.edit;
        doc_release(loaded);
    }
}
