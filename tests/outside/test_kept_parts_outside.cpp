#include "outside/outside_tools.h"

#include <string>

#include "api/api_support.h"
#include "common/zip_test_support.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// The saved copy of a workbook of tests/document/data, or empty after a failure.
std::string saved_copy(const std::filesystem::path& original, const scratch_dir& dir)
{
    const std::string saved = (dir.path / original.filename()).string();
    xq_document* doc = load_document(original.string().c_str());
    if (!doc) {
        ADD_FAILURE() << original << ": " << api_test::last_message();
        return {};
    }
    EXPECT_EQ(doc_save(doc, saved.c_str()), 1) << original << ": " << api_test::last_message();
    doc_release(doc);
    return saved;
}

const std::filesystem::path document_data =
    std::filesystem::path(XQ_TEST_DATA_DIR).parent_path().parent_path() / "document" / "data";

} // namespace

// Real workbooks with charts, query tables, embedded objects, workbook settings and page
// settings, loaded and saved: openpyxl reads the same from the saved file as from the original.
TEST(OpenpyxlReads, RealWorkbooksKeepWhatTheModelDoesNotHold)
{
    XQ_NEED_OPENPYXL();
    const std::filesystem::path folder =
        std::filesystem::path(XQ_TEST_DATA_DIR).parent_path().parent_path() / "document" / "data" / "real-world";
    for (const char* stem : {"123233_charts", "dataValidationTableRange", "WithEmbeded", "58760", "commentTest",
                             "bug63189", "XSSFSheet.copyRows", "60825"}) {
        const std::string original = (folder / (std::string(stem) + ".xlsx")).string();
        scratch_dir dir;
        const std::string saved = (dir.path / "saved.xlsx").string();
        xq_document* doc = load_document(original.c_str());
        ASSERT_NE(doc, nullptr) << stem << ": " << api_test::last_message();
        EXPECT_EQ(doc_save(doc, saved.c_str()), 1) << stem << ": " << api_test::last_message();
        doc_release(doc);
        const auto checked = run_check("check_kept_parts.py", {"openpyxl", original, saved});
        EXPECT_EQ(checked.status, 0) << stem << ":\n" << checked.output;
    }
}

// Strings with phonetic guides, cells showing them and the permissions of a sheet that is not
// protected, loaded and saved: openpyxl reads the same settings and LibreOffice the same texts.
TEST(OpenpyxlReads, PhoneticGuidesAndPermissionsOpenElsewhere)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    std::vector<std::filesystem::path> saved;
    for (const char* name : {"phonetic-guide.xlsx", "phonetic-readings.xlsx"}) {
        const std::filesystem::path original = document_data / name;
        saved.emplace_back(saved_copy(original, dir));
        const auto checked = run_check("check_kept_parts.py", {"openpyxl", original.string(), saved.back().string()});
        EXPECT_EQ(checked.status, 0) << name << ":\n" << checked.output;
    }
    scratch_dir out;
    const auto missing = outside_test::convert_to_csv(saved, {{"Sheet1"}, {"Readings"}}, out.path);
    ASSERT_TRUE(missing.empty()) << missing.back();
    EXPECT_EQ(zip_test::read_file(out.path / "phonetic-guide-Sheet1.csv"), "東京\n");
    EXPECT_EQ(zip_test::read_file(out.path / "phonetic-readings-Readings.csv"), "東京,東京,東京,大阪府,名前\n東京,7,京都,,\n");
}
