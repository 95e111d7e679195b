// Defined names told apart ignoring the case of every letter: defining N names and setting N
// formulas that name them in another case, ASCII names beside names in accented Latin, Greek and
// Cyrillic letters. The time per name must stay flat as N grows, and the accented names close to
// the ASCII ones. So must the time of formulas naming N sheets, spelled as the sheets or not, and
// of formulas naming N tables in another case.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "api/include/xqcells/xqcells.h"

namespace {

// Names `stem` 0 to N-1 defined as constants, then formulas on Data naming each in the spelling
// `other_case` 0 to N-1; making the document and releasing it are left out.
void time_names(benchmark::State& state, const std::string& stem, const std::string& other_case, bool formulas)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    std::vector<std::string> typed;
    for (int i = 0; i < count; ++i) {
        names.push_back(stem + std::to_string(i));
        typed.push_back(other_case + std::to_string(i) + "*2");
    }
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = create_document();
        xq_workbook* wb = doc_get_workbook(doc);
        xq_worksheet* data = wb_add_worksheet(wb, "Data");
        if (formulas)
            for (const std::string& name : names)
                wb_set_defined_name(wb, name.c_str(), "1", nullptr);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            const int done = formulas ? ws_set_formula(data, i + 1, 1, typed[static_cast<std::size_t>(i)].c_str())
                                      : wb_set_defined_name(wb, names[static_cast<std::size_t>(i)].c_str(), "1", nullptr);
            if (!done)
                state.SkipWithError(run_msg());
        }
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DefineAsciiNames(benchmark::State& state)
{
    time_names(state, "Rate_", "RATE_", false);
}
BENCHMARK(BM_DefineAsciiNames)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_DefineAccentedNames(benchmark::State& state)
{
    time_names(state, "Été_Ώρα_Ёж_", "ÉTÉ_ΏΡΑ_ЁЖ_", false);
}
BENCHMARK(BM_DefineAccentedNames)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FormulasNamingAsciiNamesInAnotherCase(benchmark::State& state)
{
    time_names(state, "Rate_", "RATE_", true);
}
BENCHMARK(BM_FormulasNamingAsciiNamesInAnotherCase)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FormulasNamingAccentedNamesInAnotherCase(benchmark::State& state)
{
    time_names(state, "Été_Ώρα_Ёж_", "ÉTÉ_ΏΡΑ_ЁЖ_", true);
}
BENCHMARK(BM_FormulasNamingAccentedNamesInAnotherCase)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// N formulas on Data, set after `make` fills the workbook and gives Data; making the document
// and releasing it are left out.
template <class Make>
void time_formulas(benchmark::State& state, const std::vector<std::string>& typed, Make make)
{
    for (auto _ : state) {
        state.PauseTiming();
        xq_document* doc = create_document();
        xq_worksheet* data = make(doc_get_workbook(doc));
        state.ResumeTiming();
        for (std::size_t i = 0; i < typed.size(); ++i)
            if (!ws_set_formula(data, static_cast<int>(i) + 1, 1, typed[i].c_str()))
                state.SkipWithError(run_msg());
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(typed.size()));
}

// N sheets Sheet_1 ... Sheet_N after Data, then N formulas on Data naming each sheet, in its own
// spelling or in upper case: each reference finds its sheet by name.
void time_sheet_names(benchmark::State& state, bool other_case)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::string> typed;
    for (int i = 1; i <= count; ++i)
        typed.push_back("SUM(" + std::string(other_case ? "SHEET_" : "Sheet_") + std::to_string(i) + "!A1:B2)*2");
    time_formulas(state, typed, [count](xq_workbook* wb) {
        xq_worksheet* data = wb_add_worksheet(wb, "Data");
        for (int i = 1; i <= count; ++i)
            wb_add_worksheet(wb, ("Sheet_" + std::to_string(i)).c_str());
        return data;
    });
}

void BM_FormulasNamingSheets(benchmark::State& state)
{
    time_sheet_names(state, false);
}
BENCHMARK(BM_FormulasNamingSheets)->Arg(1000)->Arg(4000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FormulasNamingSheetsInAnotherCase(benchmark::State& state)
{
    time_sheet_names(state, true);
}
BENCHMARK(BM_FormulasNamingSheetsInAnotherCase)->Arg(1000)->Arg(4000)->Iterations(3)->Unit(benchmark::kMillisecond);

// N tables Region_k of one column on sheet Tables, then N formulas on Data summing each by its
// name in another case (SUM(REGION_k)).
void BM_FormulasNamingTablesInAnotherCase(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::string> typed;
    for (int i = 0; i < count; ++i)
        typed.push_back("SUM(REGION_" + std::to_string(i) + ")");
    time_formulas(state, typed, [count](xq_workbook* wb) {
        xq_worksheet* tables = wb_add_worksheet(wb, "Tables");
        xq_worksheet* data = wb_add_worksheet(wb, "Data");
        for (int i = 0; i < count; ++i) {
            const int row = i / 50 * 3 + 1;
            const int col = i % 50 + 1;
            ws_set_text(tables, row, col, "Amount");
            ws_add_tabledef(tables, ("Region_" + std::to_string(i)).c_str(), row, col, row + 1, col);
        }
        return data;
    });
}
BENCHMARK(BM_FormulasNamingTablesInAnotherCase)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
