/* The W1 write workload through the C interface: one new sheet filled with one of the workloads
 * of workload.h (the 1,000,000 cells of "cells" unless named), saved and released.
 *
 *   xq_write_cells <output.xlsx> [workload] */
#include <stdio.h>

#include "workload.h"
#include "xqcells/xqcells.h"

int main(int argc, char** argv)
{
    const int kind = argc > 2 ? workload_find(argv[2]) : workload_cells;
    if (argc < 2 || argc > 3 || kind < 0) {
        fprintf(stderr, "usage: %s <output.xlsx> [cells|mixed|whole|fractional|mixed10]\n", argv[0]);
        return 2;
    }
    xq_document* doc = create_document();
    xq_worksheet* ws = doc ? wb_add_worksheet(doc_get_workbook(doc), "Sheet1") : NULL;
    if (!ws) {
        fprintf(stderr, "new document: %s\n", run_msg());
        return 1;
    }
    char text[32];
    double number;
    for (int r = 0; r < workload_rows(kind); ++r) {
        for (int c = 0; c < workload_columns(kind); ++c) {
            const int ok = workload_cell(kind, r, c, &number, text, sizeof text) ? ws_set_num(ws, r + 1, c + 1, number)
                                                                                  : ws_set_text(ws, r + 1, c + 1, text);
            if (!ok) {
                fprintf(stderr, "cell %d,%d: %s\n", r + 1, c + 1, run_msg());
                return 1;
            }
        }
    }
    const int saved = doc_save(doc, argv[1]);
    if (!saved)
        fprintf(stderr, "doc_save: %s\n", run_msg());
    doc_release(doc);
    return saved ? 0 : 1;
}
