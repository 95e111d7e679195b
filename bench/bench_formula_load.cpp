// Loading a formula-heavy sheet as a doubling series: N rows of a number and three formulas
// (A*2, A+B and an IF), each formula of its own with its cached result, as LibreOffice Calc
// writes them too (bench/read_cells/formula_sheet.py writes its form for the comparison with
// orcus). The time and the heap kept per formula must stay flat as N doubles.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/heap_in_use.h"
#include "xqcells/xqcells.h"
#include "xqsheet/document/xml_document.h"

namespace {

namespace fs = std::filesystem;

// Written through the C interface, each formula with its cached result.
void write_package(const fs::path& path, int rows)
{
    const int half = rows / 2;
    const std::string test = ">" + std::to_string(half) + ",B";
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Sheet1");
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        ws_set_num(ws, r, 1, r);
        ws_set_formula(ws, r, 2, ("A" + n + "*2").c_str());
        ws_set_formula_num(ws, r, 2, 2.0 * r);
        ws_set_formula(ws, r, 3, ("A" + n + "+B" + n).c_str());
        ws_set_formula_num(ws, r, 3, 3.0 * r);
        ws_set_formula(ws, r, 4, ("IF(A" + n + test + n + ",C" + n + ")").c_str());
        ws_set_formula_num(ws, r, 4, r > half ? 2.0 * r : 3.0 * r);
    }
    doc_save(doc, path.c_str());
    doc_release(doc);
}

void BM_LoadFormulaRows(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    const fs::path path = fs::temp_directory_path() / ("xq_bench_formulas_" + std::to_string(::getpid()) + ".xlsx");
    write_package(path, rows);
    std::int64_t kept = 0;
    for (auto _ : state) {
        const std::int64_t before = xq_bench::heap_in_use();
        xq::xml_document_t document;
        document.set_file_format(xq::file_format_enum::grid_entity);
        document.load(path.c_str(), false);
        kept = xq_bench::heap_in_use() - before;
    }
    fs::remove(path);
    state.counters["bytes_per_formula"] = static_cast<double>(kept) / (3.0 * rows);
    state.SetItemsProcessed(state.iterations() * 3 * rows);
}
BENCHMARK(BM_LoadFormulaRows)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond);

} // namespace
