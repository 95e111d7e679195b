// A table renamed under formulas that name it alone many times each: the rename must cost in
// proportion to the text it rewrites, however often one formula names the table.
#include <benchmark/benchmark.h>

#include <string>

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

} // namespace
