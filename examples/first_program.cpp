// The first program in C++: the same as first_program.c through the interface classes, which
// the C functions hand out (an xq_document is an xq::iDocument).
//
//   first_program_cpp [output.xlsx]
#include <cstdio>

#include <xqcells/xqcells.h>

static bool write_book(const char* path)
{
    xq::iDocument* doc = create_document();
    xq::iWorksheet* ws = doc ? doc->get_workbook()->add_worksheet("Sales") : nullptr;
    bool ok = ws && ws->set_text(1, 1, "Pens") && ws->set_num(1, 2, 12.5) && ws->set_text(2, 1, "Paper") &&
              ws->set_num(2, 2, 30) && ws->set_text(3, 1, "Total") && ws->set_formula(3, 2, "SUM(B1:B2)") &&
              ws->set_formula_num(3, 2, 42.5) && doc->save(path);
    if (!ok)
        std::fprintf(stderr, "writing %s failed: %s\n", path, run_msg());
    if (doc)
        doc->release();
    return ok;
}

static bool read_book(const char* path)
{
    xq::iDocument* doc = load_document(path);
    xq::iWorksheet* ws = doc ? doc->get_workbook()->get_sheet(0) : nullptr;
    if (!ws) {
        std::fprintf(stderr, "loading %s failed: %s\n", path, run_msg());
        if (doc)
            doc->release();
        return false;
    }
    std::printf("%s: %s = %s = %g\n", ws->name(), ws->get_text(3, 1), ws->get_formula_expr(3, 2), ws->get_num(3, 2));
    doc->release();
    return true;
}

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "first.xlsx";
    return write_book(path) && read_book(path) ? 0 : 1;
}
