/* The W2 read workload through the C interface: loads a package, then visits every cell of its
 * first sheet up to the last data cell, counting the cells that hold a value and summing the
 * numbers. Prints "<cells> <sum>".
 *
 *   xq_read_cells <input.xlsx> */
#include <stdio.h>

#include "xqcells/xqcells.h"

enum { cell_empty = 0, cell_number = 1 };

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <input.xlsx>\n", argv[0]);
        return 2;
    }
    xq_document* doc = load_document(argv[1]);
    xq_worksheet* ws = doc ? wb_get_sheet(doc_get_workbook(doc), 0) : NULL;
    int last_row = 0;
    int last_col = 0;
    if (!ws || !ws_last_data_cell(ws, &last_row, &last_col)) {
        fprintf(stderr, "%s: %s\n", argv[1], run_msg());
        return 1;
    }
    long cells = 0;
    double sum = 0;
    for (int r = 1; r <= last_row; ++r) {
        for (int c = 1; c <= last_col; ++c) {
            const int type = ws_cell_type(ws, r, c);
            if (type <= cell_empty)
                continue;
            ++cells;
            if (type == cell_number)
                sum += ws_get_num(ws, r, c);
        }
    }
    printf("%ld %.17g\n", cells, sum);
    doc_release(doc);
    return 0;
}
