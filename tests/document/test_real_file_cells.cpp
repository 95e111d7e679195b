/*
 * Checks that loaded workbooks hold exactly the cells that expected CSV files list, and keep them
 * through a save. Each CSV goes through read_csv and expected_cells into expected_cell records.
 * compare_sheet reads each listed cell through shown, which turns a formula's cached result or a
 * plain cell into one variant, and then scans the sheet's data area so that unlisted cells with
 * content are caught. compare_workbook maps each CSV in a folder to a sheet by the number that
 * starts its file name. The tests run this over two fixture folders, the second also after a save
 * and reload, and then check that rich and plain strings stay apart.
 */
#include "document/document_support.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "common/include/a1.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/future_functions.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/rich_text.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/part.h"

using document_test::managed_document;

namespace {

namespace fs = std::filesystem;

// One line of an expected .cells.csv: cell,type,value,serial,number_format,formula.
struct expected_cell {
    // Fields are kept as raw text: type is one of n, d, s, b, e, or empty when the cell has no
    // cached value; serial is read only for type d, and formula is empty for a cell without a
    // formula.
    std::string cell, type, value, serial, number_format, formula;
};

// The records of a CSV text as Python's csv module writes them (quoted fields may hold commas,
// doubled quotes and line breaks).
std::vector<std::vector<std::string>> read_csv(const std::string& text)
{
    // The list starts with one record holding one empty field, so the first character always has a
    // field to join; each comma then opens a field, and each line break opens a record.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote adds one quote and skips its twin, so "a""b" reads as
            // a"b; a single quote ends the quoted stretch.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                records.back().back() += text[++i];
            else if (c == '"')
                quoted = false;
            else
                records.back().back() += c;
        } else if (c == '"') {
            // The quote itself is dropped; a quote in the middle of an unquoted field also starts
            // quoting.
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one break, so files with those line ends do not gain an empty record
            // between rows.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            records.emplace_back(1);
        } else {
            records.back().back() += c;
        }
    }
    // A closing line break leaves a record with one empty field; only such records at the end are
    // dropped, and blank lines in the middle stay.
    while (!records.empty() && records.back().size() == 1 && records.back().front().empty())
        records.pop_back();
    return records;
}

// The file is read in binary so that CR bytes reach read_csv unchanged. Record 0 is the header and
// is skipped. A record without exactly six fields fails the test and is left out rather than
// indexed.
std::vector<expected_cell> expected_cells(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<expected_cell> cells;
    const auto records = read_csv(text.str());
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto& r = records[i];
        EXPECT_EQ(r.size(), 6u) << file;
        if (r.size() == 6)
            cells.push_back({r[0], r[1], r[2], r[3], r[4], r[5]});
    }
    return cells;
}

// The built-in formats as openpyxl names them where its spelling differs from the table's.
int builtin_format_id(const std::string& code)
{
    static const std::map<std::string, int> ids{
        {"General", 0},       {"0", 1},        {"0.00", 2},           {"#,##0", 3},      {"#,##0.00", 4},
        {"0%", 9},            {"0.00%", 10},   {"0.00E+00", 11},      {"# ?/?", 12},     {"# ?\?/?\?", 13},
        {"mm-dd-yy", 14},     {"d-mmm-yy", 15}, {"d-mmm", 16},        {"mmm-yy", 17},    {"h:mm AM/PM", 18},
        {"h:mm:ss AM/PM", 19}, {"h:mm", 20},   {"h:mm:ss", 21},       {"m/d/yy h:mm", 22}, {"mm:ss", 45},
        {"[h]:mm:ss", 46},    {"mmss.0", 47},  {"##0.0E+0", 48},      {"@", 49},
    };
    const auto found = ids.find(code);
    return found == ids.end() ? -1 : found->second;
}

// std::stod throws std::invalid_argument on text without a number, which ends the test with an
// error rather than a failed expectation.
double number(const std::string& text)
{
    return std::stod(text);
}

// The value a cell shows: its own, or its formula's cached result.
struct shown_value {
    // formula is set for every formula cell, even one without a cached result; when has_value is
    // false, value still holds its default double 0 and is not meant to be read.
    bool formula = false;
    std::string expr;
    bool has_value = false;
    std::variant<double, std::string, bool, xq::mta::error_value_enum> value;
};

// A formula cell is read first, from its cached result, and an error result becomes an
// error_value_enum so both paths give the same alternatives. For other cells, text and rich text
// both become a plain string, so run formatting is not compared here.
shown_value shown(const xq::worktable_t& table, int row, int col)
{
    const xq::mta::cell_t cell = table.get_cell(row, col);
    shown_value result;
    if (const xq::mta::formula::formula_cell* formula = table.get_formula_cell__(row, col)) {
        result.formula = true;
        result.expr = formula->get_expr();
        const auto& cached = formula->get_formula_value();
        // A formula that was never calculated returns with has_value false, which compare_sheet
        // expects when the CSV type is empty.
        if (!cached)
            return result;
        result.has_value = true;
        if (const double* d = std::get_if<double>(&*cached))
            result.value = *d;
        else if (const std::string* s = std::get_if<std::string>(&*cached))
            result.value = *s;
        else if (const bool* b = std::get_if<bool>(&*cached))
            result.value = *b;
        else if (const auto* e = std::get_if<xq::mta::formula::formula_error>(&*cached))
            result.value = e->get_err_value();
        else
            result.has_value = false;
        // A cached alternative other than the four checked above leaves has_value false.
        return result;
    }
    // An empty cell returns with nothing set.
    if (!cell.value())
        return result;
    result.has_value = true;
    switch (cell.value_type()) {
    case xq::mta::cell_value_type::text:
    case xq::mta::cell_value_type::rich_text:
        result.value = std::string(cell.get_text());
        break;
    case xq::mta::cell_value_type::boolean:
        result.value = std::get<bool>(*cell.value());
        break;
    case xq::mta::cell_value_type::error:
        result.value = *cell.get_error();
        break;
    // Every other value type is read as a number; if get_num_value fails, the cell counts as
    // holding no value.
    default: {
        double value = 0;
        result.has_value = cell.get_num_value(&value);
        result.value = value;
    }
    }
    return result;
}

void compare_sheet(const xq::worktable_t& table, const fs::path& file, const std::string& where)
{
    const std::vector<expected_cell> cells = expected_cells(file);
    int seen = 0;
    for (const expected_cell& e : cells) {
        SCOPED_TRACE(where + "!" + e.cell);
        xq::coord_t at;
        // The parsed coordinate indexes the table directly, which counts rows and columns from 1,
        // as the scan below does.
        xq::string_to_ref(e.cell.c_str(), at);
        const shown_value got = shown(table, at.row, at.col);
        ++seen;
        // The CSV formula starts with "=" and the stored expression lacks it, hence the prefix.
        EXPECT_EQ(got.formula, !e.formula.empty());
        if (got.formula) {
            // Kept without the prefix the file puts before newer functions (_xlfn.CONCAT).
            EXPECT_EQ("=" + got.expr, xq::mta::formula::strip_future_prefixes(e.formula));
        }
        // An empty type means no cached value; the continue skips the number format check for that
        // cell too.
        if (e.type.empty()) {
            EXPECT_FALSE(got.has_value) << "a cached value where the file has none";
            continue;
        }
        // A failed ASSERT returns from compare_sheet, so the sheet's remaining cells are not
        // checked.
        ASSERT_TRUE(got.has_value);
        if (e.type == "n" && (e.value == "inf" || e.value == "-inf")) {
            // Kept as #NUM! where openpyxl shows an infinity.
            EXPECT_EQ(std::get<xq::mta::error_value_enum>(got.value), xq::mta::error_value_enum::num);
        } else if (e.type == "n") {
            ASSERT_TRUE(std::holds_alternative<double>(got.value));
            // Numbers must match exactly, with no tolerance, unlike dates below.
            EXPECT_EQ(std::get<double>(got.value), number(e.value));
        } else if (e.type == "d") {
            // openpyxl's serial went through a date-time rounded to the microsecond.
            ASSERT_TRUE(std::holds_alternative<double>(got.value));
            // One microsecond is about 1.16e-11 of a day; the tolerance of 1e-9 days is about 86
            // microseconds, so the rounding fits well inside it.
            EXPECT_NEAR(std::get<double>(got.value), number(e.serial), 1e-9);
        } else if (e.type == "s") {
            ASSERT_TRUE(std::holds_alternative<std::string>(got.value));
            EXPECT_EQ(std::get<std::string>(got.value), e.value);
        } else if (e.type == "b") {
            ASSERT_TRUE(std::holds_alternative<bool>(got.value));
            // Any text other than TRUE expects false.
            EXPECT_EQ(std::get<bool>(got.value), e.value == "TRUE");
        } else if (e.type == "e") {
            ASSERT_TRUE(std::holds_alternative<xq::mta::error_value_enum>(got.value));
            // Errors are compared by their text, as the CSV stores it.
            EXPECT_EQ(xq::mta::cell_t::get_error_string(std::get<xq::mta::error_value_enum>(got.value)), e.value);
        } else {
            ADD_FAILURE() << "unknown type " << e.type;
        }
        const xq::mta::style_settings_t style = table.get_cell(at.row, at.col).get_style();
        // Ids below 164 are built-in formats: when openpyxl's spelling is in the table, the ids
        // must match, so "0.00%" expects id 10; otherwise, custom ids included, the format codes
        // must match.
        if (style.get_numfmt_id() < 164 && builtin_format_id(e.number_format) >= 0)
            EXPECT_EQ(style.get_numfmt_id(), builtin_format_id(e.number_format)) << e.number_format;
        else
            EXPECT_EQ(style.get_numfmt_code(), e.number_format);
    }
    // No other cell holds a value or a formula.
    int found = 0;
    // The last data row is taken over columns 1 to last_col, then the last data column over those
    // rows; an empty sheet gives 0 and the loops do not run.
    const int last_row = table.last_data_row(1, table.last_col());
    const int last_col = last_row > 0 ? table.last_data_col(1, last_row) : 0;
    for (int row = 1; row <= last_row; ++row)
        for (int col = 1; col <= last_col; ++col) {
            const shown_value got = shown(table, row, col);
            found += got.formula || got.has_value;
        }
    // seen counts every record, so a cell with content that the CSV does not list makes found
    // larger than seen.
    EXPECT_EQ(found, seen) << where;
}

// Compares every worksheet that has an expected file in the folder; the files are named by
// the sheets' positions in the workbook, chartsheets counted.
void compare_workbook(const xq::xml_document_t& doc, const fs::path& folder)
{
    // The list keeps chartsheets, so file numbers count them as positions.
    const std::vector<xq::Sheet>& sheets = doc.get_workbook_part()->get_workbook()->data().sheets;
    int compared = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        // The digits before the first hyphen are the sheet's position from 1, so a name starting
        // "2-" selects sheets[1].
        const std::size_t position = std::stoul(name.substr(0, name.find('-')));
        ASSERT_LE(position, sheets.size()) << name;
        const xq::Sheet& sheet = sheets[position - 1];
        // A chartsheet has no worksheet object, so a file numbered for one fails here.
        ASSERT_NE(sheet.worksheet, nullptr) << name;
        const xq::worktable_t* table = sheet.worksheet->get_active_worktable();
        ASSERT_NE(table, nullptr) << name;
        compare_sheet(*table, file.path(), sheet.name);
        ++compared;
    }
    // A folder without files fails the test.
    EXPECT_GT(compared, 0);
}

// Each folder under expected is named after a workbook stem in the test data folder and holds that
// workbook's CSV files.
TEST(RealFileCells, EveryWorksheetCellMatchesItsExpectedValues)
{
    const fs::path expected = fs::path(XQ_TEST_DATA_DIR) / "expected";
    int files = 0;
    for (const auto& folder : fs::directory_iterator(expected)) {
        const std::string stem = folder.path().filename().string();
        SCOPED_TRACE(stem);
        ++files;
        managed_document doc;
        doc.load((fs::path(XQ_TEST_DATA_DIR) / (stem + ".xlsx")).string().c_str(), false);
        compare_workbook(doc, folder.path());
    }
    // The count is fixed, so adding or removing a folder fails until it is updated.
    EXPECT_EQ(files, 12);
}

// Workbooks of many other programs, each showing something a reader once refused or lost: they
// load with the cells openpyxl reads (a raw CR LF or CR read as LF), and keep them through a save
// and a reload.
TEST(RealFileCells, RealWorldWorkbooksKeepTheirCellsThroughASave)
{
    const fs::path data = fs::path(XQ_TEST_DATA_DIR) / "real-world";
    const zip_test::scratch_dir dir;
    int files = 0;
    for (const auto& folder : fs::directory_iterator(data / "expected")) {
        const std::string stem = folder.path().filename().string();
        SCOPED_TRACE(stem);
        ++files;
        const fs::path saved = dir.path / (stem + ".xlsx");
        {
            managed_document doc;
            doc.load((data / (stem + ".xlsx")).string().c_str(), false);
            compare_workbook(doc, folder.path());
            doc.save(saved.string().c_str(), xq::file_format_enum::standard_package);
        }
        // This trace stays for the rest of the loop pass and marks failures of the reloaded
        // comparison.
        SCOPED_TRACE("saved and loaded again");
        managed_document again;
        again.load(saved.string().c_str(), false);
        compare_workbook(again, folder.path());
    }
    EXPECT_EQ(files, 10);
}

} // namespace

namespace {

// A1 is rich text with more than one run and A5 is plain with the same text; a plain cell reports
// no rich text. A3 keeps its leading and trailing spaces.
TEST(RealFileCells, RichAndPlainStringsStayApart)
{
    managed_document doc;
    doc.load((fs::path(XQ_TEST_DATA_DIR) / "lxw-rich-strings.xlsx").string().c_str(), false);
    const xq::worktable_t* table =
        doc.get_workbook_part()->get_workbook()->get_worksheet(std::uint64_t{0})->get_active_worktable();
    ASSERT_NE(table, nullptr);
    const xq::mta::cell_t rich = table->get_cell(1, 1);
    const xq::mta::cell_t plain = table->get_cell(5, 1);
    ASSERT_NE(rich.get_rich_text(), nullptr);
    EXPECT_GT(rich.get_rich_text()->size(), 1u);
    EXPECT_EQ(plain.get_rich_text(), nullptr);
    EXPECT_EQ(rich.get_text(), plain.get_text());
    EXPECT_EQ(table->get_cell(3, 1).get_text(), "  leadtrail  ");
}

} // namespace
