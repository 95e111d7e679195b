/*
 * Writes two workbooks with the library and hands each to a Python check script that reads it back
 * with an outside application. write_values fills three sheets with numbers, text, booleans,
 * errors, a date, formulas with cached results and rich text through the C interface. write_styles
 * sets fonts, fills, borders, alignment, locking, number formats, a column width, a row height and
 * hidden flags through the table's style settings. The openpyxl tests give their script the saved
 * file. The LibreOffice test first converts every named sheet of both books to CSV in the scratch
 * folder and gives the scripts that folder. A test fails when a script returns a nonzero status,
 * and the failure shows the script's output.
 */
#include "outside/outside_tools.h"

#include <string>
#include <vector>

#include "mta/table/style/style_manager.h"
#include "mta/table/style/style_settings.h"
#include "writers/writers_support.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;
namespace mta = xq::mta;

namespace {

// Values of every kind through the C interface, on three sheets of which the last is hidden.
// check_values.py holds what other applications must read back.
std::filesystem::path write_values(const scratch_dir& dir)
{
    const auto path = dir.path / "values.xlsx";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    // Sheets are added in the order Values, the formula sheet, Secret, so Secret has index 2,
    // which wb_set_sheet_state uses below.
    xq_worksheet* values = wb_add_worksheet(wb, "Values");
    xq_worksheet* formulas = wb_add_worksheet(wb, "Sums & R\xC3\xA9");
    xq_worksheet* secret = wb_add_worksheet(wb, "Secret");
    // Row comes before column and both start at 1, as the formula SUM(A2:A3) below shows by
    // reading rows 2 and 3 of column 1. The values test the written digits: 0.1 and 0.1 + 0.2 have
    // no exact binary form, 123456789.125 needs all of its digits, 1e-7 is very small, and the
    // last value is the most negative finite double.
    EXPECT_TRUE(ws_set_num(values, 1, 1, 1.5) && ws_set_num(values, 2, 1, -42) && ws_set_num(values, 3, 1, 0.1) &&
                ws_set_num(values, 4, 1, 123456789.125) && ws_set_num(values, 5, 1, 0.1 + 0.2) &&
                ws_set_num(values, 6, 1, 1e-7) && ws_set_num(values, 7, 1, -1.7976931348623157e308));
    // Column 2 holds text that has to survive the round trip: characters that XML escapes, tab and
    // newline, control characters below space, text shaped like an _xHHHH_ escape, leading and
    // trailing spaces, and a leading equals sign that must stay text rather than become a formula.
    EXPECT_TRUE(ws_set_text(values, 1, 2, "<a & b> \"quoted\" 'single'") &&
                ws_set_text(values, 2, 2, "tab\there\nline two") &&
                ws_set_text(values, 3, 2, "bell\x07 unit\x1f end") &&
                ws_set_text(values, 4, 2, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80") &&
                ws_set_text(values, 5, 2, "_x0041_ stays") && ws_set_text(values, 6, 2, "  padded  ") &&
                ws_set_text(values, 7, 2, "=not a formula"));
    // Booleans are passed as 1 and 0.
    EXPECT_TRUE(ws_set_boolean(values, 1, 3, 1) && ws_set_boolean(values, 2, 3, 0));
    EXPECT_TRUE(ws_set_error(values, 1, 4, XQ_ERROR_CODE_NA) && ws_set_error(values, 2, 4, XQ_ERROR_CODE_DIV0));
    EXPECT_TRUE(ws_set_datetime(values, 1, 5, encode_date(2023, 3, 15)));

    EXPECT_TRUE(ws_set_num(formulas, 2, 1, 1.25) && ws_set_num(formulas, 3, 1, 2.25));
    // Each formula gets its cached result right after it, so the file carries a value beside the
    // formula text. Here 3.5 is 1.25 + 2.25 from A2 and A3, which were just set.
    EXPECT_TRUE(ws_set_formula(formulas, 4, 1, "SUM(A2:A3)") && ws_set_formula_num(formulas, 4, 1, 3.5));
    // The formula and its cached string both contain < and &, so both must be escaped in the
    // written XML.
    EXPECT_TRUE(ws_set_formula(formulas, 1, 2, "CONCATENATE(\"a<\",\"&b\")") &&
                ws_set_formula_string(formulas, 1, 2, "a<&b"));
    // A2 is 1.25 on this sheet, so A2>1 caches true and A2>2 below caches false.
    EXPECT_TRUE(ws_set_formula(formulas, 1, 3, "A2>1") && ws_set_formula_boolean(formulas, 1, 3, 1));
    EXPECT_TRUE(ws_set_formula(formulas, 2, 3, "A2>2") && ws_set_formula_boolean(formulas, 2, 3, 0));
    EXPECT_TRUE(ws_set_formula(formulas, 1, 4, "1/0") && ws_set_formula_error(formulas, 1, 4, XQ_ERROR_CODE_DIV0));
    EXPECT_TRUE(ws_set_formula(formulas, 2, 4, "NA()") && ws_set_formula_error(formulas, 2, 4, XQ_ERROR_CODE_NA));
    // Set after the cell it reads, whose change would discard its cached result.
    EXPECT_TRUE(ws_set_formula(values, 1, 6, "'Sums & R\xC3\xA9'!A4*2") && ws_set_formula_num(values, 1, 6, 7));

    xq_richtext* rich = wb_make_richtext(wb);
    // The named style "normal" is made bold with a double underline and then used for the second
    // run only. The first run is appended with nullptr in place of a style.
    xq_style* underlined = wb_get_named_style(wb, "normal");
    style_set_bold(underlined, 1);
    style_set_underline(underlined, XQ_UNDERLINE_DOUBLE);
    rt_append(rich, "T1", nullptr);
    rt_append(rich, " T2", underlined);
    EXPECT_TRUE(ws_set_richtext(values, 8, 2, rich));

    EXPECT_TRUE(ws_set_text(secret, 1, 1, "hidden text"));
    // Index 2 is the Secret sheet.
    wb_set_sheet_state(wb, 2, XQ_SHEET_HIDDEN);
    // doc_save returns 1 on success. When it fails, run_msg() is streamed into the failure
    // message.
    EXPECT_EQ(doc_save(doc, path.c_str()), 1) << run_msg();
    doc_release(doc);
    return path;
}

// Builds settings that hold only a font. The font starts as Calibri 11 and then gets the one
// change the callback makes, so each styled row differs from the base font in a single property.
mta::style_settings_t with_font(void (*change)(mta::font_t&))
{
    mta::style_settings_t s;
    mta::font_t font;
    font.name = "Calibri";
    font.sz = 11;
    change(font);
    s.set_font(font);
    return s;
}

// Colours are 32-bit values with the top byte FF, so 0xFFFF0000 is the value behind the row
// labelled red below.
mta::border_side side(mta::border_style_enum style, std::uint64_t rgb)
{
    mta::border_side line;
    line.style = style;
    line.color.set_rgb(rgb);
    return line;
}

// Formats of every group through the library's style settings; check_styles.py holds what
// other applications must read back.
std::filesystem::path write_styles(const scratch_dir& dir)
{
    // One sheet, named Styled, which is the name the LibreOffice test converts.
    writers_test::book doc({"Styled"});
    xq::worktable_t& t = doc.table();
    // Writes the label in column 1 of the given row and applies the settings to that cell.
    const auto styled = [&](int row, const char* text, const mta::style_settings_t& s) {
        EXPECT_TRUE(t.set_string(row, 1, text, false));
        t.set_cell_style(row, 1, s);
    };
    styled(1, "bold", with_font([](mta::font_t& f) { f.b = true; }));
    styled(2, "italic", with_font([](mta::font_t& f) { f.i = true; }));
    styled(3, "double", with_font([](mta::font_t& f) { f.u = mta::underline_enum::double_; }));
    styled(4, "red", with_font([](mta::font_t& f) { f.color.set_rgb(0xFFFF0000); }));

    mta::fill_t solid;
    solid.patternType = mta::pattern_type_enum::solid;
    solid.fgColor.set_rgb(0xFFFFFF00);
    mta::style_settings_t s;
    s.set_fill(solid);
    styled(5, "solid", s);
    mta::fill_t grid;
    grid.patternType = mta::pattern_type_enum::dark_grid;
    grid.fgColor.set_rgb(0xFF0000FF);
    grid.bgColor.set_rgb(0xFFFFFFFF);
    // Resetting s drops the solid fill of row 5, so row 6 carries only the grid fill. The same
    // reset comes before each later reuse of s.
    s = {};
    s.set_fill(grid);
    styled(6, "grid", s);

    mta::border_t thin;
    // All four sides get the same thin line in 0xFF0000FF.
    thin.left = thin.right = thin.top = thin.bottom = side(mta::border_style_enum::thin, 0xFF0000FF);
    // A cell takes only the sides its settings mark present.
    thin.set(mta::border_t::left_present | mta::border_t::right_present | mta::border_t::top_present |
             mta::border_t::bottom_present);
    s = {};
    s.set_border(thin);
    styled(7, "thin", s);
    mta::border_t twice;
    twice.bottom = side(mta::border_style_enum::double_, 0xFF00FF00);
    // Only the bottom side is marked present.
    twice.set(mta::border_t::bottom_present);
    s = {};
    s.set_border(twice);
    styled(8, "double border", s);
    mta::border_t diagonal;
    diagonal.diagonal = side(mta::border_style_enum::thin, 0xFFFF0000);
    // Both diagonal directions are marked, and both draw the one diagonal line.
    diagonal.set(mta::border_t::diagonal_up | mta::border_t::diagonal_down | mta::border_t::diagonal_present);
    s = {};
    s.set_border(diagonal);
    styled(9, "diagonal", s);

    // Builds fresh settings holding only the alignment that the callback changes.
    const auto aligned = [&](int row, const char* text, void (*change)(mta::alignment_t&)) {
        mta::alignment_t a;
        change(a);
        mta::style_settings_t settings;
        settings.set_alignment(a);
        styled(row, text, settings);
    };
    aligned(10, "wrapped text that is long", [](mta::alignment_t& a) { a.wrapText = true; });
    aligned(11, "centred", [](mta::alignment_t& a) {
        a.horizontal = mta::h_align_enum::center;
        a.vertical = mta::v_align_enum::center;
    });
    aligned(12, "rotated", [](mta::alignment_t& a) { a.textRotation = 45; });
    aligned(13, "indented", [](mta::alignment_t& a) {
        a.horizontal = mta::h_align_enum::left;
        a.indent = 2;
    });
    s = {};
    // Turning the lock off is the only setting for row 14.
    s.set_lock(false);
    styled(14, "unlocked", s);

    // Puts the number in column 2 next to the row's label, then looks up or adds the format code
    // in the table's style manager and applies the returned id.
    const auto formatted = [&](int row, double value, const char* code) {
        EXPECT_TRUE(t.set_value(row, 2, value, false));
        mta::style_settings_t settings;
        // A cell takes a number format by id, as the style handle registers its code first.
        settings.set_numfmt_id(t.get_style_manager()->add_numfmt_code(code));
        t.set_cell_style(row, 2, settings);
    };
    formatted(1, 1.5, "0.00");
    formatted(2, 1234.5678, "#,##0.000");
    // The .5 fraction makes the time part 12:00:00.
    formatted(3, 45000.5, "yyyy-mm-dd hh:mm:ss");

    t.set_custom_col_width(3, 3, 20, mta::width_unit_enum::characters);
    t.set_col_hidden(4, true);
    t.set_custom_row_height(20, 20, 30, mta::height_unit_enum::points);
    t.set_row_hidden(21, true);
    // Cells are filled in the tall row 20, the hidden row 21 and the hidden column 4, so the
    // reader has content to find there.
    EXPECT_TRUE(t.set_string(20, 3, "tall row", false));
    EXPECT_TRUE(t.set_string(21, 3, "hidden row", false));
    EXPECT_TRUE(t.set_string(1, 4, "hidden column", false));
    return doc.save_to(dir, "styles.xlsx");
}

} // namespace

TEST(OpenpyxlReads, ValuesFormulasAndSheetsAsWritten)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    // The script is given the reader to use and the path of the saved book.
    const auto checked = run_check("check_values.py", {"openpyxl", write_values(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(OpenpyxlReads, StylesWidthsHeightsAndHiddenFlagsAsWritten)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_styles.py", {"openpyxl", write_styles(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, EverySheetAsWritten)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    // Both books are written into the same scratch folder, which also receives the CSV output.
    const std::vector<std::filesystem::path> books = {write_values(dir), write_styles(dir)};
    // The lists of sheet names match the books in order, and the hidden Secret sheet is converted
    // as well. Whatever the converter could not produce comes back in missing, and the assertion
    // stops the test before the scripts look for those files.
    const auto missing =
        outside_test::convert_to_csv(books, {{"Values", "Sums & R\xC3\xA9", "Secret"}, {"Styled"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    for (const char* script : {"check_values.py", "check_styles.py"}) {
        // In shown mode the scripts read the CSV files from the folder instead of a workbook.
        const auto checked = run_check(script, {"shown", dir.path.string()});
        EXPECT_EQ(checked.status, 0) << script << ": " << checked.output;
    }
}
