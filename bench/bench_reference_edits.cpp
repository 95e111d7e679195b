#include <benchmark/benchmark.h>

#include <string>

#include "xqcells/xqcells.h"

namespace {

constexpr int formula_rows = 100'000;

// A workbook whose sheet Data holds 100,000 formulas, each reading a cell beside it and one of
// sheet Other, as a column of totals does.
xq_document* workbook_with_formulas()
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    wb_add_worksheet(wb, "Other");
    wb_add_worksheet(wb, "Untouched");
    for (int row = 1; row <= formula_rows; ++row) {
        const std::string r = std::to_string(row);
        ws_set_formula(data, row, 2, ("A" + r + "*2+Other!B" + r).c_str());
    }
    return doc;
}

// One row inserted at the top of the sheet given by index: 0 (Data: every formula is
// rewritten), 1 (Other: every formula names it) or 2 (a sheet nothing refers to); 3 inserts it
// in Data above the last formula, so that one formula moves and one is rewritten.
void BM_InsertRowUnder100kFormulas(benchmark::State& state)
{
    const int edited = state.range(0) == 3 ? 0 : static_cast<int>(state.range(0));
    const int row = state.range(0) == 3 ? formula_rows : 1;
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = workbook_with_formulas();
        xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(doc), edited);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ws_insert_row(sheet, row, 1));
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
}

// N sheets Sheet_1 ... Sheet_N after Data; Data holds a formula naming each sheet, and each sheet
// one naming the next, so that every sheet's formulas are read again.
xq_document* workbook_of_sheets(int count)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    for (int i = 1; i <= count; ++i)
        wb_add_worksheet(wb, ("Sheet_" + std::to_string(i)).c_str());
    for (int i = 1; i <= count; ++i) {
        const std::string name = "Sheet_" + std::to_string(i);
        ws_set_formula(data, i, 1, ("SUM(" + name + "!A1:B2)*2").c_str());
        const std::string next = "Sheet_" + std::to_string(i % count + 1);
        ws_set_formula(wb_get_sheet(wb, i), 1, 3, (next + "!A1+" + name + "!A:A").c_str());
    }
    return doc;
}

// The sheet in the middle of N renamed (0) or deleted (1): every reference to it rewritten.
void BM_SheetEditAmongSheets(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = workbook_of_sheets(count);
        xq_workbook* wb = doc_get_workbook(doc);
        state.ResumeTiming();
        if (state.range(1) == 0)
            wb_rename_sheet(wb, count / 2, "Renamed");
        else
            wb_delete_sheet(wb, count / 2);
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SheetEditAmongSheets)
    ->ArgsProduct({{1000, 4000}, {0, 1}})
    ->ArgNames({"sheets", "deleted"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRowUnder100kFormulas)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(3)->Unit(benchmark::kMillisecond);
