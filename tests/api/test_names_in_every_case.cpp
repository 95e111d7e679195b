#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "api_support.h"
#include "common/include/name_rules.h"
#include "common/include/ziputil/zip_archive.h"
#include "common/zip_test_support.h"
#include "name_pairs.h"
#include "names_in_every_case.h"

// Defined names, tables and sheets are told apart ignoring the case of every letter, not of A to
// Z alone: a new name equal to another so is refused, and formulas, lookups and renames find it.
namespace {

using api_test::last_message;
using api_test::name_taken;
using names_test::script;
using names_test::scripts;

TEST(NamesInEveryCase, FoldingTellsTextsApart)
{
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Été", "ÉTÉ", true},
        {"ventes_été", "VENTES_ÉTÉ", true},
        {"Πωλήσεις", "ΠΩΛΉΣΕΙΣ", true},
        {"ΟΔΟΣ", "οδος", true}, // Σ and the final ς
        {"ёлка", "ЁЛКА", true},
        {"Ǆemal", "ǆemal", true},
        {"Ete", "Été", false},
        {"Été", "E\xCC\x81t\xC3\xA9", false}, // an accent apart is another text
        {"ёлка", "елка", false},
        {"Ab", "AbC", false},
        {"Été", "Étée", false},
        {"a\xFF", "A\xFF", true}, // a byte starting no character equals itself only
        {"a\xFF", "a\xFE", false},
        {"\xC3", "\xC3\xA9", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xq::equal_ignoring_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(xq::equal_ignoring_case(c.b, c.a), c.equal) << c.b << " / " << c.a;
        EXPECT_EQ(xq::folded_case(c.a) == xq::folded_case(c.b), c.equal) << c.a << " / " << c.b;
        if (c.equal)
            EXPECT_EQ(xq::hash_ignoring_case()(c.a), xq::hash_ignoring_case()(c.b)) << c.a;
    }
    for (const names_test::name_pair& pair : names_test::name_pairs)
        EXPECT_EQ(xq::equal_ignoring_case(pair.first, pair.second), pair.joined) << pair.first << " / " << pair.second;
    EXPECT_EQ(xq::folded_case("ventes_ÉTÉ"), xq::folded_case("VENTES_été"));
}

// The second name of each pair is refused as taken exactly where spreadsheet programs take the
// two for one, by every call that names a sheet, a defined name, a table or a column.
TEST(NamesInEveryCase, PairsAreJoinedOrKeptApartByEveryCall)
{
    for (const names_test::name_pair& pair : names_test::name_pairs) {
        const names_test::second_name_taken taken = names_test::try_second_name(pair);
        const std::string where = std::string(pair.first) + " / " + pair.second;
        EXPECT_EQ(taken.sheet_added, !pair.joined) << where;
        EXPECT_EQ(taken.sheet_renamed, !pair.joined) << where;
        EXPECT_EQ(taken.name_defined, !pair.joined) << where;
        EXPECT_EQ(taken.table_added, !pair.joined) << where;
        EXPECT_EQ(taken.table_renamed, !pair.joined) << where;
        EXPECT_EQ(taken.column_renamed, !pair.joined) << where;
    }
}

class NamesInEveryCaseBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        names_test::add_scripts(wb);
        ASSERT_FALSE(HasFailure());
    }
    void TearDown() override { doc_release(doc); }

    xq_worksheet* sheet_of(const script& s) { return wb_get_sheet(wb, static_cast<int>(&s - scripts) + 1); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
};

TEST_F(NamesInEveryCaseBook, OtherCasesAreRefusedForNewNames)
{
    xq_worksheet* data = wb_get_sheet(wb, 0);
    for (const script& s : scripts) {
        for (const std::string* other : {&s.sheet.lower, &s.sheet.upper}) {
            EXPECT_EQ(wb_add_worksheet(wb, other->c_str()), nullptr) << *other;
            EXPECT_EQ(last_message(), "Duplicate sheet name.") << *other;
            wb_rename_sheet(wb, 0, other->c_str());
            EXPECT_EQ(last_message(), "Duplicate new sheet name.") << *other;
            EXPECT_STREQ(wb_sheet_name(wb, 0), "Data");
        }
        for (const std::string* other : {&s.name.lower, &s.name.upper}) {
            EXPECT_EQ(wb_set_defined_name(wb, other->c_str(), "1", nullptr), 0) << *other;
            EXPECT_EQ(last_message(), "Duplicate defined name.") << *other;
            EXPECT_EQ(ws_add_tabledef(data, other->c_str(), 1, 1, 2, 2), nullptr) << *other;
            EXPECT_EQ(last_message(), name_taken) << *other;
        }
        for (const std::string* other : {&s.table.lower, &s.table.upper}) {
            EXPECT_EQ(ws_add_tabledef(data, other->c_str(), 1, 1, 2, 2), nullptr) << *other;
            EXPECT_EQ(last_message(), name_taken) << *other;
            EXPECT_EQ(wb_set_defined_name(wb, other->c_str(), "1", nullptr), 0) << *other;
            EXPECT_EQ(last_message(), name_taken) << *other;
        }
        xq_tabledef* table = ws_get_tabledef(sheet_of(s), 0);
        EXPECT_EQ(td_set_col_name(table, 0, s.column.upper.c_str()), 0);
        EXPECT_EQ(last_message(), "The column name already exists in the table.");
        // A sheet, a table and a column may take their own names in another case.
        wb_rename_sheet(wb, static_cast<int>(&s - scripts) + 1, s.sheet.upper.c_str());
        EXPECT_EQ(wb_sheet_name(wb, static_cast<int>(&s - scripts) + 1), s.sheet.upper) << last_message();
        td_set_display_name(table, s.table.lower.c_str());
        EXPECT_EQ(td_display_name(table), s.table.lower) << last_message();
        EXPECT_EQ(td_set_col_name(table, 1, s.column.lower.c_str()), 1) << last_message();
        // A name local to the sheet given in another case of its name.
        const std::string local = "Ici_" + s.name.made;
        ASSERT_EQ(wb_set_defined_name(wb, local.c_str(), "1", s.sheet.lower.c_str()), 1) << last_message();
        EXPECT_EQ(wb_get_local_name(wb, wb_defined_name_num(wb) - 1), s.sheet.upper);
    }
    EXPECT_EQ(wb_sheet_count(wb), 4);
    EXPECT_EQ(wb_defined_name_num(wb), 6);
}

// The formulas of every script on Data, as typed, after a save and a load, and after each
// rename and edit of what they name.
TEST_F(NamesInEveryCaseBook, FormulasFindNamesTablesAndSheetsInAnyCase)
{
    xq_worksheet* data = wb_get_sheet(wb, 0);
    struct placed {
        const script* s;
        std::vector<names_test::formula_case> formulas;
        int first_row;
    };
    std::vector<placed> all;
    int row = 1;
    for (const script& s : scripts) {
        all.push_back({&s, names_test::formulas_of(s), row});
        for (const auto& f : all.back().formulas) {
            ASSERT_EQ(ws_set_formula(data, row, 1, f.typed.c_str()), 1) << f.typed << ": " << last_message();
            EXPECT_EQ(api_test::formula_at(data, row++, 1), f.typed);
        }
    }
    const auto expect_texts = [&](const char* step, xq_worksheet* sheet, auto expected_of) {
        for (const placed& p : all)
            for (std::size_t i = 0; i < p.formulas.size(); ++i)
                EXPECT_EQ(api_test::formula_at(sheet, p.first_row + static_cast<int>(i), 1), expected_of(p, i))
                    << step << ": " << p.formulas[i].typed;
    };

    api_test::saved_document saved = api_test::save_and_load(doc, "names_in_every_case");
    for (const placed& p : all)
        for (const auto& f : p.formulas)
            EXPECT_NE(saved.sheet.find("<f>" + f.written + "</f>"), std::string::npos) << f.written;
    ASSERT_NE(saved.loaded, nullptr);
    expect_texts("loaded", wb_get_sheet(doc_get_workbook(saved.loaded), 0),
                 [](const placed& p, std::size_t i) { return p.formulas[i].typed; });
    doc_release(saved.loaded);

    // Each script's table renamed, then its sheet, then the column, then a row inserted above the
    // table: the parameter spelled as the table keeps its name.
    const auto renamed = [](const names_test::spellings& n) { return n.made + "2"; };
    for (const script& s : scripts)
        td_set_display_name(ws_get_tabledef(sheet_of(s), 0), renamed(s.table).c_str());
    expect_texts("table renamed", data, [&](const placed& p, std::size_t i) {
        const script& s = *p.s;
        if (i == 2)
            return "SUM(" + renamed(s.table) + ")";
        if (i == 3)
            return "SUM(" + renamed(s.table) + "[" + s.column.upper + "])";
        return p.formulas[i].typed;
    });
    for (const script& s : scripts)
        wb_rename_sheet(wb, static_cast<int>(&s - scripts) + 1, renamed(s.sheet).c_str());
    for (const script& s : scripts)
        EXPECT_EQ(td_set_col_name(ws_get_tabledef(sheet_of(s), 0), 1, renamed(s.column).c_str()), 1) << last_message();
    expect_texts("sheet and column renamed", data, [&](const placed& p, std::size_t i) {
        const script& s = *p.s;
        if (i == 1)
            return s.name.upper + "+" + renamed(s.sheet) + "!A1";
        if (i == 2)
            return "SUM(" + renamed(s.table) + ")";
        if (i == 3)
            return "SUM(" + renamed(s.table) + "[" + renamed(s.column) + "])";
        return p.formulas[i].typed;
    });
    for (const script& s : scripts)
        ASSERT_EQ(ws_insert_row(sheet_of(s), 1, 1), 1) << last_message();
    expect_texts("row inserted", data, [&](const placed& p, std::size_t i) {
        const script& s = *p.s;
        if (i == 1)
            return s.name.upper + "+" + renamed(s.sheet) + "!A2";
        if (i == 2)
            return "SUM(" + renamed(s.table) + ")";
        if (i == 3)
            return "SUM(" + renamed(s.table) + "[" + renamed(s.column) + "])";
        return p.formulas[i].typed;
    });
    // The names follow the renamed sheets, written as a rename writes a sheet name.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wb_get_defined_name_expr(wb, i), renamed(scripts[i].sheet) + "!$A$2");
}

// A file may hold names, tables and sheets that differ in case only: it loads as it is, each
// keeps its spelling, and a lookup takes the exact spelling first.
TEST(NamesInEveryCaseLoaded, NamesDifferingInCaseOnlyLoadAsTheyAre)
{
    zip_test::scratch_dir dir;
    const std::filesystem::path made = dir.path / "made.xlsx";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    for (const char* sheet_name : {"Étés", "Tmp1"}) {
        xq_worksheet* sheet = wb_add_worksheet(wb, sheet_name);
        ASSERT_NE(sheet, nullptr) << last_message();
        ASSERT_EQ(ws_set_text(sheet, 1, 1, "Qté"), 1);
        ASSERT_EQ(ws_set_num(sheet, 2, 1, 1), 1);
    }
    ASSERT_NE(ws_add_tabledef(wb_get_sheet(wb, 0), "Ventes_Été", 1, 1, 2, 1), nullptr) << last_message();
    ASSERT_NE(ws_add_tabledef(wb_get_sheet(wb, 1), "TmpTable", 1, 1, 2, 1), nullptr) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "Été", "'Étés'!$A$2", nullptr), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "TmpName", "'Tmp1'!$A$2", nullptr), 1) << last_message();
    ASSERT_EQ(doc_save(doc, made.c_str()), 1) << last_message();
    doc_release(doc);

    // The second sheet, name and table take the first ones' names in lower case.
    const auto replace_all = [](std::string& text, const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    xq::zip_archive zip;
    zip.open_zip_file(made.string());
    zip_test::entry_list entries;
    for (const auto& entry : zip.entries()) {
        std::string bytes = zip_test::read_buffered(zip, entry.name);
        replace_all(bytes, "Tmp1", "étés");
        replace_all(bytes, "TmpName", "été");
        replace_all(bytes, "TmpTable", "ventes_été");
        entries.emplace_back(entry.name, bytes);
    }
    zip.close_zip_file();
    const std::filesystem::path edited = dir.path / "cases.xlsx";
    zip_test::write_zip(edited, entries);

    doc = load_document(edited.c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    wb = doc_get_workbook(doc);
    ASSERT_EQ(wb_sheet_count(wb), 2);
    EXPECT_STREQ(wb_sheet_name(wb, 0), "Étés");
    EXPECT_STREQ(wb_sheet_name(wb, 1), "étés");
    ASSERT_EQ(wb_defined_name_num(wb), 2);
    EXPECT_STREQ(wb_get_defined_name(wb, 0, nullptr), "Été");
    EXPECT_STREQ(wb_get_defined_name(wb, 1, nullptr), "été");
    EXPECT_STREQ(wb_get_defined_name_expr(wb, 1), "'étés'!$A$2");
    EXPECT_STREQ(ws_get_tabledef_name(wb_get_sheet(wb, 0), 0), "Ventes_Été");
    EXPECT_STREQ(ws_get_tabledef_name(wb_get_sheet(wb, 1), 0), "ventes_été");
    // A name local to the sheet of that very spelling.
    ASSERT_EQ(wb_set_defined_name(wb, "Ici_b", "1", "étés"), 1) << last_message();
    EXPECT_STREQ(wb_get_local_name(wb, 2), "étés");
    // Still no third spelling.
    EXPECT_EQ(wb_set_defined_name(wb, "ÉTÉ", "1", nullptr), 0);
    EXPECT_EQ(last_message(), "Duplicate defined name.");
    EXPECT_EQ(wb_add_worksheet(wb, "ÉTÉS"), nullptr);
    EXPECT_EQ(last_message(), "Duplicate sheet name.");
    ASSERT_EQ(ws_set_formula(wb_get_sheet(wb, 0), 5, 1, "ÉTÉ+été+SUM(VENTES_ÉTÉ)"), 1) << last_message();

    const std::filesystem::path again = dir.path / "again.xlsx";
    ASSERT_EQ(doc_save(doc, again.c_str()), 1) << last_message();
    doc_release(doc);
    const std::string book = api_test::entry_text(again, "xl/workbook.xml");
    for (const char* kept : {"sheetId=\"1\" name=\"Étés\"", "sheetId=\"2\" name=\"étés\"",
                             "<definedName name=\"Été\">&apos;Étés&apos;!$A$2</definedName>",
                             "<definedName name=\"été\">&apos;étés&apos;!$A$2</definedName>"})
        EXPECT_NE(book.find(kept), std::string::npos) << kept << "\n" << book;
}

} // namespace
