#include "outside/outside_tools.h"

#include <string>
#include <utility>
#include <vector>

#include "api/api_support.h"
#include "common/include/limits.h"
#include "document/object_note_packages.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "number_format/shown_text.h"
#include "support/escaped_table.h"
#include "writers/writers_support.h"

using outside_test::run_check;
using writers_test::range_of;
using zip_test::scratch_dir;

namespace {

xq::mta::style_settings_t number_format(xq::worktable_t& sheet, const char* code)
{
    xq::mta::style_settings_t settings;
    settings.set_numfmt_id(sheet.get_style_manager()->add_numfmt_code(code));
    return settings;
}

// Codes whose text LibreOffice shows as the library renders it; General is left out, which
// LibreOffice's CSV export writes in full rather than in a column's width.
const std::pair<const char*, double> format_cases[] = {
    {"0.000", 1.0005},
    {"#.##", 5},
    {"0.0?", 1.5},
    {"#,##0", 1234567.891},
    {"0.00%", 0.25},
    {"0.0,,\"M\"", 12345678},
    {"0.00E+00", 0.000123},
    {"##0.0E+0", 12345},
    {"00.00E+00", 12345},
    {"# ?/?", 1.5},
    {"# ?\?/??", 3.14159},
    {"# ?\?/??", 0.5},
    {"# ?\?\?/???", 1.25},
    {"# ?/00", 0.5},
    {"# ?\?/#?", 0.5},
    {"# ?/?", 0.01},
    {"# ?\?/??", 0},
    {"#.##E+00", 0},
    {"###.##E+00", 0},
    {"#.#0E+00", 0},
    {"0;0;", 0},
    {"\"x\";;", 0},
    {"0;", -5},
    {"yyyy-mm-dd", 2958465.5},
    {"hh:mm:ss", 2958465.9999},
    {"yyyy-mm-dd hh:mm", 2958465.9999},
    {"0.00;(0.00)", -3.5},
    {"0;-0;\"zero\"", 0},
    {"0", -0.2},
    {"\"Q\"0", 3},
    {"_(0_)", 5},
    {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", -1234},
    {"[$\xE2\x82\xAC-407]#,##0.00", 1234.5},
    {"dddd, mmmm d", 44999},
    {"mmmmm yy", 44999},
    {"yyyy-mm-dd hh:mm:ss", 44999.75},
    {"d/m/yyyy h:mm AM/PM", 44999.25},
    {"[h]:mm:ss", 1.5},
    {"[mm]:ss", 0.05},
    {"mm:ss.0", 0.0001},
    {"h:mm:ss.00", 0.123456},
};

// The comments of an openpyxl-written file on two sheets, loaded and saved again, and four new
// tables on a third sheet: one with a totals row and a preset style, one made over headers
// typed before it, one of them ending in a blank, whose totals row names its columns without the
// table's name, and one over number-formatted headers; a new comment on the third sheet gets the
// generated note; on a fourth sheet numbers shown through format codes.
// check_tables_comments.py holds what other applications must read back.
std::filesystem::path write_tables_comments(const scratch_dir& dir)
{
    writers_test::book doc({});
    doc.load(XQ_OUTSIDE_SCRIPTS "/../document/data/opx-names-links-comments.xlsx", false);
    xq::worktable_t& sheet = *doc.get_workbook()->add_worksheet("Tables", UINT64_MAX)->add_worktable({0, 0, 0, 0});

    xq::mta::tabledef_t* plain = sheet.add_tabledef("Plain", range_of("A1:B3"), nullptr);
    EXPECT_NE(plain, nullptr);
    EXPECT_TRUE(plain->set_column_name(0, "Key"));
    EXPECT_TRUE(plain->set_column_name(1, "Value"));
    EXPECT_TRUE(sheet.set_string(2, 1, "a", false));
    EXPECT_TRUE(sheet.set_value(2, 2, 1, false));
    EXPECT_TRUE(sheet.set_string(3, 1, "b", false));
    EXPECT_TRUE(sheet.set_value(3, 2, 2, false));

    xq::mta::tabledef_t* totals = sheet.add_tabledef("Totals", range_of("D1:F4"), "TableStyleLight9");
    EXPECT_NE(totals, nullptr);
    EXPECT_TRUE(totals->set_column_name(0, "Item & more"));
    EXPECT_TRUE(totals->set_column_name(1, "Count"));
    EXPECT_TRUE(totals->set_column_name(2, "Price"));
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(sheet.set_string(row, 4, "item " + std::to_string(row), false));
        EXPECT_TRUE(sheet.set_value(row, 5, row * 10 - 10, false));
        EXPECT_TRUE(sheet.set_value(row, 6, row + 0.5, false));
    }
    totals->set_display_totals_row(true);
    totals->set_totals_row_func(1, xq::mta::totals_row_func_enum::sum);

    const char* headers[] = {"Name", "Amount", "Amount "};
    for (int col = 8; col <= 10; ++col)
        EXPECT_TRUE(sheet.set_string(1, col, headers[col - 8], false));
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(sheet.set_string(row, 8, "region " + std::to_string(row), false));
        EXPECT_TRUE(sheet.set_value(row, 9, row * 10, false));
        EXPECT_TRUE(sheet.set_value(row, 10, row, false));
    }
    xq::mta::tabledef_t* typed = sheet.add_tabledef("Sales", range_of("H1:J4"), nullptr);
    EXPECT_NE(typed, nullptr);
    typed->set_display_totals_row(true);
    EXPECT_TRUE(sheet.set_formula(5, 9, "SUBTOTAL(109,[Amount])"));
    EXPECT_TRUE(sheet.set_formula(5, 10, "SUBTOTAL(109,[Amount ])"));

    // Headers shown through number formats name table Rates' columns, a hidden zero as an empty
    // header; a sum names one of them.
    const struct {
        double value;
        const char* code;
    } headed[] = {{0.25, "0%"}, {1234.5, "#,##0.00"}, {45000, "d mmm yyyy"}, {1e20, "General"}, {0, "0;0;"}};
    for (int col = 12; col <= 16; ++col) {
        EXPECT_TRUE(sheet.set_value(1, col, headed[col - 12].value, false));
        EXPECT_TRUE(sheet.set_value(2, col, col, false));
        EXPECT_TRUE(sheet.set_value(3, col, col * 10, false));
        sheet.set_cell_style(1, col, number_format(sheet, headed[col - 12].code));
    }
    EXPECT_NE(sheet.add_tabledef("Rates", range_of("L1:P3"), nullptr), nullptr);
    EXPECT_TRUE(sheet.set_formula(5, 12, "SUM(Rates[[15 Mar 2023]])"));

    // Numbers shown through format codes beside the text the library renders for them.
    xq::worktable_t& formats = *doc.get_workbook()->add_worksheet("Formats", UINT64_MAX)->add_worktable({0, 0, 0, 0});
    int row = 1;
    for (const auto& [code, value] : format_cases) {
        EXPECT_TRUE(formats.set_string(row, 1, code, false));
        EXPECT_TRUE(formats.set_value(row, 2, value, false));
        formats.set_cell_style(row, 2, number_format(formats, code));
        EXPECT_TRUE(formats.set_string(row, 3, xq::numfmt::shown_text(code, value, false), false));
        ++row;
    }

    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    EXPECT_NE(sheet.part_().create_child_part(relationships + "comments", nullptr), nullptr);
    EXPECT_NE(sheet.part_().create_child_part(relationships + "vmlDrawing", nullptr), nullptr);
    sheet.get_comments().add(8, 3, "A new note", "Author Three");
    return doc.save_to(dir, "tables-comments.xlsx");
}

// The hand-made workbook with a pinned note, a text box and ActiveX check boxes in its legacy
// drawings, loaded, moved down a row on Sheet1 and saved.
std::filesystem::path write_legacy_drawing(const scratch_dir& dir)
{
    writers_test::book doc({});
    doc.load(XQ_OUTSIDE_SCRIPTS "/../document/data/hand-legacy-drawing.xlsx", false);
    xq::worktable_t* sheet = doc.get_workbook()->get_worksheet("Sheet1")->get_worktable("Sheet1");
    EXPECT_TRUE(sheet->insert_row(xq::Limits::get().first_col, xq::Limits::get().last_col, 1, 1));
    return doc.save_to(dir, "legacy-drawing.xlsx");
}

// The escaped table's workbook saved as set, then loaded, a row inserted above the table, its
// columns Qty [kg] and Amount renamed Kilos and Net [EUR], and saved again;
// check_escaped_table.py holds what other applications must read in both.
std::pair<std::filesystem::path, std::filesystem::path> write_escaped_table(const scratch_dir& dir)
{
    const auto before = dir.path / "escaped-table.xlsx";
    const auto after = dir.path / "escaped-table-edited.xlsx";
    xq_document* made = escaped_table::make_document();
    EXPECT_NE(made, nullptr) << api_test::last_message();
    EXPECT_EQ(doc_save(made, before.c_str()), 1) << api_test::last_message();
    doc_release(made);
    xq_document* doc = doc_load(before.c_str());
    EXPECT_NE(doc, nullptr) << api_test::last_message();
    xq_worksheet* ws = wb_get_sheet(doc_get_workbook(doc), 0);
    EXPECT_EQ(ws_insert_row(ws, 1, 1), 1) << api_test::last_message();
    xq_tabledef* td = ws_get_tabledef_by_name(ws, "Tb");
    EXPECT_EQ(td_set_col_name(td, 1, "Kilos"), 1) << api_test::last_message();
    EXPECT_EQ(td_set_col_name(td, 3, "Net [EUR]"), 1) << api_test::last_message();
    EXPECT_EQ(doc_save(doc, after.c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return {before, after};
}

// Tables Sales (Item, Amount, Net; a totals row), Rates, Counts and AAAA1 (named like a cell past
// the sheet) on Data, formulas calling them in every form LibreOffice reads (keywords in any case
// too) on Data and Other and
// in the defined name Total, then Sales renamed Goods, Rates "Price list" and Counts ZZZZ99;
// check_renamed_tables.py holds what other applications must read.
std::filesystem::path write_renamed_tables(const scratch_dir& dir)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    xq_worksheet* other = wb_add_worksheet(wb, "Other");
    const char* headers[] = {"Item", "Amount", "Net", "", "Code", "Rate"};
    for (int col = 1; col <= 6; ++col)
        if (*headers[col - 1])
            EXPECT_EQ(ws_set_text(data, 1, col, headers[col - 1]), 1);
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(ws_set_text(data, row, 1, ("item " + std::to_string(row)).c_str()), 1);
        EXPECT_EQ(ws_set_num(data, row, 2, (row - 1) * 10), 1);
    }
    EXPECT_TRUE(ws_set_num(data, 2, 5, 1) && ws_set_num(data, 2, 6, 0.5) && ws_set_num(data, 3, 5, 2)
                && ws_set_num(data, 3, 6, 1.5));
    EXPECT_TRUE(ws_set_text(data, 1, 10, "Count") && ws_set_num(data, 2, 10, 1) && ws_set_num(data, 3, 10, 2)
                && ws_set_text(data, 1, 12, "Weight") && ws_set_num(data, 2, 12, 3) && ws_set_num(data, 3, 12, 4));
    xq_tabledef* sales = ws_add_tabledef(data, "Sales", 1, 1, 4, 3);
    xq_tabledef* rates = ws_add_tabledef(data, "Rates", 1, 5, 3, 6);
    xq_tabledef* counts = ws_add_tabledef(data, "Counts", 1, 10, 3, 10);
    EXPECT_TRUE(sales && rates && counts && ws_add_tabledef(data, "AAAA1", 1, 12, 3, 12)) << api_test::last_message();
    td_set_display_total(sales, 1);
    const struct {
        xq_worksheet* ws;
        int row;
        int col;
        const char* text;
    } formulas[] = {
        {data, 2, 3, "Sales[@Amount]*2"},
        {data, 3, 3, "Sales[[#This Row],[Amount]]*2"},
        {data, 4, 3, "Sales[@Amount]*2"},
        {data, 5, 2, "SUBTOTAL(109,Sales[Amount])"},
        {data, 1, 8, "SUM(Sales[Amount])"},
        {data, 2, 8, "Sales[[#Totals],[Amount]]"},
        {data, 3, 8, "SUM(Rates)"},
        {data, 4, 8, "COUNTA(Sales[[#Headers],[Item]:[Net]])"},
        {data, 5, 8, "SUM(Counts)"},
        {other, 1, 1, "SUM(sales[Amount])+SUM(Rates)"},
        {other, 2, 1, "SUM(Sales[[#Data],[Net]])"},
        {other, 3, 1, "Total"},
        {other, 4, 1, "SUM(AAAA1)*SUM(Counts[Count])"},
        {other, 5, 1, "ROWS(Sales[[#all]])"},
    };
    EXPECT_EQ(wb_set_defined_name(wb, "Total", "SUM(Sales[Amount])", nullptr), 1) << api_test::last_message();
    for (const auto& f : formulas)
        EXPECT_EQ(ws_set_formula(f.ws, f.row, f.col, f.text), 1) << f.text << ": " << api_test::last_message();
    td_set_display_name(sales, "Goods");
    td_set_display_name(rates, "Price list");
    td_set_display_name(counts, "ZZZZ99");
    const auto path = dir.path / "renamed-tables.xlsx";
    EXPECT_EQ(doc_save(doc, path.c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return path;
}

// Hand-made notes whose boxes reach the sheet's last row or column, or whose anchors hold the ends
// of 64 bits, each loaded, moved by the rows and columns inserted at the top left, and saved; the
// cells each note's comment stands at then.
struct moved_notes {
    std::filesystem::path path;
    std::vector<std::string> cells;
};

std::vector<moved_notes> write_moved_notes(const scratch_dir& dir)
{
    struct edit {
        const char* file;
        int rows, cols;
        std::vector<std::string> cells;
    };
    const edit edits[] = {
        {"note-near-last-row.xlsx", 3, 0, {"A1048573"}},
        {"note-near-last-col.xlsx", 0, 3, {"XFD1"}},
        {"note-anchor-limits.xlsx", 1, 1, {"B2", "C3", "D4"}},
    };
    std::vector<moved_notes> written;
    for (const edit& e : edits) {
        xq_document* doc = load_document((std::string(XQ_OUTSIDE_SCRIPTS "/../document/data/") + e.file).c_str());
        EXPECT_NE(doc, nullptr) << api_test::last_message();
        if (!doc)
            continue;
        xq_worksheet* ws = wb_get_sheet(doc_get_workbook(doc), 0);
        if (e.rows > 0)
            EXPECT_EQ(ws_insert_row(ws, 1, e.rows), 1) << api_test::last_message();
        if (e.cols > 0)
            EXPECT_EQ(ws_insert_col(ws, 1, e.cols), 1) << api_test::last_message();
        const auto path = dir.path / (std::string("moved-") + e.file);
        EXPECT_EQ(doc_save(doc, path.string().c_str()), 1) << api_test::last_message();
        doc_release(doc);
        written.push_back({path, e.cells});
    }
    return written;
}

// The hand-made sheet whose comments' notes stand in two legacy drawings, moved down a row and
// saved.
std::filesystem::path write_two_legacy_drawings(const scratch_dir& dir)
{
    writers_test::book doc({});
    doc.load(XQ_OUTSIDE_SCRIPTS "/../document/data/hand-two-legacy-drawings.xlsx", false);
    xq::worktable_t* sheet = doc.get_workbook()->get_worksheet("Sheet1")->get_worktable("Sheet1");
    EXPECT_TRUE(sheet->insert_row(xq::Limits::get().first_col, xq::Limits::get().last_col, 1, 1));
    return doc.save_to(dir, "two-legacy-drawings.xlsx");
}

// Legacy drawings named by two sheets (each sheet with two comments) and by one sheet in both
// roles, as built by the document tests, loaded and saved through the C interface; with the
// comments each copy holds, as Sheet!cell=text.
struct shared_notes {
    std::filesystem::path path;
    std::vector<std::string> sheets;
    std::vector<std::string> comments;
};

std::vector<shared_notes> write_shared_notes(const scratch_dir& dir)
{
    const std::pair<const char*, document_test::package_builder> sources[] = {
        {"two-sheets-one-drawing", object_note_test::shared_notes_package()},
        {"notes-and-header-drawing", object_note_test::both_roles_package()},
    };
    std::vector<shared_notes> written;
    for (const auto& [stem, package] : sources) {
        const auto source = dir.path / (std::string(stem) + "-source.xlsx");
        package.write(source);
        xq_document* doc = load_document(source.string().c_str());
        EXPECT_NE(doc, nullptr) << api_test::last_message();
        if (!doc)
            continue;
        const auto path = dir.path / (std::string(stem) + ".xlsx");
        EXPECT_EQ(doc_save(doc, path.string().c_str()), 1) << api_test::last_message();
        doc_release(doc);
        written.push_back({path, {"Sheet1"}, {"Sheet1!A1=Sheet1 A1", "Sheet1!B2=Sheet1 B2"}});
    }
    written.front().sheets.push_back("Sheet2");
    written.front().comments.insert(written.front().comments.end(), {"Sheet2!C3=Sheet2 C3", "Sheet2!D4=Sheet2 D4"});
    return written;
}

} // namespace

TEST(OpenpyxlReads, TablesAndCommentsAsWritten)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_tables_comments.py", {"openpyxl", write_tables_comments(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
    const auto legacy = run_check("check_tables_comments.py", {"legacy", write_legacy_drawing(dir).string()});
    EXPECT_EQ(legacy.status, 0) << legacy.output;
    const auto escaped = run_check("check_escaped_table.py", {"openpyxl", write_escaped_table(dir).second.string()});
    EXPECT_EQ(escaped.status, 0) << escaped.output;
    for (const moved_notes& notes : write_moved_notes(dir)) {
        std::vector<std::string> args = {"notes", notes.path.string()};
        args.insert(args.end(), notes.cells.begin(), notes.cells.end());
        const auto moved = run_check("check_tables_comments.py", args);
        EXPECT_EQ(moved.status, 0) << notes.path << ": " << moved.output;
    }
    const auto two = run_check("check_tables_comments.py", {"two", write_two_legacy_drawings(dir).string()});
    EXPECT_EQ(two.status, 0) << two.output;
    for (const shared_notes& notes : write_shared_notes(dir)) {
        std::vector<std::string> args = {"comments", notes.path.string()};
        args.insert(args.end(), notes.comments.begin(), notes.comments.end());
        const auto shared = run_check("check_tables_comments.py", args);
        EXPECT_EQ(shared.status, 0) << notes.path << ": " << shared.output;
    }
    const auto renamed = run_check("check_renamed_tables.py", {"openpyxl", write_renamed_tables(dir).string()});
    EXPECT_EQ(renamed.status, 0) << renamed.output;
}

TEST(LibreOfficeShows, SheetsWithTablesAndCommentsAsWritten)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto written = write_tables_comments(dir);
    const auto legacy = write_legacy_drawing(dir);
    std::vector<std::filesystem::path> books = {written, legacy};
    std::vector<std::vector<std::string>> sheets = {{"Main", "Other", "Tables", "Formats"}, {"Sheet1", "Sheet2"}};
    const auto [escaped, edited] = write_escaped_table(dir);
    books.insert(books.end(), {escaped, edited});
    sheets.insert(sheets.end(), {{"Data"}, {"Data"}});
    // The moved notes' copies open: LibreOffice writes their sheets.
    for (const moved_notes& notes : write_moved_notes(dir)) {
        books.push_back(notes.path);
        sheets.push_back({"Sheet1"});
    }
    books.push_back(write_two_legacy_drawings(dir));
    sheets.push_back({"Sheet1"});
    for (const shared_notes& notes : write_shared_notes(dir)) {
        books.push_back(notes.path);
        sheets.push_back(notes.sheets);
    }
    books.push_back(write_renamed_tables(dir));
    sheets.push_back({"Data", "Other"});
    const auto missing = outside_test::convert_to_csv(books, sheets, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto shown = run_check("check_tables_comments.py", {"shown", dir.path.string()});
    EXPECT_EQ(shown.status, 0) << shown.output;
    const auto escaped_shown = run_check("check_escaped_table.py", {"shown", dir.path.string()});
    EXPECT_EQ(escaped_shown.status, 0) << escaped_shown.output;
    const auto renamed_shown = run_check("check_renamed_tables.py", {"shown", dir.path.string()});
    EXPECT_EQ(renamed_shown.status, 0) << renamed_shown.output;

    // LibreOffice's own xlsx export of the file still holds the comments, and draws the new
    // note's box beside its cell.
    const scratch_dir profile;
    const auto exported_dir = dir.path / "exported";
    const auto converted = outside_test::run_program(
        {outside_test::soffice(), "--headless", "-env:UserInstallation=file://" + profile.path.string(), "--convert-to",
         "xlsx", "--outdir", exported_dir.string(), written.string()});
    const auto exported = exported_dir / written.filename();
    ASSERT_TRUE(std::filesystem::exists(exported)) << converted.output;
    const auto checked = run_check("check_tables_comments.py", {"exported", exported.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
