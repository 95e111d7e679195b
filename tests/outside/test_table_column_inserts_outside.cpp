/*
 * Each column-insert case is edited and saved through the C interface, and its expected table
 * state is recorded, so outside programs can check the copies. edited_copies writes the source
 * workbooks, one copy per case, and a tab-separated list with one line per copy. The openpyxl test
 * hands the folder and the list straight to check_table_column_inserts.py. The LibreOffice test
 * first converts each copy's Sheet1 to CSV in a "shown" folder, then runs the same checker on that
 * folder.
 */
#include "outside/outside_tools.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/zip_test_support.h"
#include "document/table_insert_cases.h"

using namespace table_inserts_test;
using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

namespace fs = std::filesystem;

// Every case of column insertions saved through the C interface, and a list of what each copy
// should hold, one line per copy: stem, table range, 1 or 0 for a header row, the column names
// (comma-separated) and the cells (A1=text, semicolon-separated), tab-separated.
std::vector<fs::path> edited_copies(const scratch_dir& dir, const fs::path& list)
{
    std::vector<fs::path> copies;
    std::ofstream out(list);
    // All sources are written before any case runs, because each case loads the file named by its
    // shape's stem, and cases of all three edit kinds share those files.
    for (const shape& s : shapes())
        write_package(s, dir.path / (s.stem() + ".xlsx"));
    for (edit_kind kind : {edit_kind::sheet_columns, edit_kind::range_right, edit_kind::table_column})
        for (const insert_case& c : cases(kind)) {
            xq_document* doc = load_document((dir.path / (c.s.stem() + ".xlsx")).string().c_str());
            EXPECT_NE(doc, nullptr) << xq::runtime_message::get().last_message();
            // If the load fails, the failure is recorded and the case is skipped, so neither a
            // copy nor a list line is written for it.
            if (!doc)
                continue;
            const fs::path copy = dir.path / (c.stem() + ".xlsx");
            EXPECT_TRUE(run_edit(wb_get_sheet(doc_get_workbook(doc), 0), c, false)) << c.stem();
            EXPECT_EQ(doc_save(doc, copy.string().c_str()), 1) << c.stem();
            doc_release(doc);
            // The expected state comes from after(c) and is not read back from the saved document.
            const sheet_state want = after(c);
            std::string names;
            for (const std::string& name : want.columns)
                names += (names.empty() ? "" : ",") + name;
            std::string cells;
            for (const auto& [at, value] : want.cells)
                cells += (cells.empty() ? "" : ";") + a1(at.first, at.second) + "=" + value;
            // The header flag is taken from the case's shape, not from the expected state.
            out << c.stem() << '\t' << want.range << '\t' << (c.s.header ? 1 : 0) << '\t' << names << '\t' << cells << '\n';
            copies.push_back(copy);
        }
    // The list stream closes on return, so the whole list is on disk before either test runs the
    // checker.
    return copies;
}

} // namespace

TEST(OpenpyxlReads, TablesAfterColumnInserts)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const fs::path list = dir.path / "expected.tsv";
    // The returned paths are not needed here, because the checker reads the copies from the
    // folder.
    edited_copies(dir, list);
    const auto checked = run_check("check_table_column_inserts.py", {"openpyxl", dir.path.string(), list.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, CellsAfterTableColumnInserts)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const fs::path list = dir.path / "expected.tsv";
    const std::vector<fs::path> copies = edited_copies(dir, list);
    const fs::path shown = dir.path / "shown";
    fs::create_directories(shown);
    // Each copy gets the single sheet list {"Sheet1"}, and the paths that produced no CSV are
    // returned.
    const auto missing = outside_test::convert_to_csv(copies, std::vector<std::vector<std::string>>(copies.size(), {"Sheet1"}), shown);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_table_column_inserts.py", {"shown", shown.string(), list.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
