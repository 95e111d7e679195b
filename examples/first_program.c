/* The first program in C: writes a small sheet, saves it, loads the file again and reads it.
 *
 *   first_program [output.xlsx]
 *
 * Every call that can fail is checked; on a failure the library's message is printed. */
#include <stdio.h>

#include <xqcells/xqcells.h>

static int write_book(const char* path)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Sales");
    /* Rows and columns count from 1; the formula keeps the result it was given, since the
     * library never recalculates. */
    int ok = ws && ws_set_text(ws, 1, 1, "Pens") && ws_set_num(ws, 1, 2, 12.5) &&
             ws_set_text(ws, 2, 1, "Paper") && ws_set_num(ws, 2, 2, 30) &&
             ws_set_text(ws, 3, 1, "Total") && ws_set_formula(ws, 3, 2, "SUM(B1:B2)") &&
             ws_set_formula_num(ws, 3, 2, 42.5) && doc_save(doc, path);
    if (!ok)
        fprintf(stderr, "writing %s failed: %s\n", path, run_msg());
    doc_release(doc);
    return ok;
}

static int read_book(const char* path)
{
    xq_document* doc = load_document(path);
    xq_worksheet* ws = doc ? wb_get_sheet(doc_get_workbook(doc), 0) : NULL;
    if (!ws) {
        fprintf(stderr, "loading %s failed: %s\n", path, run_msg());
        if (doc)
            doc_release(doc);
        return 0;
    }
    printf("%s: %s = %s = %g\n", ws_name(ws), ws_get_text(ws, 3, 1), ws_get_formula_expr(ws, 3, 2),
           ws_get_num(ws, 3, 2));
    doc_release(doc);
    return 1;
}

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "first.xlsx";
    return write_book(path) && read_book(path) ? 0 : 1;
}
