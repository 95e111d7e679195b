// A table renamed under formulas that name it alone many times each: the rename must cost in
// proportion to the text it rewrites, however often one formula names the table. Tables among
// thousands of others, each named by a formula, looked up, renamed and deleted by name: each
// must cost what the formulas' texts cost, not grow with the tables.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "xqcells/xqcells.h"

namespace {

// Sheet Data holds table Sales over A1:B4; sheet Formulas holds the formulas in column A, each
// summing the table by its name alone `uses` times, inside a LET that declares a parameter when
// `in_let`. Null when a formula is refused.
xq_document* workbook_naming_table(int formulas, int uses, bool in_let)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    xq_worksheet* holder = wb_add_worksheet(wb, "Formulas");
    ws_set_text(data, 1, 1, "Item");
    ws_set_text(data, 1, 2, "Amount");
    for (int row = 2; row <= 4; ++row)
        ws_set_num(data, row, 2, row);
    ws_add_tabledef(data, "Sales", 1, 1, 4, 2);
    std::string sums = "SUM(Sales)";
    for (int k = 1; k < uses; ++k)
        sums += "+SUM(Sales)";
    const std::string formula = in_let ? "LET(x,1,x+" + sums + ")" : sums;
    for (int row = 1; row <= formulas; ++row)
        if (!ws_set_formula(holder, row, 1, formula.c_str())) {
            doc_release(doc);
            return nullptr;
        }
    return doc;
}

// Arguments: the formulas, the uses of the table's name in each, and 1 to write them inside a
// LET. Each iteration renames the table, Sales to Goods and back.
void BM_TableRenameUnderFormulas(benchmark::State& state)
{
    const auto formulas = static_cast<int>(state.range(0));
    const auto uses = static_cast<int>(state.range(1));
    xq_document* doc = workbook_naming_table(formulas, uses, state.range(2) != 0);
    if (!doc) {
        state.SkipWithError(run_msg());
        return;
    }
    xq_tabledef* table = ws_get_tabledef(wb_get_sheet(doc_get_workbook(doc), 0), 0);
    bool sales = true;
    for (auto _ : state) {
        td_set_display_name(table, sales ? "Goods" : "Sales");
        sales = !sales;
    }
    state.SetItemsProcessed(state.iterations() * formulas * uses);
    doc_release(doc);
}
BENCHMARK(BM_TableRenameUnderFormulas)
    ->ArgNames({"formulas", "uses", "let"})
    ->ArgsProduct({{200}, {100, 200, 400}, {0, 1}})
    ->Args({2000, 400, 1})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Sheet Tables holds state.range(0) tables Region_k of a header and two numbers, fifty to a band
// of four rows; sheet Data one formula per table summing its column by the table's name. Null,
// the benchmark skipped, when a formula is refused.
xq_document* workbook_of_tables(benchmark::State& state)
{
    const auto tables = static_cast<int>(state.range(0));
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* holder = wb_add_worksheet(wb, "Tables");
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    for (int k = 0; k < tables; ++k) {
        const int row = k / 50 * 4 + 1;
        const int col = k % 50 * 2 + 1;
        ws_set_text(holder, row, col, "Amount");
        ws_set_num(holder, row + 1, col, k);
        ws_set_num(holder, row + 2, col, k);
        const std::string name = "Region_" + std::to_string(k);
        ws_add_tabledef(holder, name.c_str(), row, col, row + 2, col);
        if (!ws_set_formula(data, k + 1, 1, ("SUM(" + name + "[Amount])").c_str())) {
            state.SkipWithError(run_msg());
            doc_release(doc);
            return nullptr;
        }
    }
    return doc;
}

// The tables by name in another case of their letters (REGION_k), every one in each iteration.
void BM_TableLookupsAmongTables(benchmark::State& state)
{
    const auto tables = static_cast<int>(state.range(0));
    xq_document* doc = workbook_of_tables(state);
    if (!doc)
        return;
    xq_worksheet* holder = wb_get_sheet(doc_get_workbook(doc), 0);
    std::vector<std::string> asked;
    for (int k = 0; k < tables; ++k)
        asked.push_back("REGION_" + std::to_string(k));
    for (auto _ : state)
        for (const std::string& name : asked)
            benchmark::DoNotOptimize(ws_get_tabledef_by_name(holder, name.c_str()));
    state.SetItemsProcessed(state.iterations() * tables);
    doc_release(doc);
}
BENCHMARK(BM_TableLookupsAmongTables)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// One hundred of the tables renamed (Region_k to Area_k and back), each rename rewriting the
// formula that names it among all the others.
void BM_TableRenamesAmongTables(benchmark::State& state)
{
    xq_document* doc = workbook_of_tables(state);
    if (!doc)
        return;
    xq_worksheet* holder = wb_get_sheet(doc_get_workbook(doc), 0);
    bool region = true;
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k)
            td_set_display_name(ws_get_tabledef(holder, k), ((region ? "Area_" : "Region_") + std::to_string(k)).c_str());
        region = !region;
    }
    state.SetItemsProcessed(state.iterations() * 100);
    doc_release(doc);
}
BENCHMARK(BM_TableRenamesAmongTables)->Arg(1000)->Arg(4000)->Iterations(2)->Unit(benchmark::kMillisecond);

// One hundred of the tables deleted by name, each deletion turning the formula naming it into
// #REF!; making the workbook is left out.
void BM_TableDeletionsAmongTables(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = workbook_of_tables(state);
        if (!doc)
            return;
        xq_worksheet* holder = wb_get_sheet(doc_get_workbook(doc), 0);
        state.ResumeTiming();
        for (int k = 0; k < 100; ++k)
            ws_delete_tabledef(holder, ("Region_" + std::to_string(k)).c_str());
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TableDeletionsAmongTables)->Arg(1000)->Arg(4000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
