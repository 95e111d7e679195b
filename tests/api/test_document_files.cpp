#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "api_support.h"
#include "common/include/ziputil/zip_archive.h"
#include "common/zip_test_support.h"

using api_test::entry_text;
using api_test::last_message;

namespace {

// A workbook of one sheet holding one number, saved at the path.
void save_small_workbook(const std::string& path)
{
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
    ASSERT_EQ(ws_set_num(ws, 1, 1, 1.5), 1);
    ASSERT_EQ(doc_save(doc, path.c_str()), 1) << last_message();
    doc_release(doc);
}

} // namespace

TEST(DocumentFiles, APathIsLoadedOnceAndASaveMovesTheName)
{
    zip_test::scratch_dir dir;
    const std::string a = (dir.path / "a.xlsx").string();
    const std::string b = (dir.path / "b.xlsx").string();
    save_small_workbook(a);

    xq_document* first = load_document(a.c_str());
    ASSERT_NE(first, nullptr) << last_message();
    EXPECT_EQ(load_document(a.c_str()), nullptr);
    EXPECT_EQ(last_message(), "File " + a + " has been loaded.");

    // Saved under another name, the document now holds b and lets a go.
    ASSERT_NE(wb_add_worksheet(doc_get_workbook(first), "Extra"), nullptr) << last_message();
    ASSERT_EQ(doc_save(first, b.c_str()), 1) << last_message();
    EXPECT_EQ(load_document(b.c_str()), nullptr);
    EXPECT_EQ(last_message(), "File " + b + " has been loaded.");
    xq_document* second = load_document(a.c_str());
    ASSERT_NE(second, nullptr) << last_message();
    doc_release(second);

    doc_release(first);
    xq_document* again = load_document(b.c_str());
    EXPECT_NE(again, nullptr) << last_message();
    doc_release(again);
}

TEST(DocumentFiles, AFailedSaveKeepsTheRegisteredName)
{
    zip_test::scratch_dir dir;
    const std::string a = (dir.path / "a.xlsx").string();
    save_small_workbook(a);
    xq_document* doc = load_document(a.c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    ASSERT_NE(wb_add_worksheet(doc_get_workbook(doc), "Extra"), nullptr) << last_message();

    // A folder cannot be replaced by a package.
    EXPECT_EQ(doc_save(doc, dir.path.c_str()), 0);
    EXPECT_EQ(doc_save(doc, nullptr), 1) << last_message();
    EXPECT_EQ(load_document(a.c_str()), nullptr);
    EXPECT_EQ(last_message(), "File " + a + " has been loaded.");
    doc_release(doc);
}

// Fields that read as formulas elsewhere arrive from CSV as text and leave as strings.
TEST(DocumentFiles, CsvFormulaLookalikesAreSavedAsStrings)
{
    zip_test::scratch_dir dir;
    const std::string xlsx = (dir.path / "out.xlsx").string();
    api_test::scratch_file source("injection.csv");
    source.write("head\n=1+2\n@SUM(A1)\n-2+3\n");

    xq_document* doc = load_csv(source.path().c_str(), nullptr);
    ASSERT_NE(doc, nullptr) << last_message();
    ASSERT_EQ(doc_save(doc, xlsx.c_str()), 1) << last_message();
    doc_release(doc);

    const std::string sheet = entry_text(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.find("<f>"), std::string::npos) << sheet;
    const std::string strings = entry_text(xlsx, "xl/sharedStrings.xml");
    for (const char* text : {"=1+2", "@SUM(A1)", "-2+3"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
}

TEST(DocumentFiles, APolicyTakenByALoadIsNotAvailableAgain)
{
    api_test::scratch_file first("first.csv");
    api_test::scratch_file second("second.csv");
    first.write("a,b\n1,2\n");
    second.write("c\n3\n");
    xq_csv_policy* policy = create_csv_policy();
    xq_document* doc = load_csv(first.path().c_str(), policy);
    ASSERT_NE(doc, nullptr) << last_message();
    EXPECT_EQ(load_csv(second.path().c_str(), policy), nullptr);
    EXPECT_EQ(last_message(), "The CSV policy is not available.");
    doc_release(doc);
}

// A plain save never writes a package over the user's CSV file.
TEST(DocumentFiles, ACsvDocumentNeedsANameOfItsOwnToSave)
{
    zip_test::scratch_dir dir;
    api_test::scratch_file csv("named.csv");
    csv.write("a,b\n1,2\n");
    xq_document* doc = load_csv(csv.path().c_str(), nullptr);
    ASSERT_NE(doc, nullptr) << last_message();
    EXPECT_EQ(doc_save(doc, nullptr), 0);
    EXPECT_EQ(last_message(), "Saved file name can not be empty.");
    const std::string own = (dir.path / "own.xlsx").string();
    ASSERT_EQ(doc_save(doc, own.c_str()), 1) << last_message();
    EXPECT_EQ(doc_save(doc, nullptr), 1) << last_message();
    doc_release(doc);
}

// A workbook naming a sheet whose relationship is gone has a tab with nothing behind it. Such a
// sheet is left out; when no sheet is left the package is refused at load instead of failing
// later, when the workbook is used or saved.
TEST(DocumentFiles, AWorkbookWithoutAnySheetPartIsRefused)
{
    zip_test::scratch_dir dir;
    const std::string whole = (dir.path / "whole.xlsx").string();
    const std::string broken = (dir.path / "broken.xlsx").string();
    save_small_workbook(whole);
    xq::zip_archive zip;
    zip.open_zip_file(whole);
    zip_test::entry_list entries;
    for (const auto& entry : zip.entries()) {
        std::string text = entry_text(whole, entry.name);
        if (entry.name == "xl/_rels/workbook.xml.rels")
            text = std::regex_replace(text, std::regex("<Relationship [^>]*worksheets/[^>]*/>"), "");
        entries.emplace_back(entry.name, text);
    }
    zip_test::write_zip(broken, entries);
    EXPECT_EQ(load_document(broken.c_str()), nullptr);
    EXPECT_EQ(last_message(), "The workbook lists no sheet that can be read.");
}

TEST(DocumentFiles, AttributesThatDoNotConvertAreDroppedAndTheCellsLoad)
{
    // A writer's sheet with zoomScale="x", a column width="wide" customWidth="yes" and a page
    // setup of orientation="Landscape" scale="x": each attribute is dropped, the rest loads.
    xq_document* doc = load_document(XQ_TEST_DATA_DIR "/opx-values-bad-attributes.xlsx");
    ASSERT_NE(doc, nullptr) << last_message();
    EXPECT_EQ(last_message(), "<pageSetup> scale=\"x\" is not valid: the attribute is ignored.");
    xq_worksheet* ws = wb_get_sheet(doc_get_workbook(doc), 0);
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws_get_num(ws, 1, 2), 42);
    EXPECT_EQ(ws_get_num(ws, 2, 2), -7.5);
    EXPECT_STREQ(ws_get_text(ws, 7, 2), "plain");
    EXPECT_STREQ(ws_get_text(ws, 34, 1), "styled blank");
    doc_release(doc);
}
