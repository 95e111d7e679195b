/* The W1 write workload with libxlsxwriter, for comparison.
 *
 *   xq_write_cells_xlsxwriter <output.xlsx> [constant_memory] */
#include <stdio.h>
#include <string.h>

#include <xlsxwriter.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s <output.xlsx> [constant_memory]\n", argv[0]);
        return 2;
    }
    lxw_workbook_options options = {.constant_memory = argc > 2 && strcmp(argv[2], "constant_memory") == 0,
                                    .tmpdir = NULL};
    lxw_workbook* book = workbook_new_opt(argv[1], &options);
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, "Sheet1") : NULL;
    if (!sheet)
        return 1;
    char text[32];
    for (int r = 0; r < 100000; ++r) {
        for (int c = 0; c < 10; ++c) {
            lxw_error error;
            if (c < 5) {
                error = worksheet_write_number(sheet, r, c, c % 2 ? r * 0.5 + c : (double)r * 7 + c, NULL);
            } else {
                snprintf(text, sizeof text, "item-%04d-%d", (r * 31 + c) % 1000, c);
                error = worksheet_write_string(sheet, r, c, text, NULL);
            }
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
