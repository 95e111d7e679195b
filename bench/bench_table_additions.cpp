// Tables added one by one to a sheet: the time per table must stay flat as their number grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "xqcells/xqcells.h"

namespace {

constexpr int tables_per_band = 100;

// Adds the given number of tables of two columns, a header row and one data row, a hundred to a
// band of three rows, named Sales_1 to Sales_N; making the document and releasing it are left
// out of the time.
void BM_AddTablesOneByOne(benchmark::State& state)
{
    const auto tables = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int k = 1; k <= tables; ++k)
        names.push_back("Sales_" + std::to_string(k));
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        state.ResumeTiming();
        for (int k = 0; k < tables; ++k) {
            const int row = k / tables_per_band * 3 + 1;
            const int col = k % tables_per_band * 3 + 1;
            if (!ws_add_tabledef(ws, names[static_cast<std::size_t>(k)].c_str(), row, col, row + 1, col + 1)) {
                state.SkipWithError(run_msg());
                break;
            }
        }
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tables);
}
BENCHMARK(BM_AddTablesOneByOne)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
