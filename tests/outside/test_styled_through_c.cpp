/*
 * Writes one sheet styled only through the C style handle and the row and column calls, then has
 * openpyxl and LibreOffice read it back against check_c_styles.py. Each style starts from
 * plain_style, a normal style with every group unapplied, so a cell takes only the settings made
 * after that. Three cells in row 2 carry different number formats, fonts, fills, borders and
 * alignments. A bordered range, a row style, a column style, custom widths and heights, and a
 * hidden row and column follow. The LibreOffice test converts the Styled sheet to CSV and checks
 * the values shown.
 */
#include "outside/outside_tools.h"

#include <filesystem>
#include <vector>

#include "common/zip_test_support.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// A style handle of the workbook with no group applied, so that each cell gets only what is set.
xq_style* plain_style(xq_workbook* wb)
{
    xq_style* st = wb_make_normal_style(wb);
    // With every group unapplied, the handle carries no font, fill, border, alignment or
    // protection until a setter sets one.
    style_unapply_numfmt(st);
    style_unapply_font(st);
    style_unapply_fill(st);
    style_unapply_border(st);
    style_unapply_alignment(st);
    style_unapply_protection(st);
    return st;
}

// Every setter of the style handle and every row and column operation that a file keeps, through
// the C interface alone; check_c_styles.py holds what other applications must read back.
std::filesystem::path write_styled(const scratch_dir& dir)
{
    const auto path = dir.path / "c_styles.xlsx";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Styled");

    EXPECT_TRUE(ws_set_num(ws, 2, 2, 1234.5678));
    xq_style* first = plain_style(wb);
    // The call returns the format id it chose, and 4 is the built-in id for #,##0.00, so no custom
    // format is added.
    EXPECT_EQ(style_set_numfmt(first, "#,##0.00"), 4);
    style_set_font(first, "Arial", 14);
    style_set_bold(first, 1);
    style_set_italic(first, 1);
    style_set_strikeout(first, 1);
    style_set_underline(first, XQ_UNDERLINE_DOUBLE);
    style_set_font_color(first, encode_argb(255, 0, 0, 255));
    style_set_fill_pattern(first, XQ_PATTERN_SOLID);
    style_set_pattern_fg_color(first, encode_argb(255, 255, 0, 255));
    EXPECT_TRUE(style_set_border(first, XQ_BORDER_OUTLINE, XQ_BORDER_STYLE_THIN));
    EXPECT_TRUE(style_set_border_color(first, XQ_BORDER_OUTLINE, encode_argb(0, 0, 255, 255)));
    EXPECT_TRUE(style_set_border(first, XQ_BORDER_DIAGONAL_DOWN, XQ_BORDER_STYLE_DASHED));
    EXPECT_TRUE(style_set_border(first, XQ_BORDER_DIAGONAL_UP, XQ_BORDER_STYLE_DASHED));
    // Only the up diagonal is given a colour, so the down diagonal keeps its default and a reader
    // can tell the two apart.
    EXPECT_TRUE(style_set_border_color(first, XQ_BORDER_DIAGONAL_UP, encode_argb(0, 128, 0, 255)));
    style_set_align_h(first, XQ_H_ALIGN_CENTER);
    style_set_align_v(first, XQ_V_ALIGN_TOP);
    style_set_wrap(first, 1);
    style_set_rotation(first, 45);
    style_set_cell_locked(first, 0);
    style_set_cell_hidden(first, 1);
    ws_set_cell_style(ws, 2, 2, first);

    EXPECT_TRUE(ws_set_num(ws, 2, 3, 0.25));
    xq_style* second = plain_style(wb);
    // A format that is not built in gets an id of 164 or more, the first ids after the built-in
    // range.
    EXPECT_GE(style_set_numfmt(second, "0.0%"), 164);
    style_set_font_size(second, 9);
    style_set_font_vert_align(second, XQ_VERT_ALIGN_SUPERSCRIPT);
    style_set_underline(second, XQ_UNDERLINE_SINGLE);
    style_set_fill_pattern(second, static_cast<PatternTypeEnum>(18));
    style_set_pattern_fg_color(second, encode_argb(0, 0, 255, 255));
    style_set_pattern_bg_color(second, encode_argb(255, 255, 255, 255));
    style_set_align_h(second, XQ_H_ALIGN_RIGHT);
    style_set_indent(second, 2);
    style_set_rotation(second, -45);
    style_set_shrink_to_fit(second, 1);
    style_set_border(second, XQ_BORDER_BOTTOM, XQ_BORDER_STYLE_DOUBLE);
    ws_set_cell_style(ws, 2, 3, second);

    EXPECT_TRUE(ws_set_num(ws, 2, 4, 9876));
    xq_style* third = plain_style(wb);
    // This picks built-in format 3 by id rather than by pattern, and the return is only tested for
    // truth.
    EXPECT_TRUE(style_set_numfmt_id(third, 3));
    ws_set_cell_style(ws, 2, 4, third);

    // A box with inner lines over B5:C6; a row style and a column style reach cells filled later.
    xq_style* box = plain_style(wb);
    style_set_border(box, XQ_BORDER_OUTLINE, XQ_BORDER_STYLE_MEDIUM);
    style_set_border(box, XQ_BORDER_INNER, XQ_BORDER_STYLE_HAIR);
    // The corners are given as row 6, column 3 and then row 5, column 2, bottom-right before
    // top-left, and the range still covers B5:C6.
    ws_set_range_style(ws, 6, 3, 5, 2, box);
    xq_style* bold = plain_style(wb);
    style_set_bold(bold, 1);
    ws_set_row_style(ws, 10, 10, bold);
    EXPECT_TRUE(ws_set_text(ws, 10, 1, "bold row"));
    xq_style* filled = plain_style(wb);
    style_set_fill_pattern(filled, XQ_PATTERN_SOLID);
    style_set_pattern_fg_color(filled, encode_argb(0, 255, 0, 255));
    // The column style is set before any cell in column 5 exists. The text written next at row 12
    // must still show the fill.
    ws_set_col_style(ws, 5, 5, filled);
    EXPECT_TRUE(ws_set_text(ws, 12, 5, "green column"));

    // Each width or height call names its own unit, which covers two width units (characters,
    // inches) and two height units (points, millimetres).
    ws_set_custom_col_width(ws, 2, 2, 20, XQ_COL_WIDTH_CHARACTERS);
    ws_set_custom_col_width(ws, 3, 3, 1, XQ_COL_WIDTH_INCHES);
    ws_set_custom_row_height(ws, 2, 2, 30, XQ_ROW_HEIGHT_POINTS);
    ws_set_custom_row_height(ws, 3, 3, 10, XQ_ROW_HEIGHT_MILLIMETRES);
    ws_set_row_hidden(ws, 8, 8, 1);
    ws_set_col_hidden(ws, 6, 6, 1);
    // The hidden row and column get text, so a reader has a value whose visibility it can check.
    EXPECT_TRUE(ws_set_text(ws, 8, 1, "hidden row"));
    EXPECT_TRUE(ws_set_text(ws, 1, 6, "hidden column"));

    // run_msg supplies the library's message when saving fails.
    EXPECT_EQ(doc_save(doc, path.c_str()), 1) << run_msg();
    doc_release(doc);
    return path;
}

} // namespace

TEST(OpenpyxlReads, StylesSetThroughTheCInterface)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_c_styles.py", {"openpyxl", write_styled(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, StylesSetThroughTheCInterface)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    // Only the Styled sheet is converted. An empty result means every CSV was produced.
    const auto missing = outside_test::convert_to_csv({write_styled(dir)}, {{"Styled"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_c_styles.py", {"shown", dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
