/*
 * Measures the heap a Table's columns take per cell: the heap in use is read before the table is
 * built and again after every cell is filled, and the growth is divided by the cell count.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/heap_in_use.h"
#include "mta/table/cell/column.h"
#include "mta/table/table/table.h"

namespace {

constexpr int bench_rows = 100'000;
constexpr int bench_cols = 10;
constexpr int distinct_texts = 1000;

// A loaded sheet: 100,000 rows by 10 columns filled row by row, odd columns numbers, even
// columns texts drawn from 1,000 distinct ones. Reports the heap growth per cell.
void BM_ColumnMemoryPerCell(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (int i = 0; i < distinct_texts; ++i)
        texts.push_back("distinct cell text " + std::to_string(i));
    double bytes_per_cell = 0;
    for (auto _ : state) {
        const std::int64_t before = xq_bench::heap_in_use();
        auto table = std::make_unique<xq::mta::Table>(xq::Rect<int64_t>{}, 1048576, 16384);
        std::vector<xq::mta::Column*> columns;
        // Columns are created once, before the fill, so column c sits at index c-1 of the vector.
        for (int c = 1; c <= bench_cols; ++c)
            columns.push_back(&table->create_column_if_not_exists(c));
        for (int r = 1; r <= bench_rows; ++r) {
            for (int c = 1; c <= bench_cols; ++c) {
                xq::mta::Column& column = *columns[static_cast<std::size_t>(c - 1)];
                if (c % 2 == 1)
                    column.set_double(r, r + c * 0.25);
                else
                    column.set_string(r, texts[static_cast<std::size_t>((r * bench_cols + c) % distinct_texts)]);
            }
        }
        const std::int64_t after = xq_bench::heap_in_use();
        // 100,000 rows times 10 columns gives 1,000,000 cells, so 8 MB of growth reads as 8 bytes
        // per cell.
        bytes_per_cell = double(after - before) / (double(bench_rows) * bench_cols);
        // The table is freed only when the iteration ends, after the second heap reading.
        benchmark::DoNotOptimize(table);
    }
    state.counters["bytes_per_cell"] = bytes_per_cell;
    state.SetItemsProcessed(state.iterations() * int64_t(bench_rows) * bench_cols);
}
BENCHMARK(BM_ColumnMemoryPerCell)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
