/* The W1 write workload through the C interface: one new sheet of 100,000 rows x 10 cells,
 * five numbers and five texts (from 1,000 distinct per column) a row, saved and released.
 *
 *   xq_write_cells <output.xlsx> */
#include <stdio.h>

#include "xqcells/xqcells.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <output.xlsx>\n", argv[0]);
        return 2;
    }
    xq_document* doc = create_document();
    xq_worksheet* ws = doc ? wb_add_worksheet(doc_get_workbook(doc), "Sheet1") : NULL;
    if (!ws) {
        fprintf(stderr, "new document: %s\n", run_msg());
        return 1;
    }
    char text[32];
    for (int r = 0; r < 100000; ++r) {
        for (int c = 0; c < 10; ++c) {
            int ok;
            if (c < 5) {
                ok = ws_set_num(ws, r + 1, c + 1, c % 2 ? r * 0.5 + c : (double)r * 7 + c);
            } else {
                snprintf(text, sizeof text, "item-%04d-%d", (r * 31 + c) % 1000, c);
                ok = ws_set_text(ws, r + 1, c + 1, text);
            }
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
