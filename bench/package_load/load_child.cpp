// Loads one package and exits: the process whose wall time and peak memory the load benchmark
// measures. Exit status 0 when the load succeeded, 2 with the message on stderr when it failed.
#include <cstdio>
#include <exception>

#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/document/xml_document.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PACKAGE\n", argv[0]);
        return 1;
    }
    try {
        xq::xml_document_t document;
        document.set_file_format(xq::file_format_enum::grid_entity);
        document.load(argv[1], false);
        // A load that dropped the cells would be fast for the wrong reason.
        const xq::worksheet_t* sheet = document.get_workbook()->get_worksheet("Sheet1");
        const xq::worktable_t* table = sheet ? sheet->get_worktable("Sheet1") : nullptr;
        if (!table || table->last_data_row(1, table->last_col()) != 100000) {
            std::fprintf(stderr, "the cells did not arrive\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}
