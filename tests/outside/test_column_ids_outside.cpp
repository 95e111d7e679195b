#include "outside/outside_tools.h"

#include <filesystem>
#include <string>
#include <vector>

#include "common/zip_test_support.h"
#include "document/column_id_packages.h"
#include "document/document_support.h"

using outside_test::run_check;
using zip_test::scratch_dir;

// openpyxl opens the copies saved from tables whose column ids pass 2,147,483,647, are missing or
// unreadable, and finds each column with the id the copy gives it.
TEST(OpenpyxlReads, TableColumnIdsPastTheSignedRangeAndMissing)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const std::filesystem::path data = XQ_OUTSIDE_SCRIPTS "/../document/data";
    std::vector<std::string> args{"openpyxl"};
    const std::vector<document_test::column_id_case>& cases = document_test::column_id_cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // name:id/field ... as name:id,...
        std::string columns;
        for (const std::string& column : document_test::matches(cases[i].columns, "([^ /]+)/\\d+"))
            columns += (columns.empty() ? "" : ",") + column;
        args.push_back(document_test::column_id_copy(data, dir.path, cases[i], i).string() + "=" + columns);
    }
    const auto checked = run_check("check_table_column_ids.py", args);
    EXPECT_EQ(checked.status, 0) << checked.output;
}
