// Row and column edits in a workbook of many small tables and many formulas on another sheet:
// the time of an edit must grow with the formulas and not with the tables.
#include <benchmark/benchmark.h>

#include <string>

#include "xqcells/xqcells.h"

namespace {

constexpr int tables_per_band = 50;

// Sheet Tables holds the given number of tables of two columns and two rows of data, fifty to a
// band of four rows (rows 1 to 80 for 1,000 tables); sheet Data holds the formulas, by turns one
// reading its own row, one reading sheet Tables and one summing a table by its name alone. Null
// when a formula is refused.
xq_document* workbook_with_tables(int tables, int formulas)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* holder = wb_add_worksheet(wb, "Tables");
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    for (int k = 0; k < tables; ++k) {
        const int row = k / tables_per_band * 4 + 1;
        const int col = k % tables_per_band * 3 + 1;
        ws_set_text(holder, row, col, "Item");
        ws_set_text(holder, row, col + 1, "Amount");
        ws_set_num(holder, row + 1, col + 1, k);
        ws_add_tabledef(holder, ("Region_" + std::to_string(k + 1)).c_str(), row, col, row + 2, col + 1);
    }
    for (int row = 1; row <= formulas; ++row) {
        const std::string r = std::to_string(row);
        std::string formula;
        switch (row % 3) {
        case 0: formula = "A" + r + "*2+B" + r; break;
        case 1: formula = "A" + r + "+Tables!C" + r; break;
        default: formula = "SUM(Region_" + std::to_string(row % tables + 1) + ")*B" + r; break;
        }
        if (!ws_set_formula(data, row, 3, formula.c_str())) {
            doc_release(doc);
            return nullptr;
        }
    }
    return doc;
}

// Arguments: the tables, the formulas, and the edit of sheet Tables where no table lies: 0
// inserts a row at row 100 (the references to the sheet below it move), 1 deletes column 200.
void BM_EditBesideTables(benchmark::State& state)
{
    const auto tables = static_cast<int>(state.range(0));
    const auto formulas = static_cast<int>(state.range(1));
    const bool insert_row = state.range(2) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = workbook_with_tables(tables, formulas);
        if (!doc) {
            state.SkipWithError(run_msg());
            break;
        }
        xq_worksheet* holder = wb_get_sheet(doc_get_workbook(doc), 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(insert_row ? ws_insert_row(holder, 100, 1) : ws_delete_col(holder, 200, 200));
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * formulas);
}
BENCHMARK(BM_EditBesideTables)
    ->ArgNames({"tables", "formulas", "edit"})
    ->ArgsProduct({{1, 100, 1000}, {200'000}, {0, 1}})
    ->Args({1, 400'000, 0})
    ->Args({1, 400'000, 1})
    ->Args({1000, 400'000, 0})
    ->Args({1000, 400'000, 1})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
