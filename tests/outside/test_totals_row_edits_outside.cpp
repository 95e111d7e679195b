/*
 * Tables whose totals row met a sheet edit are saved, along with three headerless tables whose
 * last rows were deleted, and each copy is described for the checkers. saved_copies builds each
 * totals edit case on sheet Data as table T, shows its totals row when the case asks, applies the
 * case's edit and saves. It then loads the generated headerless workbooks, deletes rows from
 * Sheet1 and saves those too. Each copy's description goes into expected.json in the format
 * check_totals_row_cells.py already reads. openpyxl checks the copies directly, while LibreOffice
 * converts each copy's named sheet to CSV first.
 */
#include "outside/outside_tools.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/saved_formulas.h"
#include "api/totals_row_edit_cases.h"
#include "common/include/a1.h"
#include "common/zip_test_support.h"
#include "document/table_insert_cases.h"

using outside_test::run_check;
using zip_test::scratch_dir;

// Saved copies of tables whose totals row met a sheet edit: other programs read the data rows as
// the library holds them, with as many totals rows as the table shows.
namespace {

namespace fs = std::filesystem;

// Each copy carries the name of its sheet so the LibreOffice test converts the right one: Data for
// edit cases, Sheet1 for the headerless deletions.
struct saved_copy {
    fs::path path;
    std::string sheet;
};

// One copy in the JSON of check_totals_row_cells.py: its cells in rows 1 to 12 and columns A to
// F (a number as a number; a formula as "=" and its text, with what it computes), no merges, T's
// range and totals-row count.
std::string described(const saved_copy& copy, xq_worksheet* ws, int totals, const std::string& sum)
{
    std::string json = "{\"path\": \"" + copy.path.string() + "\", \"stem\": \"" + copy.path.stem().string() +
                       "\", \"sheet\": \"" + copy.sheet + "\", \"cells\": {";
    const char* separator = "";
    // Only rows 1 to 12 and columns A to F are scanned, so anything outside that grid is left out
    // of the description.
    for (int row = 1; row <= 12; ++row)
        for (int col = 1; col <= 6; ++col) {
            std::string cell;
            if (ws_contains_formula(ws, row, col)) {
                const std::string text = api_test::formula_at(ws, row, col);
                // A formula whose text starts with SUM is expected to compute the case's sum, and
                // any other formula is expected to compute the text under1.
                cell = "\"=" + text + "\", \"=" + (text.starts_with("SUM") ? sum : std::string("under1")) + "\"";
            } else if (ws_cell_type(ws, row, col) == 1) {
                // A number cell, type 1, is rounded to the nearest integer, with halves going away
                // from zero, so 2.5 is listed as 3, both as a number and as text.
                const std::string number = std::to_string(std::lround(ws_get_num(ws, row, col)));
                cell = number + ", \"" + number + "\"";
            } else if (const char* text = ws_get_text(ws, row, col); text && *text) {
                cell = "\"" + std::string(text) + "\", \"" + text + "\"";
            } else {
                continue;
            }
            json += separator + ("\"" + xq::to_a1(row, col) + "\": [" + cell + "]");
            separator = ", ";
        }
    // The corners start at zero and are then filled by td_range for table T.
    int first_row = 0, first_col = 0, last_row = 0, last_col = 0;
    td_range(ws_get_tabledef_by_name(ws, "T"), &first_row, &first_col, &last_row, &last_col);
    // Merges are always listed as empty, and the totals count is the caller's figure, not one read
    // from the table.
    return json + "}, \"merges\": [], \"tables\": {\"T\": \"" + xq::to_a1(first_row, first_col) + ":" +
           xq::to_a1(last_row, last_col) + "\"}, \"totals\": " + std::to_string(totals) + "}";
}

// Tables without a header row, with and without a totals row, whose last rows were deleted.
struct headerless_case {
    // The shape is written as the source workbook, and its stem names both the source and the
    // "deleted-" copy.
    table_inserts_test::shape s;
    // These are the first and last rows handed to ws_delete_row, given relative to
    // table_inserts_test::top.
    int first;
    int last;
    // This is the totals-row count listed for the copy, and each case below uses 0.
    int totals;
};

// Every totals-row edit case and the headerless deletions, saved; the expectations in
// <dir>/expected.json.
std::vector<saved_copy> saved_copies(const scratch_dir& dir)
{
    std::vector<saved_copy> copies;
    std::string json = "[";
    for (const api_test::totals_edit_case& c : api_test::totals_edit_cases()) {
        api_test::document doc(create_document());
        xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Data");
        EXPECT_TRUE(api_test::build_totals_edit_sheet(ws)) << c.name << ": " << api_test::last_message();
        xq_tabledef* td = ws_get_tabledef_by_name(ws, "T");
        // The totals row is turned on before the edit, so the edit meets it only in cases that
        // show it.
        if (c.shown)
            td_set_display_total(td, 1);
        c.edit(ws, td);
        const saved_copy copy{dir.path / (std::string(c.name) + ".xlsx"), "Data"};
        EXPECT_EQ(doc_save(doc.doc, copy.path.string().c_str()), 1) << api_test::last_message();
        json += (copies.empty() ? "" : ", ") + described(copy, ws, c.totals, c.sum);
        copies.push_back(copy);
    }
    using table_inserts_test::top;
    // These deletions remove two rows, four rows, and one row, all counted from top.
    const headerless_case headerless[] = {
        {{2, false, false}, top + 1, top + 2, 0},
        {{2, false, true}, top + 1, top + 4, 0},
        {{2, true, true}, top + 4, top + 4, 0},
    };
    for (const headerless_case& c : headerless) {
        const fs::path source = dir.path / (c.s.stem() + ".xlsx");
        table_inserts_test::write_package(c.s, source);
        api_test::document doc(load_document(source.string().c_str()));
        EXPECT_NE(doc.doc, nullptr) << api_test::last_message();
        // If a load fails, the failure is recorded and that deletion is skipped, with no copy and
        // no entry.
        if (!doc.doc)
            continue;
        xq_worksheet* ws = doc.sheet(0);
        EXPECT_EQ(ws_delete_row(ws, c.first, c.last), 1) << c.s.stem() << ": " << api_test::last_message();
        const saved_copy copy{dir.path / ("deleted-" + c.s.stem() + ".xlsx"), "Sheet1"};
        EXPECT_EQ(doc_save(doc.doc, copy.path.string().c_str()), 1) << api_test::last_message();
        // The sum is empty here, so any formula starting with SUM is expected to compute an empty
        // value.
        json += ", " + described(copy, ws, c.totals, "");
        copies.push_back(copy);
    }
    std::ofstream(dir.path / "expected.json") << json << "]";
    return copies;
}

} // namespace

TEST(OpenpyxlReads, TotalsRowsAfterSheetEdits)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    saved_copies(dir);
    const auto checked = run_check("check_totals_row_cells.py", {"openpyxl", (dir.path / "expected.json").string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, TotalsRowsAfterSheetEdits)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const std::vector<saved_copy> copies = saved_copies(dir);
    std::vector<fs::path> paths;
    std::vector<std::vector<std::string>> sheets;
    // Paths and sheet lists are built side by side, one single-sheet list per copy, in the order
    // convert_to_csv expects.
    for (const saved_copy& copy : copies) {
        paths.push_back(copy.path);
        sheets.push_back({copy.sheet});
    }
    fs::create_directories(dir.path / "shown");
    const auto missing = outside_test::convert_to_csv(paths, sheets, dir.path / "shown");
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_totals_row_cells.py",
                                   {"shown", (dir.path / "expected.json").string(), (dir.path / "shown").string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
