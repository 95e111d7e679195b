/* Prints what this library reads from a workbook as one JSON object, and saves it again when a
 * second path is given, so the conformance script can compare it with what other applications
 * read and wrote.
 *
 *   dump_workbook <input.xlsx> [<saved-again.xlsx>]
 *
 * {"date1904": 0|1, "sheets": [{"name", "state", "cells": [[ref, kind, value(, formula)]],
 *  "merges": [ref], "links": [[ref, target]], "tables": [[name, ref]], "images": n}],
 *  "names": [[name, expression, local sheet or null]]}
 * Kinds: "n" number, "s" text, "b" boolean, "d" date-time serial, "e" error code,
 * "f" formula without a cached result. A formula cell adds its expression to its cached value. */
#include <math.h>
#include <stdio.h>

#include "xqcells/xqcells.h"

/* Matched against ws_cell_type's result. role_formula stands for a formula without a cached
   result, role_empty is skipped, and the other kinds take 1 to 5 in the order listed. */
enum { role_formula = -1, role_empty = 0, role_number, role_text, role_boolean, role_datetime, role_error };

/* Writes a JSON string, or JSON null for a null pointer. */
static void put_text(const char* text)
{
    if (!text) {
        fputs("null", stdout);
        return;
    }
    putchar('"');
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        if (*p == '"' || *p == '\\')
            printf("\\%c", *p);
        else if (*p < 0x20)
            printf("\\u%04x", *p);
        else
            putchar(*p);
    }
    putchar('"');
}

static void put_number(double value)
{
    /* JSON has no NaN or infinity, so those print as null; 17 significant digits let any double
       round-trip, so 0.1 prints as 0.10000000000000001. */
    if (isfinite(value))
        printf("%.17g", value);
    else
        fputs("null", stdout);
}

static void put_ref(int first_row, int first_col, int last_row, int last_col)
{
    char first[16];
    char last[16];
    row_col_to_a1(first_row, first_col, first);
    row_col_to_a1(last_row, last_col, last);
    /* A single cell prints as "B2", any wider range as "B2:C3". */
    if (first_row == last_row && first_col == last_col)
        printf("\"%s\"", first);
    else
        printf("\"%s:%s\"", first, last);
}

static void put_cell(xq_worksheet* ws, int row, int col, int role)
{
    putchar('[');
    put_ref(row, col, row, col);
    switch (role) {
    case role_number: fputs(",\"n\",", stdout); put_number(ws_get_num(ws, row, col)); break;
    case role_text: fputs(",\"s\",", stdout); put_text(ws_get_text(ws, row, col)); break;
    case role_boolean: printf(",\"b\",%d", ws_get_boolean(ws, row, col)); break;
    case role_datetime: fputs(",\"d\",", stdout); put_number(ws_get_datetime(ws, row, col)); break;
    case role_error: printf(",\"e\",%d", (int)ws_get_error(ws, row, col)); break;
    /* Covers role_formula and any kind code not listed above. */
    default: fputs(",\"f\",null", stdout); break;
    }
    /* Any formula cell gets its expression as a fourth element after the cached value, including
       the "f" case whose value is null. */
    if (ws_contains_formula(ws, row, col)) {
        putchar(',');
        put_text(ws_get_formula_expr(ws, row, col));
    }
    putchar(']');
}

static void put_cells(xq_worksheet* ws)
{
    int first_row = 0, first_col = 0, last_row = 0, last_col = 0;
    const char* sep = "";
    fputs("\"cells\":[", stdout);
    /* Walks every cell of the rectangle between the first and last data cells, skipping empty
       ones. If either corner cannot be found, the array stays empty. */
    if (ws_first_data_cell(ws, &first_row, &first_col) && ws_last_data_cell(ws, &last_row, &last_col)) {
        for (int r = first_row; r <= last_row; ++r) {
            for (int c = first_col; c <= last_col; ++c) {
                const int role = ws_cell_type(ws, r, c);
                if (role == role_empty)
                    continue;
                fputs(sep, stdout);
                put_cell(ws, r, c, role);
                /* Set after the first written cell, so only later entries get a leading comma. */
                sep = ",";
            }
        }
    }
    putchar(']');
}

static void put_ranges(xq_worksheet* ws)
{
    int r1, c1, r2, c2;
    fputs(",\"merges\":[", stdout);
    for (int i = 0; i < ws_merged_num(ws); ++i) {
        if (!ws_merged_range(ws, i, &r1, &c1, &r2, &c2))
            continue;
        fputs(i ? "," : "", stdout);
        put_ref(r1, c1, r2, c2);
    }
    fputs("],\"links\":[", stdout);
    for (int i = 0; i < ws_hyperlink_num(ws); ++i) {
        const char* target = ws_hyperlink(ws, i, &r1, &c1, &r2, &c2);
        printf("%s[", i ? "," : "");
        put_ref(r1, c1, r2, c2);
        putchar(',');
        /* The target may be null, which put_text prints as JSON null. */
        put_text(target);
        putchar(']');
    }
    fputs("],\"tables\":[", stdout);
    for (int i = 0; i < ws_tabledef_count(ws); ++i) {
        xq_tabledef* td = ws_get_tabledef(ws, i);
        td_range(td, &r1, &c1, &r2, &c2);
        printf("%s[", i ? "," : "");
        put_text(td_name(td));
        putchar(',');
        put_ref(r1, c1, r2, c2);
        putchar(']');
    }
    /* Only the image count is dumped, not the images. */
    printf("],\"images\":%d", ws_image_num(ws));
}

static void put_names(xq_workbook* wb)
{
    fputs(",\"names\":[", stdout);
    for (int i = 0; i < wb_defined_name_num(wb); ++i) {
        int is_local = 0;
        printf("%s[", i ? "," : "");
        put_text(wb_get_defined_name(wb, i, &is_local));
        putchar(',');
        put_text(wb_get_defined_name_expr(wb, i));
        putchar(',');
        /* The third element is the scope's sheet name for a local name and null for a global one. */
        put_text(is_local ? wb_get_local_name(wb, i) : NULL);
        putchar(']');
    }
    putchar(']');
}

int main(int argc, char** argv)
{
    /* Exit codes: 2 for bad usage, 1 for a failed load or save, 0 otherwise. */
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: %s <input.xlsx> [<saved-again.xlsx>]\n", argv[0]);
        return 2;
    }
    xq_document* doc = load_document(argv[1]);
    if (!doc) {
        fprintf(stderr, "%s: %s\n", argv[1], run_msg());
        return 1;
    }
    xq_workbook* wb = doc_get_workbook(doc);
    printf("{\"date1904\":%d,\"sheets\":[", wb_is_date1904(wb));
    for (int i = 0; i < wb_sheet_count(wb); ++i) {
        fputs(i ? ",{" : "{", stdout);
        fputs("\"name\":", stdout);
        put_text(wb_sheet_name(wb, i));
        printf(",\"state\":%d,", (int)wb_get_sheet_state(wb, i));
        xq_worksheet* ws = wb_get_sheet(wb, i);
        /* A sheet with no worksheet object gets only an empty "cells" array, without the merge,
           link, table and image keys. */
        if (ws) {
            put_cells(ws);
            put_ranges(ws);
        } else {
            fputs("\"cells\":[]", stdout);
        }
        putchar('}');
    }
    putchar(']');
    put_names(wb);
    puts("}");
    int status = 0;
    /* The JSON is printed before saving, so a failed save still leaves the full dump on stdout. */
    if (argc == 3 && !doc_save(doc, argv[2])) {
        fprintf(stderr, "%s: %s\n", argv[2], run_msg());
        status = 1;
    }
    /* Released on both the success and the failed-save path. */
    doc_release(doc);
    return status;
}
