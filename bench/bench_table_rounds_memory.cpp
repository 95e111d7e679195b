// A long-lived document that makes and drops tables: each round adds 5,000 tables to one sheet
// and deletes them all by name. The heap it keeps must stay flat however many rounds it runs.
// Each deletion releases the table's handle, whose shell the quarantine of released handles holds
// back for the next 131,072 calls that release handles: rounds on a first document fill that
// window once, and the rounds measured after it, past one round that sizes the sheet's indexes,
// must keep nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/handle_memory.h"
#include "bench/heap_in_use.h"
#include "xqcells/xqcells.h"

namespace {

constexpr int tables_per_round = 5000;
constexpr int tables_per_band = 100;
// Enough rounds that the quarantine holds table handles only: one deletion, one release call.
constexpr std::uint64_t filling_rounds = xq::api::handle_memory::quarantine_calls / tables_per_round + 1;

// Tables of two columns, a header row and one data row, a hundred to a band of three rows.
bool table_round(xq_worksheet* ws, const std::vector<std::string>& names)
{
    for (int k = 0; k < tables_per_round; ++k) {
        const int row = k / tables_per_band * 3 + 1;
        const int col = k % tables_per_band * 3 + 1;
        if (!ws_add_tabledef(ws, names[static_cast<std::size_t>(k)].c_str(), row, col, row + 1, col + 1))
            return false;
    }
    for (const std::string& name : names)
        if (!ws_delete_tabledef(ws, name.c_str()))
            return false;
    return true;
}

std::vector<std::string> table_names()
{
    std::vector<std::string> names;
    for (int k = 1; k <= tables_per_round; ++k)
        names.push_back("Sales_" + std::to_string(k));
    return names;
}

void fill_quarantine()
{
    static const bool filled = [] {
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        bool done = true;
        for (std::uint64_t i = 0; done && i < filling_rounds; ++i)
            done = table_round(ws, table_names());
        doc_release(doc);
        return done;
    }();
    benchmark::DoNotOptimize(filled);
}

// Only the measured rounds are timed.
void BM_TableRoundsHeapKept(benchmark::State& state)
{
    fill_quarantine();
    const auto rounds = static_cast<int>(state.range(0));
    const std::vector<std::string> names = table_names();
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        bool done = table_round(ws, names);
        const std::int64_t before = xq_bench::heap_in_use();
        state.ResumeTiming();
        for (int i = 0; done && i < rounds; ++i)
            done = table_round(ws, names);
        state.PauseTiming();
        const std::int64_t kept = xq_bench::heap_in_use() - before;
        if (!done)
            state.SkipWithError(run_msg());
        doc_release(doc);
        state.counters["heap_kept_kib"] = static_cast<double>(kept) / 1024;
        state.counters["bytes_per_round"] = static_cast<double>(kept) / rounds;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rounds * tables_per_round);
}
BENCHMARK(BM_TableRoundsHeapKept)->Arg(10)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
