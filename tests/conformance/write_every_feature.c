/* Writes, through the public C interface alone, the workbooks that check_written.py has other
 * applications read back.
 *
 *   write_every_feature <outdir> <picture.png> <picture.jpg> <openpyxl-input.xlsx>
 *
 * every_feature.xlsx  every kind of value, styles, sizes, outline, merges, tables, pictures,
 *                     links, names, protection, print settings and views;
 * date1904.xlsx       dates and date-times in the 1904 date system;
 * carried.xlsx        the openpyxl-written input (filter, sort state, comments) with one value
 *                     changed.
 * Every call is checked: on a failure the program prints the library's message and exits 1. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "xqcells/xqcells.h"

/* Called on the result of every library call in this file. Any false result prints the step and
   the library's last message, then exits 1 at once, leaving open documents unreleased. */
static void need(int ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "%s failed: %s\n", what, run_msg());
        exit(1);
    }
}

static void save(xq_document* doc, const char* outdir, const char* name)
{
    char path[4096];
    /* snprintf returns the length it would have written, so a result of at least the buffer size
       means the path was cut short. */
    need(snprintf(path, sizeof path, "%s/%s", outdir, name) < (int)sizeof path, "building the output path");
    need(doc_save(doc, path), path);
    /* The document is released after saving, so callers must not use it again. */
    doc_release(doc);
}

static xq_worksheet* add_sheet(xq_workbook* wb, const char* name)
{
    xq_worksheet* ws = wb_add_worksheet(wb, name);
    need(ws != NULL, name);
    return ws;
}

/* A style with no group applied, so a cell given it gets only what is set on it afterwards. */
static xq_style* plain_style(xq_workbook* wb)
{
    /* The six unapply calls cover number format, font, fill, border, alignment and protection. */
    xq_style* style = wb_make_normal_style(wb);
    need(style != NULL, "wb_make_normal_style");
    style_unapply_numfmt(style);
    style_unapply_font(style);
    style_unapply_fill(style);
    style_unapply_border(style);
    style_unapply_alignment(style);
    style_unapply_protection(style);
    return style;
}

static void write_values(xq_workbook* wb)
{
    xq_worksheet* ws = add_sheet(wb, "Values");
    /* 123456789.125 is exact in binary, while 0.1 and 1e-7 are not, so the readers' rounding
       shows. */
    need(ws_set_num(ws, 1, 1, 1.5) && ws_set_num(ws, 2, 1, -42) && ws_set_num(ws, 3, 1, 0.1) &&
             ws_set_num(ws, 4, 1, 123456789.125) && ws_set_num(ws, 5, 1, 1e-7),
         "numbers");
    /* The texts hold XML special characters and both kinds of quote, multi-byte UTF-8, a tab and a
       newline, a literal "_x0041_", and a leading "=" stored as text rather than as a formula. */
    need(ws_set_text(ws, 1, 2, "<a & b> \"quoted\" 'single'") && ws_set_text(ws, 2, 2, "Gr\xc3\xbc\xc3\x9f"
                                                                                     "e \xe2\x80\x94 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80") &&
             ws_set_text(ws, 3, 2, "tab\there\nline two") && ws_set_text(ws, 4, 2, "_x0041_ stays") &&
             ws_set_text(ws, 5, 2, "=not a formula"),
         "texts");
    need(ws_set_boolean(ws, 1, 3, 1) && ws_set_boolean(ws, 2, 3, 0), "booleans");
    need(ws_set_datetime(ws, 1, 4, encode_date(2023, 3, 15)) &&
             ws_set_datetime(ws, 2, 4, encode_datetime(2024, 2, 29, 13, 45, 30, 0)),
         "date-times");
    need(ws_set_error(ws, 1, 5, XQ_ERROR_CODE_NA) && ws_set_error(ws, 2, 5, XQ_ERROR_CODE_DIV0), "errors");
    /* Each formula is set first and its cached result second. The cached values match what the
       expressions give: A1 + A2 = 1.5 + -42 = -40.5, and 1.5 > 1 is true. */
    need(ws_set_formula(ws, 1, 6, "SUM(A1:A2)") && ws_set_formula_num(ws, 1, 6, -40.5), "number formula");
    need(ws_set_formula(ws, 2, 6, "CONCATENATE(\"a<\",\"&b\")") && ws_set_formula_string(ws, 2, 6, "a<&b"),
         "text formula");
    need(ws_set_formula(ws, 3, 6, "A1>1") && ws_set_formula_boolean(ws, 3, 6, 1), "boolean formula");
    need(ws_set_formula(ws, 4, 6, "1/0") && ws_set_formula_error(ws, 4, 6, XQ_ERROR_CODE_DIV0), "error formula");

    xq_richtext* rt = wb_make_richtext(wb);
    need(rt != NULL, "wb_make_richtext");
    xq_style* bold = plain_style(wb);
    style_set_font(bold, "Arial", 12);
    style_set_bold(bold, 1);
    xq_style* red = plain_style(wb);
    style_set_font(red, "Arial", 12);
    style_set_italic(red, 1);
    style_set_font_color(red, encode_argb(255, 0, 0, 255));
    rt_append(rt, "Bold ", bold);
    rt_append(rt, "red", red);
    /* A count of 2 confirms that both appends took. */
    need(rt_segments_num(rt) == 2, "rt_append");
    need(ws_set_richtext(ws, 1, 7, rt), "ws_set_richtext");
    rt_release(rt);
    style_release(bold);
    style_release(red);
}

static void write_styles(xq_workbook* wb)
{
    xq_worksheet* ws = add_sheet(wb, "Styles");
    need(ws_set_num(ws, 2, 2, 1234.5678), "B2");
    xq_style* first = plain_style(wb);
    /* The return value is the format id: 4 for this built-in format. */
    need(style_set_numfmt(first, "#,##0.00") == 4, "style_set_numfmt #,##0.00");
    style_set_font(first, "Arial", 14);
    style_set_bold(first, 1);
    style_set_italic(first, 1);
    style_set_strikeout(first, 1);
    style_set_underline(first, XQ_UNDERLINE_DOUBLE);
    style_set_font_color(first, encode_argb(255, 0, 0, 255));
    style_set_fill_pattern(first, XQ_PATTERN_SOLID);
    style_set_pattern_fg_color(first, encode_argb(255, 255, 0, 255));
    need(style_set_border(first, XQ_BORDER_OUTLINE, XQ_BORDER_STYLE_THIN) &&
             style_set_border_color(first, XQ_BORDER_OUTLINE, encode_argb(0, 0, 255, 255)) &&
             style_set_border(first, XQ_BORDER_DIAGONAL_UP, XQ_BORDER_STYLE_DASHED),
         "borders");
    style_set_align_h(first, XQ_H_ALIGN_CENTER);
    style_set_align_v(first, XQ_V_ALIGN_TOP);
    style_set_wrap(first, 1);
    style_set_rotation(first, 45);
    /* Locked and hidden matter only on a protected sheet. */
    style_set_cell_locked(first, 0);
    style_set_cell_hidden(first, 1);
    need(style_bold(first) && style_wrap(first) && !style_cell_locked(first), "first style flags");
    ws_set_cell_style(ws, 2, 2, first);

    need(ws_set_num(ws, 2, 3, 0.25), "C2");
    xq_style* second = plain_style(wb);
    /* 164 is the first custom number-format id in the OOXML spreadsheet standard, so this format
       must get a new id. */
    need(style_set_numfmt(second, "0.0%") >= 164, "style_set_numfmt 0.0%");
    style_set_font_size(second, 9);
    style_set_font_vert_align(second, XQ_VERT_ALIGN_SUPERSCRIPT);
    style_set_fill_pattern(second, XQ_PATTERN_LIGHT_GRID);
    style_set_pattern_fg_color(second, encode_argb(0, 0, 255, 255));
    style_set_pattern_bg_color(second, encode_argb(255, 255, 255, 255));
    style_set_align_h(second, XQ_H_ALIGN_RIGHT);
    style_set_indent(second, 2);
    style_set_shrink_to_fit(second, 1);
    need(style_set_border(second, XQ_BORDER_BOTTOM, XQ_BORDER_STYLE_DOUBLE), "bottom border");
    ws_set_cell_style(ws, 2, 3, second);

    need(ws_set_num(ws, 2, 4, 9876), "D2");
    xq_style* third = plain_style(wb);
    /* Uses built-in format id 3 directly instead of a format string. */
    need(style_set_numfmt_id(third, 3), "style_set_numfmt_id");
    ws_set_cell_style(ws, 2, 4, third);
    style_release(first);
    style_release(second);
    style_release(third);

    double size = 0;
    ws_set_custom_col_width(ws, 2, 2, 20, XQ_COL_WIDTH_CHARACTERS);
    ws_set_custom_row_height(ws, 2, 2, 30, XQ_ROW_HEIGHT_POINTS);
    /* The height is read back in the same unit it was set in, so an exact comparison with 30 is
       meaningful. */
    need(ws_get_custom_row_height(ws, 2, 2, &size, XQ_ROW_HEIGHT_POINTS) && size == 30, "row height");
    /* The hidden row and column are given texts so that their values are written even though they
       are hidden. */
    need(ws_set_text(ws, 8, 1, "hidden row") && ws_set_text(ws, 1, 6, "hidden column"), "hidden texts");
    ws_set_row_hidden(ws, 8, 8, 1);
    ws_set_col_hidden(ws, 6, 6, 1);
    need(ws_row_hidden(ws, 8) && ws_col_hidden(ws, 6), "hidden row and column");

    ws_group_rows(ws, 4, 6, 0);
    ws_group_cols(ws, 8, 9, 0);
    ws_set_group_summary_below(ws, 0);
    ws_set_group_summary_right(ws, 0);
    /* Row 5 and column 9 lie inside the groups just made (rows 4 to 6, columns 8 to 9), so each
       must be at outline level 1. */
    need(ws_row_outline_level(ws, 5, NULL) == 1 && ws_col_outline_level(ws, 9, NULL) == 1, "outline");
    need(!ws_group_summary_below(ws) && !ws_group_summary_right(ws), "summary flags");

    /* The text goes into the top-left cell before B10:C11 is merged. */
    need(ws_set_text(ws, 10, 2, "merged") && ws_merge(ws, 10, 2, 11, 3), "merge");
}

static void write_tables(xq_workbook* wb)
{
    xq_worksheet* ws = add_sheet(wb, "Tables");
    /* Rows 1 to 3, columns 1 to 2; column names are set by zero-based index, and the data fills
       rows 2 and 3 under the header. */
    xq_tabledef* plain = ws_add_tabledef(ws, "Plain", 1, 1, 3, 2);
    need(plain != NULL, "table Plain");
    need(td_set_col_name(plain, 0, "Key") && td_set_col_name(plain, 1, "Value"), "Plain columns");
    need(ws_set_text(ws, 2, 1, "a") && ws_set_num(ws, 2, 2, 1) && ws_set_text(ws, 3, 1, "b") &&
             ws_set_num(ws, 3, 2, 2),
         "Plain cells");

    xq_tabledef* totals = ws_add_tabledef(ws, "Totals", 1, 4, 4, 6);
    need(totals != NULL, "table Totals");
    need(td_set_col_name(totals, 0, "Item & more") && td_set_col_name(totals, 1, "Count") &&
             td_set_col_name(totals, 2, "Price"),
         "Totals columns");
    for (int row = 2; row <= 4; ++row) {
        char item[16];
        snprintf(item, sizeof item, "item %d", row);
        /* Rows 2 to 4 give the items "item 2" to "item 4", counts 10, 20 and 30, and prices 2.5,
           3.5 and 4.5; "item 4" fits easily in 16 bytes. */
        need(ws_set_text(ws, row, 4, item) && ws_set_num(ws, row, 5, row * 10 - 10) &&
                 ws_set_num(ws, row, 6, row + 0.5),
             "Totals cells");
    }
    td_set_preset_style(totals, 8);
    /* Preset 8 must come back as the style name "TableStyleLight9". */
    need(strcmp(td_style_name(totals), "TableStyleLight9") == 0, "td_set_preset_style");
    td_set_display_total(totals, 1);
    td_set_totals_row_label(totals, "Total");
    /* Column index 1 is "Count", so the totals row sums the counts; column 0 shows the label
       instead. */
    td_set_totals_row_func(totals, 1, XQ_TOTALS_SUM);
    need(td_totals_row_func(totals, 1) == XQ_TOTALS_SUM, "td_set_totals_row_func");
}

static void write_pictures(xq_workbook* wb, const char* png, const char* jpeg)
{
    xq_worksheet* ws = add_sheet(wb, "Pictures");
    need(ws_set_text(ws, 1, 1, "pictures"), "Pictures!A1");
    /* Each add returns a positive value on success; the three pictures use a two-cell anchor, a
       one-cell anchor and an absolute position. */
    need(ws_add_image_with_two_cells(ws, png, 2, 2, 5, 4, 1, 2, 3, 4) > 0, "two-cell picture");
    need(ws_add_image_with_one_cell(ws, jpeg, 6, 5, 0, 0, 0.5, 2, 3) > 0, "one-cell picture");
    need(ws_add_absolute_image(ws, png, 10, 20, 100, 50, 1.0) > 0, "absolute picture");
    need(ws_image_num(ws) == 3, "ws_image_num");
    /* The background picture is not counted by ws_image_num, so it is set after the count check. */
    ws_set_bg_picture(ws, jpeg);
}

static void write_links(xq_workbook* wb)
{
    xq_worksheet* ws = add_sheet(wb, "Links");
    need(ws_set_text(ws, 1, 4, "external") && ws_set_text(ws, 2, 4, "internal"), "link texts");
    /* The external target holds "?" and "&"; the internal one points at a cell on the "Values"
       sheet. */
    need(ws_add_hyperlink(ws, "https://example.com/a?b=1&c=2", 1, 4, 1, 4), "external link");
    need(ws_add_hyperlink(ws, "Values!A1", 2, 4, 2, 4), "internal link");
    need(wb_set_defined_name(wb, "Total", "Values!$A$1:$A$2", NULL), "global name");
    /* A NULL scope makes a workbook-wide name; passing "Links" scopes the name to that sheet. */
    need(wb_set_defined_name(wb, "Local", "Links!$D$1", "Links"), "local name");
}

static void write_print(xq_workbook* wb)
{
    xq_worksheet* ws = add_sheet(wb, "Print");
    for (int row = 1; row <= 6; ++row)
        need(ws_set_num(ws, row, 1, row) && ws_set_num(ws, row, 2, row * row), "Print cells");
    need(ws_set_editable_range(ws, 1, 5, 4, 6), "editable range");
    /* The editable range is set before the sheet is protected with a password. */
    need(ws_protect(ws, XQ_PROTECT_ALL_BUT_SELECTION, "password"), "ws_protect");
    ws_set_left_margin(ws, 0.5);
    ws_set_right_margin(ws, 0.25);
    ws_set_top_margin(ws, 1.25);
    ws_set_bottom_margin(ws, 0.75);
    ws_set_header_margin(ws, 0.3);
    ws_set_footer_margin(ws, 0.2);
    ws_set_page_orientation(ws, XQ_PAGE_ORIENT_LANDSCAPE);
    need(ws_set_paper(ws, 8), "ws_set_paper");
    ws_set_print_scale(ws, 80);
    ws_set_fit_page_width(ws, 1);
    ws_set_fit_page_height(ws, 2);
    need(ws_set_row_break(ws, 4, 1) && ws_set_col_break(ws, 2, 1), "page breaks");
    /* In the header and footer texts, "&C" and "&R" select the centre and right sections and "&P"
       is the page number. */
    ws_set_page_header(ws, "&CReport & more");
    ws_set_page_footer(ws, "&RPage &P");
    ws_set_print_gridlines(ws, 1);
    ws_set_split_cell(ws, 3, 2);
    ws_set_zoom(ws, 150);
    ws_set_display_gridlines(ws, 0);
    /* Reads back three settings to confirm that both the print and the view flags took. */
    need(ws_print_gridlines(ws) && ws_zoom(ws) == 150 && !ws_display_gridlines(ws), "print and view settings");
}

static void write_every_feature(const char* outdir, const char* png, const char* jpeg)
{
    xq_document* doc = create_document();
    need(doc != NULL, "create_document");
    xq_workbook* wb = doc_get_workbook(doc);
    write_values(wb);
    write_styles(wb);
    write_tables(wb);
    write_pictures(wb, png, jpeg);
    write_links(wb);
    write_print(wb);

    /* Sheets are added in the order Values, Styles, Tables, Pictures, Links, Print, RTL, Hidden. */
    xq_worksheet* rtl = add_sheet(wb, "RTL");
    need(ws_set_text(rtl, 1, 1, "right to left"), "RTL!A1");
    ws_set_right_to_left(rtl, 1);
    need(ws_right_to_left(rtl), "ws_set_right_to_left");
    xq_worksheet* hidden = add_sheet(wb, "Hidden");
    need(ws_set_text(hidden, 1, 1, "hidden text"), "Hidden!A1");
    /* Index count − 1 addresses "Hidden" because it was the last sheet added. */
    wb_set_sheet_state(wb, wb_sheet_count(wb) - 1, XQ_SHEET_HIDDEN);
    need(wb_get_sheet_state(wb, wb_sheet_count(wb) - 1) == XQ_SHEET_HIDDEN, "wb_set_sheet_state");
    save(doc, outdir, "every_feature.xlsx");
}

static void write_date1904(const char* outdir)
{
    xq_document* doc = create_document();
    need(doc != NULL, "create_document");
    xq_workbook* wb = doc_get_workbook(doc);
    /* The 1904 date system is switched on before any date is written, and every date uses the 1904
       encoders. */
    wb_set_date1904(wb, 1);
    need(wb_is_date1904(wb), "wb_set_date1904");
    xq_worksheet* ws = add_sheet(wb, "Dates");
    need(ws_set_datetime(ws, 1, 1, encode_date1904(2020, 1, 1)) &&
             ws_set_datetime(ws, 2, 1, encode_datetime1904(1904, 1, 2, 6, 0, 0, 0)) && ws_set_num(ws, 3, 1, 42),
         "1904 cells");
    /* The formula's cached result is stored as a date-time, one day after A1. */
    need(ws_set_formula(ws, 4, 1, "A1+1") && ws_set_formula_datetime(ws, 4, 1, encode_date1904(2020, 1, 2)),
         "1904 formula");
    save(doc, outdir, "date1904.xlsx");
}

static void write_carried(const char* outdir, const char* input)
{
    xq_document* doc = load_document(input);
    need(doc != NULL, input);
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = NULL;
    /* Stops at the first sheet named "Data"; a workbook without one fails the check below. */
    for (int i = 0; i < wb_sheet_count(wb) && !ws; ++i)
        if (strcmp(wb_sheet_name(wb, i), "Data") == 0)
            ws = wb_get_sheet(wb, i);
    need(ws != NULL, "sheet Data");
    /* B3 is the only value changed, so everything else read from the input must come through the
       save as it was. */
    need(ws_set_num(ws, 3, 2, 99), "Data!B3");
    save(doc, outdir, "carried.xlsx");
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s <outdir> <picture.png> <picture.jpg> <openpyxl-input.xlsx>\n", argv[0]);
        return 2;
    }
    /* The three writers run in order and any failure exits inside need, so reaching return 0 means
       all three files were saved. */
    write_every_feature(argv[1], argv[2], argv[3]);
    write_date1904(argv[1]);
    write_carried(argv[1], argv[4]);
    return 0;
}
