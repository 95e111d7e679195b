// Whole-process CSV load and save, for comparing with another program's conversion:
//   xq_csv_convert make FILE      writes the 100,000 x 10 workload (numbers and texts)
//   xq_csv_convert IN OUT         loads IN with a default policy and saves it as OUT
#include <cstdio>
#include <fstream>
#include <string>

#include "xqcells/xqcells.h"

namespace {

constexpr int bench_rows = 100'000;
constexpr int bench_cols = 10;
constexpr int distinct_texts = 1000;

// The table benchmark's cells: odd columns numbers, even columns texts from 1,000 distinct.
int make(const char* path)
{
    std::ofstream out(path, std::ios::binary);
    for (int r = 1; r <= bench_rows; ++r) {
        for (int c = 1; c <= bench_cols; ++c) {
            if (c > 1)
                out << ',';
            if (c % 2 == 1)
                out << r + c * 0.25;
            else
                out << "distinct cell text " << (r * bench_cols + c) % distinct_texts;
        }
        out << '\n';
    }
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "make")
        return make(argv[2]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s make FILE | %s IN.csv OUT.csv\n", argv[0], argv[0]);
        return 2;
    }
    xq_document* doc = load_csv(argv[1], create_csv_policy());
    if (!doc) {
        std::fprintf(stderr, "load failed: %s\n", run_msg());
        return 1;
    }
    const int saved = doc_save_to_csv(doc, argv[2]);
    if (!saved)
        std::fprintf(stderr, "save failed: %s\n", run_msg());
    doc_release(doc);
    return saved ? 0 : 1;
}
