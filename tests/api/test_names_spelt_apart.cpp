#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "api_support.h"
#include "saved_formulas.h"
#include "common/zip_test_support.h"
#include "spelt_apart.h"

// A loaded file may hold tables, table columns and defined names whose names differ in case only
// (Ab and aB, Masse and Maße, Straße and STRASSE). Each reference keeps naming what it named when
// the file was read, through lookups, renames, deletions and row and column edits: the book
// holding the pairs must give, edit for edit, what the same book gives with the second name of
// each pair spelt apart (Qqtx for aB), that name mapped back.
namespace {

using api_test::last_message;

// The second name of each pair as the book spelt apart holds it, and as the book of pairs does.
const spelt_apart::second_names second_names = {
    {"Qqtx", "aB"},      // table beside Ab
    {"Qqmx", "Maße"},    // table beside Masse
    {"Qqcx", "cD"},      // column of Ab beside Cd
    {"Qqsx", "STRASSE"}, // column of Ab beside Straße
    {"Qqnx", "eF"},      // workbook name beside Ef
    {"Qqwx", "STRASSE"}, // workbook name beside Straße
    {"Qqlx", "gH"},      // name local to Data beside Gh
    {"Qqfx", "masse"},   // table of sheet Far beside Masse and Maße of Data
    {"Qqdx", "MASSE"},   // workbook name beside those tables
};

std::string paired(const std::string& text)
{
    return spelt_apart::paired(text, second_names);
}

// Sheet Data: table Ab over A1:D4 (columns Cd, Qqcx, Straße, Qqsx), table Qqtx over A7:B10
// (Cd, Xy), table Masse over F1:F4 and Qqmx over G7:G10 (each v), numbers in J1:J6 that the
// defined names Ef, Qqnx, Straße, Qqwx (workbook) and Gh, Qqlx (local to Data) name, and
// formulas using the local names in L1:L3; the workbook's names Tot, summing tables, and Qqdx, 7.
// Sheet Calc: a formula naming each of the others, in its own spelling and in a third one that
// finds the first of a pair. Sheet Far: table Qqfx over A1:A4 (v).
const char* const calc_formulas[] = {
    "SUM(Ab[Cd])", "SUM(Ab[Qqcx])", "SUM(Ab[CD])",   "SUM(Ab[Straße])", "SUM(Ab[Qqsx])",
    "SUM(Ab[[Cd]:[Qqcx]])",         "SUM(Qqtx[Cd])", "SUM(AB[Cd])",     "SUM(Ab)",
    "SUM(Qqtx)",   "ROWS(ab)",      "SUM(Masse[v])", "SUM(Qqmx[v])",    "SUM(MASSE[v])",
    "Ef+Qqnx",     "EF*2",          "Straße+Qqwx",   "Data!Gh+Data!Qqlx", "Tot",
    "SUM(Qqfx[v])", "SUM(Masse)",   "Qqdx*2",
};
const char* const data_formulas[] = {"Gh+Qqlx", "GH*2", "Qqlx*3"};

bool make_spelt_apart(const std::filesystem::path& path)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    xq_worksheet* calc = wb_add_worksheet(wb, "Calc");
    xq_worksheet* far = wb_add_worksheet(wb, "Far");
    bool made = data && calc && far;
    const auto table = [&](const char* name, int row, int col, std::vector<const char*> columns, xq_worksheet* ws) {
        for (std::size_t i = 0; made && i < columns.size(); ++i) {
            const int at = col + static_cast<int>(i);
            made = ws_set_text(ws, row, at, columns[i]);
            for (int r = 1; made && r <= 3; ++r)
                made = ws_set_num(ws, row + r, at, at * 10 + r);
        }
        made = made && ws_add_tabledef(ws, name, row, col, row + 3, col + static_cast<int>(columns.size()) - 1);
    };
    table("Ab", 1, 1, {"Cd", "Qqcx", "Straße", "Qqsx"}, data);
    table("Qqtx", 7, 1, {"Cd", "Xy"}, data);
    table("Masse", 1, 6, {"v"}, data);
    table("Qqmx", 7, 7, {"v"}, data);
    table("Qqfx", 1, 1, {"v"}, far);
    for (int row = 1; made && row <= 6; ++row)
        made = ws_set_num(data, row, 10, row * 100);
    const std::pair<const char*, const char*> names[] = {{"Ef", "Data!$J$1"}, {"Qqnx", "Data!$J$2"},
                                                         {"Straße", "Data!$J$3"}, {"Qqwx", "Data!$J$4"},
                                                         {"Tot", "SUM(Ab[Qqcx])+SUM(Qqtx[Cd])+SUM(Qqmx[v])"},
                                                         {"Qqdx", "7"}};
    for (const auto& [name, expr] : names)
        made = made && wb_set_defined_name(wb, name, expr, nullptr);
    made = made && wb_set_defined_name(wb, "Gh", "Data!$J$5", "Data") && wb_set_defined_name(wb, "Qqlx", "Data!$J$6", "Data");
    int row = 1;
    for (const char* formula : calc_formulas)
        made = made && ws_set_formula(calc, row++, 1, formula);
    row = 1;
    for (const char* formula : data_formulas)
        made = made && ws_set_formula(data, row++, 12, formula);
    made = made && doc_save(doc, path.c_str());
    doc_release(doc);
    return made;
}

// What the edits may change, one line each: formulas, defined names, tables and their columns.
std::vector<std::string> state(xq_workbook* wb)
{
    std::vector<std::string> lines;
    xq_worksheet* data = wb_get_sheet(wb, 0);
    xq_worksheet* calc = wb_get_sheet(wb, 1);
    for (int row = 1; row <= static_cast<int>(std::size(calc_formulas)); ++row)
        lines.push_back("Calc!A" + std::to_string(row) + " " + api_test::formula_at(calc, row, 1));
    for (int row = 1; row <= 12; ++row)
        for (int col = 1; col <= 12; ++col)
            if (const char* text = ws_get_formula_expr(data, row, col))
                lines.push_back("Data " + std::to_string(row) + "," + std::to_string(col) + " " + text);
    for (int i = 0; i < wb_defined_name_num(wb); ++i) {
        const char* local = wb_get_local_name(wb, i);
        lines.push_back(std::string("name ") + wb_get_defined_name(wb, i, nullptr) + (local ? "@" : "") + (local ? local : "")
                        + " " + wb_get_defined_name_expr(wb, i));
    }
    for (int sheet = 0; sheet < wb_sheet_count(wb); ++sheet)
        for (int i = 0; i < ws_tabledef_count(wb_get_sheet(wb, sheet)); ++i) {
            xq_tabledef* td = ws_get_tabledef(wb_get_sheet(wb, sheet), i);
            std::string line = std::string("table ") + td_name(td) + "/" + td_display_name(td) + ":";
            for (int col = 0; const char* name = td_col_name(td, col); ++col)
                line += std::string(" ") + name;
            lines.push_back(line);
        }
    return lines;
}

// An edit given the spelling of a name in the book it edits; false when it was refused.
using spelling = std::function<std::string(const char*)>;
using edit_t = std::function<bool(xq_workbook* wb, const spelling& spelt)>;

// An edit of sheet Data, or of another sheet by its index.
edit_t on_sheet(std::function<bool(xq_worksheet*)> edit, int sheet = 0)
{
    return [edit, sheet](xq_workbook* wb, const spelling&) { return edit(wb_get_sheet(wb, sheet)); };
}

struct edit_case {
    const char* what;
    edit_t edit;
};

edit_t rename_table(const char* name, int sheet = 0)
{
    return [name, sheet](xq_workbook* wb, const spelling& spelt) {
        xq_tabledef* td = ws_get_tabledef_by_name(wb_get_sheet(wb, sheet), spelt(name).c_str());
        if (!td)
            return false;
        td_set_display_name(td, "Gewicht");
        return std::string(td_display_name(td)) == "Gewicht";
    };
}

edit_t delete_table(const char* name, int sheet = 0)
{
    return [name, sheet](xq_workbook* wb, const spelling& spelt) {
        return ws_delete_tabledef(wb_get_sheet(wb, sheet), spelt(name).c_str()) == 1;
    };
}

edit_t on_table_ab(std::function<bool(xq_tabledef*, const spelling&)> edit)
{
    return [edit](xq_workbook* wb, const spelling& spelt) {
        xq_tabledef* td = ws_get_tabledef_by_name(wb_get_sheet(wb, 0), "Ab");
        return td && edit(td, spelt);
    };
}

edit_t rename_column(int index)
{
    return on_table_ab([index](xq_tabledef* td, const spelling&) { return td_set_col_name(td, index, "Neu") == 1; });
}

edit_t delete_column(const char* name)
{
    return on_table_ab([name](xq_tabledef* td, const spelling& spelt) {
        td_delete_col(td, spelt(name).c_str());
        return true;
    });
}

const edit_case edit_cases[] = {
    {"nothing", on_sheet([](xq_worksheet*) { return true; })},
    {"rename table Ab", rename_table("Ab")},
    {"rename table aB", rename_table("Qqtx")},
    {"rename table Masse", rename_table("Masse")},
    {"rename table Maße", rename_table("Qqmx")},
    {"rename table found as AB", rename_table("AB")},
    {"delete table Ab", delete_table("Ab")},
    {"delete table aB", delete_table("Qqtx")},
    {"delete table Masse", delete_table("Masse")},
    {"delete table Maße", delete_table("Qqmx")},
    {"delete table found as ab", delete_table("ab")},
    {"rename table masse of Far", rename_table("Qqfx", 2)},
    {"delete table masse of Far", delete_table("Qqfx", 2)},
    {"delete rows of masse on Far", on_sheet([](xq_worksheet* far) { return ws_delete_row(far, 1, 4) == 1; }, 2)},
    {"delete the names local to Data", [](xq_workbook* wb, const spelling&) {
         for (int i = 0; i < wb_defined_name_num(wb); ++i)
             if (wb_get_local_name(wb, i))
                 wb_delete_defined_name(wb, i);
         return wb_defined_name_num(wb) == 6;
     }},
    {"delete sheet Far", [](xq_workbook* wb, const spelling&) {
         wb_delete_sheet(wb, 2);
         return wb_sheet_count(wb) == 2;
     }},
    {"rename column Cd", rename_column(0)},
    {"rename column cD", rename_column(1)},
    {"rename column Straße", rename_column(2)},
    {"rename column STRASSE", rename_column(3)},
    {"delete column Cd", delete_column("Cd")},
    {"delete column cD", delete_column("Qqcx")},
    {"delete column Straße", delete_column("Straße")},
    {"delete column STRASSE", delete_column("Qqsx")},
    {"delete column found as CD", delete_column("CD")},
    {"delete column 2 of Ab", on_table_ab([](xq_tabledef* td, const spelling&) {
         td_delete_col_by_index(td, 1);
         return true;
     })},
    {"delete rows of aB and Maße", on_sheet([](xq_worksheet* data) { return ws_delete_row(data, 7, 10) == 1; })},
    {"delete rows of Ab and Masse", on_sheet([](xq_worksheet* data) { return ws_delete_row(data, 1, 4) == 1; })},
    {"insert rows above aB and Maße", on_sheet([](xq_worksheet* data) { return ws_insert_row(data, 6, 2) == 1; })},
    {"delete the column of Maße", on_sheet([](xq_worksheet* data) { return ws_delete_col(data, 7, 7) == 1; })},
    {"delete column B of Ab and aB", on_sheet([](xq_worksheet* data) { return ws_delete_col(data, 2, 2) == 1; })},
    {"insert a column into Ab", on_sheet([](xq_worksheet* data) { return ws_insert_col(data, 2, 1) == 1; })},
    {"insert a column before Maße", on_sheet([](xq_worksheet* data) { return ws_insert_col(data, 7, 1) == 1; })},
};

class NamesSpeltApart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(make_spelt_apart(apart)) << last_message();
        spelt_apart::write_pairs(apart, pairs, second_names);
    }

    zip_test::scratch_dir dir;
    const std::filesystem::path apart = dir.path / "apart.xlsx";
    const std::filesystem::path pairs = dir.path / "pairs.xlsx";
};

TEST_F(NamesSpeltApart, EditsOfTheBookOfPairsGiveWhatTheyGiveApart)
{
    for (const edit_case& c : edit_cases) {
        api_test::document apart_doc{load_document(apart.c_str())};
        api_test::document pairs_doc{load_document(pairs.c_str())};
        ASSERT_NE(apart_doc.doc, nullptr) << last_message();
        ASSERT_NE(pairs_doc.doc, nullptr) << last_message();
        const auto as_apart = [](const char* name) { return std::string(name); };
        const auto as_pairs = [](const char* name) { return paired(name); };
        const bool apart_done = c.edit(apart_doc.wb(), as_apart);
        ASSERT_TRUE(apart_done) << c.what << ": " << last_message();
        EXPECT_EQ(c.edit(pairs_doc.wb(), as_pairs), apart_done) << c.what;
        std::vector<std::string> expected = state(apart_doc.wb());
        for (std::string& line : expected)
            line = paired(line);
        EXPECT_EQ(state(pairs_doc.wb()), expected) << c.what;

        // The saved copy reads back as it was edited.
        const api_test::scratch_file saved("names_spelt_apart.xlsx");
        ASSERT_EQ(doc_save(pairs_doc.doc, saved.path().c_str()), 1) << c.what << ": " << last_message();
        pairs_doc.close();
        api_test::document again{load_document(saved.path().c_str())};
        ASSERT_NE(again.doc, nullptr) << c.what << ": " << last_message();
        EXPECT_EQ(state(again.wb()), expected) << c.what;
    }
}

TEST_F(NamesSpeltApart, LookupsAndNewFormulasTakeTheExactSpellingFirst)
{
    api_test::document doc{load_document(pairs.c_str())};
    ASSERT_NE(doc.doc, nullptr) << last_message();
    xq_worksheet* data = wb_get_sheet(doc.wb(), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"Ab", "Ab"}, {"aB", "aB"}, {"AB", "Ab"}, {"ab", "Ab"}, {"Masse", "Masse"}, {"Maße", "Maße"}, {"MASSE", "Masse"},
    };
    for (const auto& [asked, found] : cases) {
        xq_tabledef* td = ws_get_tabledef_by_name(data, asked);
        ASSERT_NE(td, nullptr) << asked;
        EXPECT_STREQ(td_name(td), found) << asked;
    }
    // A new formula's columns are those of the table it calls: only aB has Xy.
    xq_worksheet* calc = wb_get_sheet(doc.wb(), 1);
    EXPECT_EQ(ws_set_formula(calc, 30, 1, "SUM(aB[Xy])"), 1) << last_message();
    for (const char* refused : {"SUM(Ab[Xy])", "SUM(AB[Xy])"}) {
        EXPECT_EQ(ws_set_formula(calc, 31, 1, refused), 0) << refused;
        EXPECT_EQ(last_message(), "Undefined name: Ab[Xy]") << refused;
    }
}

} // namespace
