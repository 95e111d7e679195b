// Costs of edits and saves through the C interface that must grow with the work, each as a
// doubling series: the time per item must stay flat as the count doubles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "api/include/xqcells/xqcells.h"
#include "bench/shuffled_rows.h"

namespace {

namespace fs = std::filesystem;

const int last_col = 16384;

// A document of one sheet, released at the end of the scope.
struct sheet_document {
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
    ~sheet_document() { doc_release(doc); }
};

// N merges of A:B on one row each through ws_merge, the rows shuffled.
void BM_MergeShuffled(benchmark::State& state)
{
    const auto rows = xq_bench::shuffled_rows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sheet_document sheet;
        for (const int row : rows)
            ws_merge(sheet.ws, row, 1, row, 2);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MergeShuffled)->RangeMultiplier(2)->Range(6250, 25000)->Unit(benchmark::kMillisecond);

// Saving N rows of a cell in column A and one in column XFD.
void BM_SaveFarColumnRows(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    sheet_document sheet;
    for (int row = 1; row <= count; ++row) {
        ws_set_num(sheet.ws, row, 1, row);
        ws_set_num(sheet.ws, row, last_col, row);
    }
    const fs::path path = fs::temp_directory_path() / ("xq_bench_far_" + std::to_string(::getpid()) + ".xlsx");
    for (auto _ : state)
        doc_save(sheet.doc, path.c_str());
    fs::remove(path);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SaveFarColumnRows)->RangeMultiplier(2)->Range(25000, 200000)->Unit(benchmark::kMillisecond);

// N merges of the first W cells of rows 2..N+1 (two or 100 columns) of a sheet holding a value
// at XFD1.
void BM_MergeWithFarCell(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const auto width = static_cast<int>(state.range(1));
    for (auto _ : state) {
        sheet_document sheet;
        ws_set_num(sheet.ws, 1, last_col, 1);
        for (int row = 2; row <= count + 1; ++row)
            ws_merge(sheet.ws, row, 1, row, width);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MergeWithFarCell)
    ->ArgsProduct({{1000, 2000, 4000, 8000}, {2, 100}})
    ->Unit(benchmark::kMillisecond);

// A bold font and nothing else, released at the end of the scope.
struct bold_style {
    xq_style* style;
    explicit bold_style(xq_workbook* wb) : style(wb_make_normal_style(wb))
    {
        style_unapply_numfmt(style);
        style_unapply_fill(style);
        style_unapply_border(style);
        style_unapply_alignment(style);
        style_unapply_protection(style);
        style_set_bold(style, 1);
    }
    ~bold_style() { style_release(style); }
};

// N row styles, one row each, on a sheet holding a value at A1 and one at XFD1048576: only the
// two columns holding cells take the row's style.
void BM_RowStylesWithFarCell(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        sheet_document sheet;
        const bold_style bold(doc_get_workbook(sheet.doc));
        ws_set_num(sheet.ws, 1, 1, 1);
        ws_set_num(sheet.ws, 1048576, last_col, 1);
        for (int row = 1; row <= count; ++row)
            ws_set_row_style(sheet.ws, row, row, bold.style);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RowStylesWithFarCell)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

// One row style over rows 1..N, on a sheet holding a value at A1 and one at E1.
void BM_RowStyleOverRows(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    sheet_document sheet;
    const bold_style bold(doc_get_workbook(sheet.doc));
    ws_set_num(sheet.ws, 1, 1, 1);
    ws_set_num(sheet.ws, 1, 5, 1);
    for (auto _ : state)
        ws_set_row_style(sheet.ws, 1, rows, bold.style);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_RowStyleOverRows)->RangeMultiplier(2)->Range(125000, 1000000)->Unit(benchmark::kMillisecond);

// A range style over the first C columns of rows 1..R, neither whole rows nor whole columns, on a
// sheet holding a value in every tenth of those rows of column A: R doubles, then C.
void BM_RangeStyle(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    const auto cols = static_cast<int>(state.range(1));
    sheet_document sheet;
    const bold_style bold(doc_get_workbook(sheet.doc));
    for (int row = 1; row <= rows; row += 10)
        ws_set_num(sheet.ws, row, 1, row);
    for (auto _ : state)
        ws_set_range_style(sheet.ws, 1, 1, rows, cols, bold.style);
    state.SetItemsProcessed(state.iterations() * cols);
}
BENCHMARK(BM_RangeStyle)
    ->ArgsProduct({{125000, 250000, 500000}, {100}})
    ->ArgsProduct({{1000000}, {25, 50, 100, 200}})
    ->Unit(benchmark::kMillisecond);

// A merge and a link over A1:CV{N}, on a sheet holding a value in every tenth row of column A
// under a range style over the same cells: the values go, the styles are restored run by run.
void BM_MergeAndLinkTall(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        sheet_document sheet;
        const bold_style bold(doc_get_workbook(sheet.doc));
        ws_set_col_style(sheet.ws, 1, 1, bold.style);
        for (int row = 1; row <= rows; row += 10)
            ws_set_num(sheet.ws, row, 1, row);
        ws_set_range_style(sheet.ws, 1, 1, rows, 100, bold.style);
        ws_merge(sheet.ws, 1, 1, rows, 100);
        ws_add_hyperlink(sheet.ws, "#Data!A1", 1, 1, rows, 100);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_MergeAndLinkTall)->RangeMultiplier(2)->Range(125000, 1000000)->Unit(benchmark::kMillisecond);

// N column styles, then N row styles, one line each: the N² crossing cells each take a style.
void BM_RowStylesOverColumnStyles(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        sheet_document sheet;
        const bold_style bold(doc_get_workbook(sheet.doc));
        for (int col = 1; col <= count; ++col)
            ws_set_col_style(sheet.ws, col, col, bold.style);
        for (int row = 1; row <= count; ++row)
            ws_set_row_style(sheet.ws, row, row, bold.style);
    }
    state.SetItemsProcessed(state.iterations() * count * count);
}
BENCHMARK(BM_RowStylesOverColumnStyles)->RangeMultiplier(2)->Range(250, 2000)->Unit(benchmark::kMillisecond);

} // namespace
