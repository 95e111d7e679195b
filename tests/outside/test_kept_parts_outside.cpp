#include "outside/outside_tools.h"

#include <string>

#include "api/api_support.h"
#include "common/zip_test_support.h"

using outside_test::run_check;
using zip_test::scratch_dir;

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
