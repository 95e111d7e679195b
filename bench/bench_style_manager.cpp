/*
 * Times style_manager_t::apply_style on settings drawn from 20 distinct style_settings_t. The
 * first benchmark uses a fresh manager per iteration over a fixed list of 1,000,000 picks. The
 * second uses one manager pre-filled with 60,000 settings that differ only in alignment indent,
 * timing one apply per iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "mta/table/style/style_manager.h"

using xq::mta::style_manager_t;
using xq::mta::style_settings_t;

namespace {

constexpr int distinct_settings = 20;
constexpr int settings_count = 1'000'000;

// Twenty distinct settings: ten fonts, each with and without a fill and an alignment.
std::vector<style_settings_t> make_distinct()
{
    std::vector<style_settings_t> distinct;
    for (int i = 0; i < distinct_settings; ++i) {
        style_settings_t s;
        xq::mta::font_t font;
        font.name = "Calibri";
        // sz runs from 8 to 17 and bold follows even i. Settings i and i + 10 share a font, so the
        // fill and alignment added from i = 10 keep them distinct.
        font.sz = 8 + i % 10;
        font.b = i % 2 == 0;
        s.set_font(font);
        if (i >= 10) {
            xq::mta::fill_t fill;
            fill.patternType = xq::mta::pattern_type_enum::solid;
            fill.fgColor.set_rgb(0xFF000000u + static_cast<uint32_t>(i));
            s.set_fill(fill);
            xq::mta::alignment_t alignment;
            alignment.wrapText = true;
            s.set_alignment(alignment);
        }
        distinct.push_back(s);
    }
    return distinct;
}

// One style per cell, as users set them: 1,000,000 settings drawn from 20 distinct ones.
void BM_StyleManagerApplyStyle(benchmark::State& state)
{
    const std::vector<style_settings_t> distinct = make_distinct();
    std::vector<const style_settings_t*> cells(settings_count);
    for (int i = 0; i < settings_count; ++i)
        cells[i] = &distinct[static_cast<size_t>(i) * 7919 % distinct_settings];
    for (auto _ : state) {
        // The manager is built inside the loop, so every iteration starts empty and its
        // construction and destruction are timed too.
        style_manager_t manager;
        for (const style_settings_t* settings : cells)
            benchmark::DoNotOptimize(manager.apply_style(*settings));
    }
    state.SetItemsProcessed(state.iterations() * settings_count);
}
BENCHMARK(BM_StyleManagerApplyStyle)->Unit(benchmark::kMillisecond);

// The same, on a manager already holding 60,000 distinct formats: the cost must not grow.
void BM_StyleManagerApplyStyleManyFormats(benchmark::State& state)
{
    const std::vector<style_settings_t> distinct = make_distinct();
    style_manager_t manager;
    // Indents 1 to 60,000 make every one of these settings distinct from each other and from the
    // 20 timed ones.
    for (int i = 1; i <= 60'000; ++i) {
        style_settings_t s;
        xq::mta::alignment_t alignment;
        alignment.indent = i;
        s.set_alignment(alignment);
        manager.apply_style(s);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.apply_style(distinct[static_cast<size_t>(i) * 7919 % distinct_settings]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StyleManagerApplyStyleManyFormats);

} // namespace
