/*
 * Edits the table columns in two fixture packages, one with a query table and one with a slicer,
 * under every case from column_edit_cases, and checks the results with openpyxl and LibreOffice.
 * edited_copies saves each edited copy and records the name:id pairs read from the saved
 * table1.xml. The openpyxl test passes each copy to check_table_column_ids.py as path=columns. The
 * LibreOffice test drops the ids, converts every copy to CSV under a shown directory, and passes
 * stem=names.
 */
#include "outside/outside_tools.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/zip_test_support.h"
#include "document/package_whole.h"
#include "document/table_column_edits.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

namespace fs = std::filesystem;

// One edited package, paired with the columns its saved table1.xml ends up holding.
struct edited_copy {
    fs::path path;
    // The table's columns as the copy holds them: name:id, comma-separated.
    std::string columns;
};

// Both packages under every case of column edits, saved through the C interface (a slicer whose
// column is deleted goes with it).
std::vector<edited_copy> edited_copies(const scratch_dir& dir)
{
    const fs::path data = XQ_OUTSIDE_SCRIPTS "/../document/data";
    std::vector<edited_copy> copies;
    for (const char* fixture : {"query-table-column-ids", "table-slicer-column-ids"})
        for (const auto& c : document_test::column_edit_cases()) {
            // The index is copies.size(), which counts across both fixtures, so file names never
            // clash. For example, the first case of the second fixture gets an index equal to the
            // number of cases.
            edited_copy copy{dir.path / (std::string(fixture) + "-" + std::to_string(copies.size()) + ".xlsx"), {}};
            document_test::edit_columns(data / (std::string(fixture) + ".xlsx"), c.edits, copy.path);
            // The columns come from the saved package read back, not from the library's model, so
            // they show exactly what was written.
            const std::string table = document_test::package_entries(copy.path)["xl/tables/table1.xml"];
            // Each tableColumn element's name and numeric id are joined, so name="Q1" id="3"
            // becomes Q1:3. A column with no name attribute would make .at(0) throw.
            for (const std::string& column : document_test::matches(table, "<tableColumn ([^>]*)>"))
                copy.columns += (copy.columns.empty() ? "" : ",") +
                                document_test::matches(column, "\\bname=\"([^\"]*)\"").at(0) + ":" +
                                std::to_string(document_test::number_attr(column, "id"));
            copies.push_back(copy);
        }
    return copies;
}

} // namespace

TEST(OpenpyxlReads, TableColumnIdsAfterColumnEdits)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    std::vector<std::string> args{"openpyxl"};
    for (const edited_copy& copy : edited_copies(dir))
        args.push_back(copy.path.string() + "=" + copy.columns);
    const auto checked = run_check("check_table_column_ids.py", args);
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, TableColumnNamesAfterColumnEdits)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const std::vector<edited_copy> copies = edited_copies(dir);
    std::vector<fs::path> paths;
    std::vector<std::vector<std::string>> sheets;
    std::vector<std::string> args{"shown", (dir.path / "shown").string()};
    for (const edited_copy& copy : copies) {
        paths.push_back(copy.path);
        // Stems starting with q come from the query-table fixture and are converted with the Data
        // sheet only. The slicer copies are converted with Data and Other.
        sheets.push_back(copy.path.stem().string()[0] == 'q' ? std::vector<std::string>{"Data"}
                                                             : std::vector<std::string>{"Data", "Other"});
        std::string names;
        // The added trailing comma lets the pattern take every name before its :id, so A:1,B:2
        // gives A,B.
        for (const std::string& column : document_test::matches(copy.columns + ",", "([^:,]+):\\d+,"))
            names += (names.empty() ? "" : ",") + column;
        args.push_back(copy.path.stem().string() + "=" + names);
    }
    // The shown directory must exist before the conversion writes its CSV files into it.
    fs::create_directories(dir.path / "shown");
    const auto missing = outside_test::convert_to_csv(paths, sheets, dir.path / "shown");
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_table_column_ids.py", args);
    EXPECT_EQ(checked.status, 0) << checked.output;
}
