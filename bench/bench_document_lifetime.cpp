// A process that creates, fills and releases documents for ever: the heap it keeps must stay
// flat however many rounds it runs. Each round makes a document, adds a sheet with two cells
// and releases it; the series doubles the rounds after a first run has filled the quarantine of
// released handles, and reports the heap kept per round and in all.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "api/handle_memory.h"
#include "bench/heap_in_use.h"
#include "xqcells/xqcells.h"

namespace {

void document_round()
{
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
    ws_set_num(ws, 1, 1, 5);
    ws_set_text(ws, 2, 1, "text");
    doc_release(doc);
}

// Each round is one release call, whose handles (document, workbook, worksheet) the quarantine
// gives back with the call the window's length later: enough rounds that it gives back as much
// as it takes before the measure.
void fill_quarantine()
{
    static const bool filled = [] {
        for (std::uint64_t i = 0; i < xq::api::handle_memory::quarantine_calls + 1000; ++i)
            document_round();
        return true;
    }();
    benchmark::DoNotOptimize(filled);
}

void BM_DocumentRoundsHeapKept(benchmark::State& state)
{
    fill_quarantine();
    const auto rounds = static_cast<int>(state.range(0));
    std::int64_t kept = 0;
    for (auto _ : state) {
        const std::int64_t before = xq_bench::heap_in_use();
        for (int i = 0; i < rounds; ++i)
            document_round();
        kept = xq_bench::heap_in_use() - before;
    }
    state.counters["heap_kept_kib"] = static_cast<double>(kept) / 1024;
    state.counters["bytes_per_round"] = static_cast<double>(kept) / rounds;
    state.SetItemsProcessed(state.iterations() * rounds);
}
BENCHMARK(BM_DocumentRoundsHeapKept)->RangeMultiplier(2)->Range(5000, 40000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
