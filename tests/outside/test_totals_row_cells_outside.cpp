/*
 * Each totals case is saved twice, once with table T's totals row shown and once hidden, and the
 * checkers are told what every copy should hold. saved_copies builds each case that is not refused
 * on a new sheet Data, saves it in both states, and describes each copy right after its save. It
 * gathers these descriptions into a JSON array in expected.json. openpyxl reads that list
 * directly, while the LibreOffice test first converts each copy's Data sheet to CSV and then
 * checks the CSV files against the same list.
 */
#include "outside/outside_tools.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/saved_formulas.h"
#include "api/totals_row_cases.h"
#include "common/include/a1.h"
#include "common/zip_test_support.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

namespace fs = std::filesystem;

std::string a1(int row, int col)
{
    return xq::to_a1(row, col);
}

// A range is written as its two corners joined by a colon, so rows 1 to 4 and columns 1 to 3 give
// A1:C4.
std::string a1(const api_test::area& a)
{
    return a1(a.first_row, a.first_col) + ":" + a1(a.last_row, a.last_col);
}

// One saved copy as the C interface sees it, in JSON: its cells (a formula as "=" and its text,
// with what it computes), merges and tables, T's totals-row count.
std::string described(const fs::path& path, xq_worksheet* ws, const api_test::totals_case& c, bool shown)
{
    std::string json = "{\"path\": \"" + path.string() + "\", \"stem\": \"" + path.stem().string() + "\", \"cells\": {";
    const char* separator = "";
    for (const auto& [place, text] : api_test::cells_of(ws)) {
        // The computed value starts as the cell's own text, so a plain cell lists its text twice.
        std::string value = text;
        // A formula is matched against the case's formulas by the text that goes with the current
        // state: shown_text when the totals row shows, text otherwise. A match replaces the value
        // with "=" and the value that formula computes.
        for (const api_test::placed_formula& f : c.formulas)
            if (text == std::string("=") + (shown ? f.shown_text : f.text))
                value = std::string("=") + f.value;
        json += separator + ("\"" + a1(place.first, place.second) + "\": [\"" + text + "\", \"" + value + "\"]");
        separator = ", ";
    }
    json += "}, \"merges\": [";
    separator = "";
    for (const api_test::area& m : api_test::merges_of(ws)) {
        json += separator + ("\"" + a1(m) + "\"");
        separator = ", ";
    }
    // T is always listed first, then one entry per extra table in c.tables, named by other_table
    // with that table's index.
    json += "], \"tables\": {\"T\": \"" + a1(api_test::range_of(ws_get_tabledef_by_name(ws, "T"))) + "\"";
    for (std::size_t k = 0; k < c.tables.size(); ++k) {
        const std::string name = api_test::other_table(k);
        json += ", \"" + name + "\": \"" + a1(api_test::range_of(ws_get_tabledef_by_name(ws, name.c_str()))) + "\"";
    }
    // The totals count is 1 for the shown copy and 0 for the hidden one.
    return json + "}, \"totals\": " + (shown ? "1" : "0") + "}";
}

// Each case whose totals row shows, saved once shown and once hidden again; the expectations in
// <dir>/expected.json.
std::vector<fs::path> saved_copies(const scratch_dir& dir)
{
    std::vector<fs::path> copies;
    std::string json = "[";
    for (const api_test::totals_case& c : api_test::totals_cases()) {
        // Refused cases produce neither a copy nor a JSON entry.
        if (c.refused)
            continue;
        api_test::document doc(create_document());
        xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Data");
        EXPECT_TRUE(api_test::build_case(ws, c)) << c.name << ": " << api_test::last_message();
        xq_tabledef* td = ws_get_tabledef_by_name(ws, "T");
        // Both states come from the same document, shown first, so the hidden copy is the shown
        // table with its totals row turned off again.
        for (bool shown : {true, false}) {
            td_set_display_total(td, shown ? 1 : 0);
            const fs::path path = dir.path / (std::string(c.name) + (shown ? "_shown" : "_hidden") + ".xlsx");
            EXPECT_EQ(doc_save(doc.doc, path.string().c_str()), 1) << api_test::last_message();
            // The separator is chosen by whether any copy exists yet, so the first entry gets no
            // leading comma.
            json += (copies.empty() ? "" : ", ") + described(path, ws, c, shown);
            copies.push_back(path);
        }
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // either test runs the checker.
    std::ofstream(dir.path / "expected.json") << json << "]";
    return copies;
}

} // namespace

TEST(OpenpyxlReads, TotalsRowsShownAndHiddenAmongCells)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    saved_copies(dir);
    const auto checked = run_check("check_totals_row_cells.py", {"openpyxl", (dir.path / "expected.json").string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, TotalsRowsShownAndHiddenAmongCells)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const std::vector<fs::path> copies = saved_copies(dir);
    // The "shown" folder is created before conversion, because the CSV files are written into it.
    fs::create_directories(dir.path / "shown");
    const auto missing = outside_test::convert_to_csv(
        copies, std::vector<std::vector<std::string>>(copies.size(), {"Data"}), dir.path / "shown");
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_totals_row_cells.py",
                                   {"shown", (dir.path / "expected.json").string(), (dir.path / "shown").string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
