/*
 * Tests structured references whose column names hold characters that an apostrophe escapes (#, [,
 * ] and '), this-row references, and column renames. Formulas are set through the API and read
 * back with formula_at; saved files are checked through the sheet part that entry_text and
 * saved_formula read. Loaded files are then edited and saved again. The rename_book fixture builds
 * the escaped table's workbook with references to Tb's columns in many kinds of place, and its
 * places() gives a reader for each, so texts can be compared before and after a rename.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api_support.h"
#include "feature_formulas.h"
#include "saved_formulas.h"
#include "support/escaped_table.h"
#include "support/sheet_model.h"

// Column names holding the characters references escape, this-row references as files hold
// them, and column renames followed by every reference.
namespace {

using api_test::document;
using api_test::entry_text;
using api_test::formula_at;
using api_test::last_message;
using api_test::saved_formula;
using api_test::scratch_file;

// The escaped table's formulas as files hold them: this-row references in the file's form.
std::string file_form(std::string_view typed)
{
    // Only these two formulas use this-row shorthand: "@" and the column become "[#This Row]," and
    // the column inside the brackets, with every escape kept.
    const std::map<std::string_view, std::string> written = {
        {"Tb[@[Qty '[kg']]]*2", "Tb[[#This Row],[Qty '[kg']]]*2"},
        {"Tb[@[Rock ''n'' roll]]+Tb[@Amount]+Tb[@Item '#]",
         "Tb[[#This Row],[Rock ''n'' roll]]+Tb[[#This Row],[Amount]]+Tb[[#This Row],[Item '#]]"},
    };
    const auto found = written.find(typed);
    // A formula without this-row shorthand is already in the file's form and comes back unchanged.
    return found == written.end() ? std::string(typed) : found->second;
}

TEST(EscapedColumnNames, AreReadWhereverAColumnNameStands)
{
    const document book(escaped_table::make_document());
    ASSERT_NE(book.doc, nullptr) << last_message();
    xq_worksheet* ws = book.sheet(0);
    // Accepted texts must read back exactly as typed, shorthand and escapes included; refused ones
    // must leave the given message, as the library words it.
    const struct {
        int row;
        int col;
        const char* text;
        const char* refusal; // null: accepted
    } cases[] = {
        {1, 8, "SUM(Tb[Item '#])", nullptr},
        {2, 8, "Tb[Item '#]+1", nullptr},
        {3, 8, "SUM(Tb[[#Data],[Item '#]])*2", nullptr},
        {4, 8, "SUM(Tb[[#All],[Qty '[kg']]:[Rock ''n'' roll]],1)", nullptr},
        {2, 8, "Tb[@[Qty '[kg']]]&Tb[@Item '#]", nullptr},
        {3, 4, "[@[Qty '[kg']]]*2", nullptr},
        {4, 4, "[@Item '#]+[Rock ''n'' roll]", nullptr},
        {5, 2, "SUBTOTAL(109,[[#Data],[Qty '[kg']]])", nullptr},
        {1, 8, "SUM(Tb[Item '#2])", "Undefined name: Tb[Item #2]"},
        {1, 8, "SUM(Tb[Item 'x])", "Undefined name: Tb[Item 'x]"},
        {1, 8, "Tb[Qty '[kg]]+1", "Undefined name: Tb[Qty '[kg]]"},
    };
    for (const auto& c : cases) {
        // ws_set_formula returns 1 on acceptance and 0 on refusal.
        EXPECT_EQ(ws_set_formula(ws, c.row, c.col, c.text), c.refusal ? 0 : 1) << c.text << ": " << last_message();
        if (c.refusal)
            EXPECT_EQ(last_message(), c.refusal) << c.text;
        else
            EXPECT_EQ(formula_at(ws, c.row, c.col), c.text);
    }
    // A defined name takes the same escaped column name a cell formula does.
    EXPECT_EQ(wb_set_defined_name(book.wb(), "Kilos", "SUM(Tb[Qty '[kg']])", nullptr), 1) << last_message();
}

// Saved by the library and by LibreOffice (lo-escaped-table.xlsx, its xlsx export of the library's
// file), loaded, a row inserted above the table, Amount renamed Total and saved again: the texts
// stay as written, this-row references in the file's form, and the references beside them
// follow the edits.
TEST(EscapedColumnNames, LoadedReferencesFollowEditsAndAreSavedAsWritten)
{
    // Made, checked and saved in its own scope; only the file is used after it.
    const scratch_file ours("escaped-ours.xlsx");
    {
        const document made(escaped_table::make_document());
        ASSERT_NE(made.doc, nullptr) << last_message();
        for (const auto& f : escaped_table::formulas)
            EXPECT_EQ(formula_at(made.sheet(0), f.row, f.col), f.text);
        ASSERT_EQ(doc_save(made.doc, ours.path().c_str()), 1) << last_message();
    }
    // The saved sheet part holds every formula in the file's form, this-row shorthand spelled out.
    const std::string xml = entry_text(ours.path(), "xl/worksheets/sheet1.xml");
    for (const auto& f : escaped_table::formulas)
        EXPECT_EQ(saved_formula(xml, f.row, f.col), file_form(f.text)) << f.text;

    // Expected text after the edits: every [Amount] becomes [Total], and in SUM(Tb[Item '#])+B2
    // the plain reference moves to B3 with the inserted row. Searching again from the same
    // position cannot loop, since [Total] holds no [Amount].
    const auto edited = [](std::string text) {
        for (std::size_t at = text.find("[Amount]"); at != std::string::npos; at = text.find("[Amount]", at))
            text.replace(at, 8, "[Total]");
        if (text == "SUM(Tb[Item '#])+B2")
            text.back() = '3';
        return text;
    };
    const scratch_file saved("escaped-saved.xlsx");
    // The library's file and the LibreOffice export of it go through the same load, edit and save,
    // into the same scratch file.
    for (const std::string& path : {ours.path(), std::string(XQ_TEST_DATA_DIR "/lo-escaped-table.xlsx")}) {
        {
            const document loaded(doc_load(path.c_str()));
            ASSERT_NE(loaded.doc, nullptr) << last_message();
            xq_worksheet* ws = loaded.sheet(0);
            // Loaded texts are in the file's form whichever program wrote them.
            for (const auto& f : escaped_table::formulas)
                EXPECT_EQ(formula_at(ws, f.row, f.col), file_form(f.text)) << path;
            // Puts "none" on the last-message channel, so the check after the edits shows that
            // neither the row insert nor the rename reported anything.
            xq::refuse("none");
            ASSERT_EQ(ws_insert_row(ws, 1, 1), 1) << last_message();
            // Index 3 is the Amount column.
            ASSERT_EQ(td_set_col_name(ws_get_tabledef_by_name(ws, "Tb"), 3, "Total"), 1) << last_message();
            EXPECT_EQ(last_message(), "none") << path;
            for (const auto& f : escaped_table::formulas)
                EXPECT_EQ(formula_at(ws, f.row + 1, f.col), edited(file_form(f.text))) << path;
            // Setting each edited text again shows the workbook still accepts it.
            for (const auto& f : escaped_table::formulas) {
                const std::string text = formula_at(ws, f.row + 1, f.col);
                EXPECT_EQ(ws_set_formula(ws, f.row + 1, f.col, text.c_str()), 1) << text << ": " << last_message();
            }
            ASSERT_EQ(doc_save(loaded.doc, saved.path().c_str()), 1) << last_message();
        }
        // The second save, read once the loaded document's scope has ended, keeps the edited texts
        // in the file's form.
        const std::string again = entry_text(saved.path(), "xl/worksheets/sheet1.xml");
        for (const auto& f : escaped_table::formulas)
            EXPECT_EQ(saved_formula(again, f.row + 1, f.col), edited(file_form(f.text))) << path;
    }
}

// Sheet Data: table Sales over A1:D4 with the columns Q1, Q2, "Q 1" and Sum, and formulas in and
// beside it with this-row references in every form.
TEST(ThisRowReferences, AreKeptAsTypedAndSavedInTheFileForm)
{
    // Not const, since close is called on it before the saved file is loaded.
    document book(create_document());
    xq_worksheet* ws = wb_add_worksheet(book.wb(), "Data");
    const char* headers[] = {"Q1", "Q2", "Q 1", "Sum"};
    for (int col = 1; col <= 4; ++col)
        ASSERT_EQ(ws_set_text(ws, 1, col, headers[col - 1]), 1);
    // Values row*col fill A2:C4; C3, for example, holds 9.
    for (int row = 2; row <= 4; ++row)
        for (int col = 1; col <= 3; ++col)
            ASSERT_EQ(ws_set_num(ws, row, col, row * col), 1);
    // Sales spans A1:D4, given as first row, first column, last row, last column.
    ASSERT_NE(ws_add_tabledef(ws, "Sales", 1, 1, 4, 4), nullptr) << last_message();
    const struct {
        int row;
        int col;
        const char* typed;
        const char* saved;
    } cases[] = {
        {2, 4, "[@Q1]", "[[#This Row],[Q1]]"},
        {3, 4, "Sales[@Q2]*2", "Sales[[#This Row],[Q2]]*2"},
        {4, 4, "[@[Q 1]]+[@Q1]", "[[#This Row],[Q 1]]+[[#This Row],[Q1]]"},
        {2, 6, "SUM(Sales[@[Q1]:[Q2]])&\"[@Q1]\"", "SUM(Sales[[#This Row],[Q1]:[Q2]])&\"[@Q1]\""},
        {3, 6, "CONCAT(Sales[ @Q2],\"@\")", "_xlfn.CONCAT(Sales[[#This Row],[Q2]],\"@\")"},
        {4, 6, "Sales[[#This Row],[Q2]]+SUM(Sales[Q2])", "Sales[[#This Row],[Q2]]+SUM(Sales[Q2])"},
    };
    // Typed forms read back as typed, even the space in "Sales[ @Q2]". In the file each becomes
    // [[#This Row],...], while "[@Q1]" inside a string literal is left alone and CONCAT gains the
    // _xlfn. prefix.
    for (const auto& c : cases) {
        ASSERT_EQ(ws_set_formula(ws, c.row, c.col, c.typed), 1) << c.typed << ": " << last_message();
        EXPECT_EQ(formula_at(ws, c.row, c.col), c.typed);
    }
    // A this-row reference is accepted in a defined name too, and the workbook part must hold it
    // in the file's form.
    ASSERT_EQ(wb_set_defined_name(book.wb(), "RowQ2", "Sales[@Q2]", nullptr), 1) << last_message();

    const scratch_file file("this-row.xlsx");
    ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    const std::string xml = entry_text(file.path(), "xl/worksheets/sheet1.xml");
    for (const auto& c : cases)
        EXPECT_EQ(saved_formula(xml, c.row, c.col), c.saved) << c.typed;
    EXPECT_NE(entry_text(file.path(), "xl/workbook.xml").find(">Sales[[#This Row],[Q2]]</definedName>"), std::string::npos);
    book.close();
    const document loaded(doc_load(file.path().c_str()));
    ASSERT_NE(loaded.doc, nullptr) << last_message();
    for (const auto& c : cases) {
        const std::string read = formula_at(loaded.sheet(0), c.row, c.col);
        // The loaded text is the saved one without its _xlfn. prefix: six characters are dropped
        // when present, so "_xlfn.CONCAT(" reads back as "CONCAT(".
        EXPECT_EQ(read, std::string_view(c.saved).substr(std::string_view(c.saved).starts_with("_xlfn.") ? 6 : 0));
        EXPECT_EQ(ws_set_formula(loaded.sheet(0), c.row, c.col, read.c_str()), 1) << read << ": " << last_message();
    }
}

// A place a formula stands, named by the text first set there (or by what it is), in the escaped
// table's workbook with more beside it: a second table Tc with an Amount column of its own,
// formulas on another sheet, a defined name, a validation, a conditional format and Tb's column
// formulas.
struct place {
    // Label keying each rename case's changes: the place's first text, or a word for what it is.
    const char* what;
    // Reads the place's current text on each call, so it sees renames made after places() built
    // it.
    std::function<std::string()> text;
};

// Builds the escaped table's workbook with references to Tb's columns in every kind of place; each
// test case makes a fresh one so renames never accumulate.
struct rename_book {
    // False, with the failure added, when a step is refused.
    bool make()
    {
        // Fails at once when the escaped table's document could not be made.
        if (!book.doc) {
            ADD_FAILURE() << last_message();
            return false;
        }
        other = wb_add_worksheet(book.wb(), "Other");
        // The && chain stops at the first refused step, leaving its message for the failure. Tc
        // sits at H10:I12 with its own Amount header, and [@Amount]*2 in it must not follow
        // renames of Tb's Amount.
        const bool set = ws_set_formula(data, 4, 3, "[@Amount]*10") && ws_set_text(data, 10, 8, "Amount")
                         && ws_add_tabledef(data, "Tc", 10, 8, 12, 9) && ws_set_formula(data, 11, 9, "[@Amount]*2")
                         && ws_set_formula(data, 14, 8, "SUM(Tc[Amount])") && ws_set_formula(other, 1, 1, "SUM(Tb[Amount])*2")
                         && ws_set_formula(other, 2, 1, "SUM(Tb[[#All],[Item '#]:[AMOUNT]])")
                         && wb_set_defined_name(book.wb(), "Amounts", "Tb[Amount]", nullptr);
        if (!set) {
            ADD_FAILURE() << last_message();
            return false;
        }
        // The worksheet's internals take the validation on H1, the conditional format on H2, and
        // Tb column 3's calculated and totals formulas.
        xq::worktable_t& table = worktable(data);
        api_test::add_validation(table, xq::range_t(1, 8, 1, 8), "COUNT(Tb[Amount])>0");
        api_test::add_conditional_format(table, xq::range_t(2, 8, 2, 8), "H2>SUM(Tb[Amount])");
        api_test::set_column_formulas(table, "Tb", {{3, "Tb[[#This Row],[Qty '[kg']]]*2", "SUBTOTAL(109,[Amount])"}});
        return true;
    }

    std::vector<place> places()
    {
        std::vector<place> all;
        // Each reader captures sheet, row and column by value, so it stays valid after places()
        // returns.
        const auto cell = [](xq_worksheet* ws, int row, int col) { return [=] { return formula_at(ws, row, col); }; };
        for (const auto& f : escaped_table::formulas)
            all.push_back({f.text, cell(data, f.row, f.col)});
        all.push_back({"[@Amount]*10", cell(data, 4, 3)});
        all.push_back({"[@Amount]*2 in Tc", cell(data, 11, 9)});
        all.push_back({"SUM(Tc[Amount])", cell(data, 14, 8)});
        all.push_back({"SUM(Tb[Amount])*2 on Other", cell(other, 1, 1)});
        all.push_back({"SUM(Tb[[#All],[Item '#]:[AMOUNT]]) on Other", cell(other, 2, 1)});
        // Amounts is read at defined-name index 0.
        all.push_back({"Amounts", [wb = book.wb()] { return std::string(wb_get_defined_name_expr(wb, 0)); }});
        xq::worktable_t* table = &worktable(data);
        all.push_back({"validation", [table] { return table->data().validations->validations.at(0).formula1; }});
        all.push_back({"conditional format", [table] { return table->data().conditional_formats.at(0).rules.at(0).formulas.at(0); }});
        // Reads Tb's column 3 afresh on every call, giving its totals or its calculated formula.
        const auto column = [table](bool totals) {
            return [table, totals] {
                const xq::mta::tabledef_column_t read = table->get_tabledef_manager().get_tabledef("Tb")->get_column(3);
                return totals ? read.totals_formula : read.calculated_formula;
            };
        };
        all.push_back({"calculated", column(false)});
        all.push_back({"totals", column(true)});
        return all;
    }

    // Declared before data, so book is made first and its sheet 0 can be read into data.
    document book{escaped_table::make_document()};
    xq_worksheet* data = book.sheet(0);
    xq_worksheet* other = nullptr;
};

// Each rename lists the places whose text changes; every other place keeps its text.
TEST(ColumnRenames, EveryReferenceToTheColumnFollows)
{
    // column is the zero-based index renamed; changed maps a place's label to its expected new
    // text.
    const struct {
        int column;
        const char* name;
        std::map<std::string, std::string> changed;
    } cases[] = {
        {3,
         "Total",
         {{"SUBTOTAL(109,Tb[Amount])", "SUBTOTAL(109,Tb[Total])"},
          {"Tb[@[Rock ''n'' roll]]+Tb[@Amount]+Tb[@Item '#]", "Tb[@[Rock ''n'' roll]]+Tb[@Total]+Tb[@Item '#]"},
          {"Tb[[#Totals],[Amount]]", "Tb[[#Totals],[Total]]"},
          {"[@Amount]*10", "[@Total]*10"},
          {"SUM(Tb[Amount])*2 on Other", "SUM(Tb[Total])*2"},
          {"SUM(Tb[[#All],[Item '#]:[AMOUNT]]) on Other", "SUM(Tb[[#All],[Item '#]:[Total]])"},
          {"Amounts", "Tb[Total]"},
          {"validation", "COUNT(Tb[Total])>0"},
          {"conditional format", "H2>SUM(Tb[Total])"},
          {"totals", "SUBTOTAL(109,[Total])"}}},
        {3,
         "Net [EUR]",
         {{"SUBTOTAL(109,Tb[Amount])", "SUBTOTAL(109,Tb[Net '[EUR']])"},
          {"Tb[@[Rock ''n'' roll]]+Tb[@Amount]+Tb[@Item '#]",
           "Tb[@[Rock ''n'' roll]]+Tb[@[Net '[EUR']]]+Tb[@Item '#]"},
          {"Tb[[#Totals],[Amount]]", "Tb[[#Totals],[Net '[EUR']]]"},
          {"[@Amount]*10", "[@[Net '[EUR']]]*10"},
          {"SUM(Tb[Amount])*2 on Other", "SUM(Tb[Net '[EUR']])*2"},
          {"SUM(Tb[[#All],[Item '#]:[AMOUNT]]) on Other", "SUM(Tb[[#All],[Item '#]:[Net '[EUR']]])"},
          {"Amounts", "Tb[Net '[EUR']]"},
          {"validation", "COUNT(Tb[Net '[EUR']])>0"},
          {"conditional format", "H2>SUM(Tb[Net '[EUR']])"},
          {"totals", "SUBTOTAL(109,[Net '[EUR']])"}}},
        {1,
         "Kilos",
         {{"Tb[@[Qty '[kg']]]*2", "Tb[@[Kilos]]*2"},
          {"SUBTOTAL(109,Tb[Qty '[kg']])", "SUBTOTAL(109,Tb[Kilos])"},
          {"SUM(Tb[[Item '#]:[Qty '[kg']]])", "SUM(Tb[[Item '#]:[Kilos]])"},
          {"calculated", "Tb[[#This Row],[Kilos]]*2"}}},
        {0,
         "ITEM #",
         {{"SUBTOTAL(103,Tb[Item '#])", "SUBTOTAL(103,Tb[ITEM '#])"},
          {"SUM(Tb[Item '#])+B2", "SUM(Tb[ITEM '#])+B2"},
          {"Tb[@[Rock ''n'' roll]]+Tb[@Amount]+Tb[@Item '#]", "Tb[@[Rock ''n'' roll]]+Tb[@Amount]+Tb[@[ITEM '#]]"},
          {"SUM(Tb[[Item '#]:[Qty '[kg']]])", "SUM(Tb[[ITEM '#]:[Qty '[kg']]])"},
          {"SUM(Tb[[#All],[Item '#]:[AMOUNT]]) on Other", "SUM(Tb[[#All],[ITEM '#]:[AMOUNT]])"}}},
        {2, "Rock 'n' roll", {}},
    };
    // Each case starts from a fresh book. A new name with [ or ] is escaped and bracketed, so
    // [@Amount] becomes [@[Net '[EUR']]]. The spelling [AMOUNT] follows too, and Tc's own Amount
    // is untouched. A case-only rename (ITEM #) rewrites every spelling, while renaming Rock 'n'
    // roll to its own name changes nothing.
    for (const auto& c : cases) {
        rename_book fresh;
        ASSERT_TRUE(fresh.make()) << c.name;
        // Texts before the rename, in the order places() lists them.
        std::vector<std::string> before;
        for (const place& p : fresh.places())
            before.push_back(p.text());
        xq_tabledef* td = ws_get_tabledef_by_name(fresh.data, "Tb");
        ASSERT_EQ(td_set_col_name(td, c.column, c.name), 1) << c.name << ": " << last_message();
        std::size_t i = 0;
        // A second places() call lists the same places in the same order, so before[i] matches the
        // i-th place.
        for (const place& p : fresh.places()) {
            const auto changed = c.changed.find(p.what);
            EXPECT_EQ(p.text(), changed == c.changed.end() ? before[i] : changed->second) << c.name << ", " << p.what;
            ++i;
        }
        // Every place was visited again.
        EXPECT_EQ(i, before.size());
    }
}

// Renamed and saved, the workbook loads with every formula naming a column it has.
TEST(ColumnRenames, TheSavedWorkbookNamesTheNewColumns)
{
    // Two renames before one save: Amount to Net [EUR] and Qty [kg] to Kilos.
    rename_book renamed;
    ASSERT_TRUE(renamed.make());
    xq_tabledef* td = ws_get_tabledef_by_name(renamed.data, "Tb");
    ASSERT_EQ(td_set_col_name(td, 3, "Net [EUR]"), 1) << last_message();
    ASSERT_EQ(td_set_col_name(td, 1, "Kilos"), 1) << last_message();
    const scratch_file file("renamed.xlsx");
    ASSERT_EQ(doc_save(renamed.book.doc, file.path().c_str()), 1) << last_message();
    // In the file, this-row references are spelled out with the new escaped name.
    const std::string xml = entry_text(file.path(), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(saved_formula(xml, 2, 6),
              "Tb[[#This Row],[Rock ''n'' roll]]+Tb[[#This Row],[Net '[EUR']]]+Tb[[#This Row],[Item '#]]");
    EXPECT_EQ(saved_formula(xml, 4, 3), "[[#This Row],[Net '[EUR']]]*10");
    renamed.book.close();

    const document loaded(doc_load(file.path().c_str()));
    ASSERT_NE(loaded.doc, nullptr) << last_message();
    // Rows 1 to 14 and columns 1 to 9 of both sheets cover the cells rename_book sets. Each
    // formula found must be accepted again, so none names a column the table lacks.
    for (int sheet = 0; sheet < 2; ++sheet)
        for (int row = 1; row <= 14; ++row)
            for (int col = 1; col <= 9; ++col) {
                xq_worksheet* ws = loaded.sheet(sheet);
                if (!ws_contains_formula(ws, row, col))
                    continue;
                const std::string text = formula_at(ws, row, col);
                EXPECT_EQ(ws_set_formula(ws, row, col, text.c_str()), 1) << text << ": " << last_message();
            }
}

} // namespace

