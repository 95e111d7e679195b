#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mta/table/style/style_settings.h"
#include "mta/table/table/table.h"

namespace {

constexpr int32_t bench_rows = 100'000;
constexpr int32_t bench_cols = 10;
constexpr int distinct_texts = 1000;

xq::mta::style_settings_t bold()
{
    xq::mta::font_t font;
    font.b = true;
    xq::mta::style_settings_t s;
    s.set_font(font);
    return s;
}

// A sheet with the given number of merges and table definitions, all right of the filled cells,
// and a few styled lines among them.
std::unique_ptr<xq::mta::Table> prepared_table(int merges, int tables)
{
    auto table = std::make_unique<xq::mta::Table>(xq::Rect<int64_t>{}, 1048576, 16384);
    for (int i = 0; i < merges; ++i)
        table->get_merge_cell_manager().add__(xq::range_t(2 * i + 1, 200, 2 * i + 2, 201));
    for (int i = 0; i < tables; ++i)
        table->get_tabledef_manager().add_tabledef(xq::mta::tabledef_type_enum::worksheet,
                                                   "Table" + std::to_string(i),
                                                   xq::range_t(10 * i + 1, 300, 10 * i + 5, 303));
    table->set_col_style(4, bold());
    for (int32_t row : {10, 5000, 77777})
        table->set_row_style(row, bold());
    return table;
}

// Sets 1,000,000 cells through the table, row by row: odd columns numbers, even columns texts
// drawn from 1,000 distinct ones. Every store checks the coordinate, the table headers and the
// merges, and gives the cells of the styled lines their style.
void BM_TableSetCells(benchmark::State& state)
{
    const int merges = static_cast<int>(state.range(0));
    const int tables = static_cast<int>(state.range(1));
    std::vector<std::string> texts;
    for (int i = 0; i < distinct_texts; ++i)
        texts.push_back("distinct cell text " + std::to_string(i));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<xq::mta::Table> table = prepared_table(merges, tables);
        state.ResumeTiming();
        for (int32_t r = 1; r <= bench_rows; ++r) {
            for (int32_t c = 1; c <= bench_cols; ++c) {
                if (c % 2 == 1) {
                    const double value = r + c * 0.25;
                    table->set_value(r, c, value, false);
                } else {
                    table->set_string(r, c, texts[static_cast<std::size_t>((r * bench_cols + c) % distinct_texts)],
                                      false);
                }
            }
        }
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_cell"] = benchmark::Counter(double(bench_rows) * bench_cols,
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_TableSetCells)
    ->ArgNames({"merges", "tables"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 100})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
