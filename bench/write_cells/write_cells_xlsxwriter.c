/* The W1 write workload with libxlsxwriter, for comparison: the workloads of workload.h.
 *
 *   xq_write_cells_xlsxwriter <output.xlsx> [workload] [constant_memory] */
#include <stdio.h>
#include <string.h>

#include <xlsxwriter.h>

#include "workload.h"

int main(int argc, char** argv)
{
    int kind = workload_cells;
    int constant_memory = 0;
    /* Words after the output path come in any order; the last workload name wins, and an unknown
       word sets kind to -1 and stops the scan, which the check below reports as a usage error. */
    for (int i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "constant_memory") == 0)
            constant_memory = 1;
        else if ((kind = workload_find(argv[i])) < 0)
            break;
    }
    if (argc < 2 || kind < 0) {
        fprintf(stderr, "usage: %s <output.xlsx> [cells|mixed|whole|fractional|mixed10] [constant_memory]\n", argv[0]);
        return 2;
    }
    /* constant_memory makes libxlsxwriter write rows out as it goes, which suits the row-by-row
       loop below; a NULL tmpdir leaves its temporary files in the default place. */
    lxw_workbook_options options = {.constant_memory = constant_memory, .tmpdir = NULL};
    lxw_workbook* book = workbook_new_opt(argv[1], &options);
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, "Sheet1") : NULL;
    if (!sheet)
        return 1;
    char text[32];
    double number;
    /* libxlsxwriter counts rows and columns from 0, as workload_cell does, so r and c go through
       unchanged. */
    for (int r = 0; r < workload_rows(kind); ++r) {
        for (int c = 0; c < workload_columns(kind); ++c) {
            const lxw_error error = workload_cell(kind, r, c, &number, text, sizeof text)
                                        ? worksheet_write_number(sheet, r, c, number, NULL)
                                        : worksheet_write_string(sheet, r, c, text, NULL);
            if (error != LXW_NO_ERROR) {
                fprintf(stderr, "cell %d,%d: %s\n", r, c, lxw_strerror(error));
                return 1;
            }
        }
    }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        fprintf(stderr, "workbook_close: %s\n", lxw_strerror(closed));
    return closed == LXW_NO_ERROR ? 0 : 1;
}
