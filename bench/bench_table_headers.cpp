// Naming a new table's columns after its header cells, as a doubling series: the time per
// column must stay flat as the count doubles, however the headers repeat.
#include <benchmark/benchmark.h>

#include "api/include/xqcells/xqcells.h"

namespace {

// Times ws_add_tabledef over N columns of row 1, each header cell holding `header` (none when
// null); making the document and releasing it are left out.
void time_table(benchmark::State& state, const char* header)
{
    const auto columns = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        for (int col = 1; header && col <= columns; ++col)
            ws_set_text(ws, 1, col, header);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ws_add_tabledef(ws, "Sales", 1, 1, 2, columns));
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * columns);
}

// Every header "Amount", which names the columns Amount, Amount2, Amount3 and so on.
void BM_TableOverRepeatedHeaders(benchmark::State& state)
{
    time_table(state, "Amount");
}
BENCHMARK(BM_TableOverRepeatedHeaders)->RangeMultiplier(2)->Range(512, 4096)->Unit(benchmark::kMillisecond);

// An empty header row, which names the columns Column1 to ColumnN.
void BM_TableOverEmptyHeaders(benchmark::State& state)
{
    time_table(state, nullptr);
}
BENCHMARK(BM_TableOverEmptyHeaders)->RangeMultiplier(2)->Range(2048, 16384)->Unit(benchmark::kMillisecond);

} // namespace
