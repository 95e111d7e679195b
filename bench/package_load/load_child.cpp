// Loads one package and exits: the process whose wall time and peak memory the load benchmark
// measures. Exit status 0 when the load succeeded, 2 with the message on stderr when it failed.
#include <cstdio>
#include <exception>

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
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}
