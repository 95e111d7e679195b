#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "api_support.h"
#include "sheet_edits.h"
#include "common/include/ziputil/zip_archive.h"
#include "common/zip_test_support.h"

// A loaded workbook may hold two sheets whose names a lookup ignoring case takes for one ("Ab" and
// "aB"; LibreOffice writes "Straße" beside "STRASSE"). Each reference keeps naming the sheet it
// named when the file was read, through every edit: the oracle is the same workbook with the second
// sheet under an unrelated name, whose texts, that name written back, every edit must give alike.
namespace {

using api_test::last_message;

struct sheet_pair {
    std::string first;
    std::string second;
    // The name the second sheet has in the workbook without the pair; no other text holds it.
    std::string stand_in;
};

const sheet_pair pairs[] = {{"Ab", "aB", "Qzv"}, {"Straße", "STRASSE", "Gassez"}};

void replace_all(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The formulas naming the sheets: cells, ranges, whole columns and rows, a local name, and 3-D
// spans from one sheet of the pair to the other and from Data to the first.
std::vector<std::string> formulas_naming(const std::string& first, const std::string& second)
{
    std::vector<std::string> formulas;
    for (const std::string& sheet : {first, second})
        for (const char* rest : {"!A1", "!$B$2:C3", "!A:A", "!2:2", "!Rate"})
            formulas.push_back("SUM(" + sheet + rest + ")");
    formulas.push_back("SUM(" + first + ":" + second + "!A1)");
    formulas.push_back("SUM(" + second + ":" + first + "!B:B)");
    formulas.push_back("SUM(Data:" + first + "!B2)");
    return formulas;
}

// Data, the first sheet and the second under the stand-in: numbers in A1:C3 of the pair, the
// formulas on Data from A1 down and on each of the pair from E4 down, a local Rate on each of the
// pair and a workbook name on each; saved, and saved again with the stand-in replaced by the
// second name in every part.
struct pair_files {
    std::filesystem::path plain;
    std::filesystem::path paired;
};

pair_files write_pair(const sheet_pair& pair, const std::filesystem::path& folder)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    EXPECT_NE(wb_add_worksheet(wb, "Data"), nullptr);
    for (const std::string* name : {&pair.first, &pair.stand_in}) {
        xq_worksheet* sheet = wb_add_worksheet(wb, name->c_str());
        EXPECT_NE(sheet, nullptr) << *name << ": " << last_message();
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col)
                ws_set_num(sheet, row, col, row * 10 + col + (name == &pair.first ? 0 : 100));
        EXPECT_EQ(wb_set_defined_name(wb, "Rate", (*name + "!$B$2").c_str(), name->c_str()), 1) << last_message();
    }
    EXPECT_EQ(wb_set_defined_name(wb, "InFirst", (pair.first + "!$A$1:$B$2").c_str(), nullptr), 1) << last_message();
    EXPECT_EQ(wb_set_defined_name(wb, "InSecond", (pair.stand_in + "!$C:$C").c_str(), nullptr), 1) << last_message();
    const std::vector<std::string> formulas = formulas_naming(pair.first, pair.stand_in);
    for (int sheet = 0; sheet < 3; ++sheet)
        for (std::size_t i = 0; i < formulas.size(); ++i) {
            const int row = static_cast<int>(i) + (sheet == 0 ? 1 : 4);
            EXPECT_EQ(ws_set_formula(wb_get_sheet(wb, sheet), row, sheet == 0 ? 1 : 5, formulas[i].c_str()), 1)
                << formulas[i] << ": " << last_message();
        }
    pair_files files{folder / "plain.xlsx", folder / "paired.xlsx"};
    EXPECT_EQ(doc_save(doc, files.plain.c_str()), 1) << last_message();
    doc_release(doc);

    xq::zip_archive zip;
    zip.open_zip_file(files.plain.string());
    zip_test::entry_list entries;
    for (const auto& entry : zip.entries()) {
        std::string bytes = zip_test::read_buffered(zip, entry.name);
        replace_all(bytes, pair.stand_in, pair.second);
        entries.emplace_back(entry.name, bytes);
    }
    zip.close_zip_file();
    zip_test::write_zip(files.paired, entries);
    return files;
}

// Every sheet's name with its formulas and every defined name with its scope and expression, the
// stand-in (when given) written as the second name.
std::vector<std::string> texts_of(xq_workbook* wb, const sheet_pair& pair, bool stand_in)
{
    std::vector<std::string> texts;
    for (int sheet = 0; sheet < wb_sheet_count(wb); ++sheet) {
        texts.emplace_back(wb_sheet_name(wb, sheet));
        for (int row = 1; row <= 20; ++row)
            for (int col = 1; col <= 7; ++col)
                if (const char* formula = ws_get_formula_expr(wb_get_sheet(wb, sheet), row, col))
                    texts.push_back(std::to_string(row) + "," + std::to_string(col) + ": " + formula);
    }
    for (int i = 0; i < wb_defined_name_num(wb); ++i) {
        int local = 0;
        std::string name = wb_get_defined_name(wb, i, &local);
        if (local)
            name = wb_get_local_name(wb, i) + ("!" + name);
        texts.push_back(name + " = " + wb_get_defined_name_expr(wb, i));
    }
    if (stand_in)
        for (std::string& text : texts)
            replace_all(text, pair.stand_in, pair.second);
    return texts;
}

TEST(SheetsDifferingInCase, EditsKeepEachReferenceOnItsSheet)
{
    for (const sheet_pair& pair : pairs) {
        const zip_test::scratch_dir dir;
        const pair_files files = write_pair(pair, dir.path);
        for (const sheet_edits_test::sheet_edit& edit : sheet_edits_test::sheet_edits)
            for (int sheet = 1; sheet <= 2; ++sheet) {
                const std::string where = pair.first + "/" + pair.second + ", sheet " + std::to_string(sheet) + ": "
                                          + edit.name;
                xq_document* plain = doc_load(files.plain.c_str());
                xq_document* paired = doc_load(files.paired.c_str());
                ASSERT_NE(plain, nullptr) << last_message();
                ASSERT_NE(paired, nullptr) << last_message();
                edit.apply(doc_get_workbook(plain), sheet);
                edit.apply(doc_get_workbook(paired), sheet);
                EXPECT_EQ(texts_of(doc_get_workbook(paired), pair, false), texts_of(doc_get_workbook(plain), pair, true))
                    << where;
                doc_release(plain);
                doc_release(paired);
            }
    }
}

// Only loaded files hold such pairs: neither spelling, nor a third, is taken anew, and a sheet of
// the pair may keep its own name but not take another case of it.
TEST(SheetsDifferingInCase, NewNamesStillDifferIgnoringCase)
{
    const zip_test::scratch_dir dir;
    xq_document* doc = doc_load(write_pair(pairs[0], dir.path).paired.c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    xq_workbook* wb = doc_get_workbook(doc);
    for (const char* name : {"Ab", "aB", "AB"}) {
        EXPECT_EQ(wb_add_worksheet(wb, name), nullptr) << name;
        EXPECT_EQ(last_message(), "Duplicate sheet name.") << name;
    }
    const struct {
        int sheet;
        const char* name;
        bool taken;
    } renames[] = {{1, "aB", true}, {1, "AB", true}, {2, "Ab", true}, {2, "ab", true}, {1, "Ab", false}, {2, "aB", false}};
    for (const auto& rename : renames) {
        xq::runtime_message::get().add_msg("(none)");
        wb_rename_sheet(wb, rename.sheet, rename.name);
        EXPECT_EQ(last_message() == "Duplicate new sheet name.", rename.taken) << rename.sheet << " " << rename.name;
        EXPECT_STREQ(wb_sheet_name(wb, rename.sheet), rename.sheet == 1 ? "Ab" : "aB");
    }
    doc_release(doc);
}

} // namespace
