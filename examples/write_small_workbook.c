/* Writes a small workbook through the C interface of libxqcells.
 *
 *   write_small_workbook [output.xlsx]
 *
 * Sheet "Data" holds a header row, numbers, a formula with its cached result, a date and a
 * boolean, and shows the total bold on a yellow fill with two decimals; sheet "Notes" holds
 * one line of text. Every call is checked: on a failure the program prints the library's
 * message and exits with 1. */
#include <stdio.h>

#include "xqcells/xqcells.h"

static int failed(const char* what)
{
    fprintf(stderr, "%s failed: %s\n", what, run_msg());
    return 1;
}

/* The total's look: bold, a solid yellow fill and two decimals. The worksheet's scratch style
 * is filled from the cell and edited; applying it changes only what was set. */
static int style_total(xq_worksheet* data)
{
    xq_style* style = ws_cell_style(data, 4, 2);
    if (!style)
        return 0;
    style_set_bold(style, 1);
    style_set_fill_pattern(style, XQ_PATTERN_SOLID);
    style_set_pattern_fg_color(style, encode_argb(255, 255, 0, 255));
    if (style_set_numfmt(style, "0.00") < 0)
        return 0;
    ws_set_cell_style(data, 4, 2, style);
    return 1;
}

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "small.xlsx";
    xq_document* doc = create_document();
    if (!doc)
        return failed("create_document");
    int status = 0;
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb ? wb_add_worksheet(wb, "Data") : NULL;
    xq_worksheet* notes = wb ? wb_add_worksheet(wb, "Notes") : NULL;
    if (!data || !notes) {
        status = failed("adding the sheets");
    } else if (!ws_set_text(data, 1, 1, "Item") || !ws_set_text(data, 1, 2, "Amount") ||
               !ws_set_text(data, 1, 3, "Date") || !ws_set_text(data, 1, 4, "Paid")) {
        status = failed("writing the header row");
    } else if (!ws_set_text(data, 2, 1, "Pens") || !ws_set_num(data, 2, 2, 12.5) ||
               !ws_set_text(data, 3, 1, "Paper") || !ws_set_num(data, 3, 2, 30)) {
        status = failed("writing the numbers");
    } else if (!ws_set_text(data, 4, 1, "Total") || !ws_set_formula(data, 4, 2, "SUM(B2:B3)") ||
               !ws_set_formula_num(data, 4, 2, 42.5)) {
        status = failed("writing the formula");
    } else if (!style_total(data)) {
        status = failed("styling the total");
    } else if (!ws_set_datetime(data, 2, 3, encode_date(2023, 3, 15)) || !ws_set_boolean(data, 2, 4, 1)) {
        status = failed("writing the date and the boolean");
    } else if (!ws_set_text(notes, 1, 1, "Written by libxqcells")) {
        status = failed("writing the second sheet");
    } else if (!doc_save(doc, path)) {
        status = failed("doc_save");
    } else {
        printf("wrote %s\n", path);
    }
    doc_release(doc);
    return status;
}
