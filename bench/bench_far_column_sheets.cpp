// Sheets each holding one value in a far-right column: memory and a row insert must follow the
// cells the sheets hold, not the index of their last column.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "api/include/xqcells/xqcells.h"
#include "bench/heap_in_use.h"

namespace {

// N sheets with a number at XFC1; reports the heap they take and times a row insert on each.
void BM_FarColumnSheets(benchmark::State& state)
{
    const auto sheets = static_cast<int>(state.range(0));
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = xq_bench::heap_in_use();
        xq_document* doc = create_document();
        xq_workbook* wb = doc_get_workbook(doc);
        std::vector<xq_worksheet*> all;
        for (int s = 1; s <= sheets; ++s) {
            xq_worksheet* ws = wb_add_worksheet(wb, ("Sheet" + std::to_string(s)).c_str());
            ws_set_num(ws, 1, 16383, 1);
            all.push_back(ws);
        }
        megabytes = double(xq_bench::heap_in_use() - before) / (1024.0 * 1024.0);
        state.ResumeTiming();
        for (xq_worksheet* ws : all)
            ws_insert_row(ws, 1, 1);
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = megabytes;
    state.SetItemsProcessed(state.iterations() * sheets);
}
BENCHMARK(BM_FarColumnSheets)->Arg(25)->Arg(50)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
