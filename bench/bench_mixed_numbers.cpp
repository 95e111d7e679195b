/*
 * Measures the time and heap per cell of a million numbers on one sheet, whether set one by one
 * through the C interface or loaded from a saved file. Each case pairs a value pattern with a
 * column count. filled_document builds the sheet, and BM_LoadNumbers saves it once before timing.
 * Both read heap_in_use before and after building, and leave releasing the document out of the
 * timing.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/heap_in_use.h"
#include "xqcells/xqcells.h"

namespace {

constexpr int total_cells = 1'000'000;

enum pattern { fractional, whole, alternating };

// Prices as real data has them: 12.5, 30, 7.25, 40, ... in the alternating pattern.
double number_at(int row, int col, int kind)
{
    // The base grows by 3 per row plus the column, so row 2, column 1 gives 7, and the fractional
    // pattern makes it 7.25.
    const double base = row * 3 + col;
    switch (kind) {
    case fractional:
        return base + 0.25;
    case whole:
        return base;
    default:
        // The parity of row + col picks the case: row 1, column 2 has base 5 and an odd sum, so
        // 5.25. In one column the pattern alternates down the rows; in ten it forms a
        // checkerboard.
        return (row + col) % 2 ? base + 0.25 : base;
    }
}

// 1,000,000 numbers in `cols` columns, set row by row through the C interface.
xq_document* filled_document(int kind, int cols)
{
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Numbers");
    // One column gives 1,000,000 rows and ten give 100,000, so both cases divide evenly.
    const int rows = total_cells / cols;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            ws_set_num(ws, r, c, number_at(r, c, kind));
    return doc;
}

// Setting the numbers; reports the heap they hold per cell.
void BM_SetNumbers(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    double bytes_per_cell = 0;
    for (auto _ : state) {
        const std::int64_t before = xq_bench::heap_in_use();
        xq_document* doc = filled_document(kind, cols);
        // The heap is read before the release, so it counts what the document holds; the counter
        // keeps the last iteration's value.
        bytes_per_cell = double(xq_bench::heap_in_use() - before) / total_cells;
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytes_per_cell;
}

// Loading a saved file of those numbers: the import path stores them row by row.
void BM_LoadNumbers(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    const std::string path = (std::filesystem::temp_directory_path()
                              / ("xq_bench_numbers_" + std::to_string(getpid()) + ".xlsx"))
                                 .string();
    xq_document* written = filled_document(kind, cols);
    doc_save(written, path.c_str());
    doc_release(written);
    double bytes_per_cell = 0;
    for (auto _ : state) {
        const std::int64_t before = xq_bench::heap_in_use();
        xq_document* doc = load_document(path.c_str());
        bytes_per_cell = double(xq_bench::heap_in_use() - before) / total_cells;
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.counters["bytes_per_cell"] = bytes_per_cell;
}

// Adds the three patterns in one column, plus alternating in ten columns: four cases.
void number_cases(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"pattern", "cols"});
    for (const int kind : {fractional, whole, alternating})
        bench->Args({kind, 1});
    bench->Args({alternating, 10});
}

} // namespace

BENCHMARK(BM_SetNumbers)->Apply(number_cases)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadNumbers)->Apply(number_cases)->Unit(benchmark::kMillisecond)->Iterations(3);
