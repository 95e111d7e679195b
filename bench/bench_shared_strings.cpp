/*
 * Times shared_strings_t against a plain std::unordered_map over the same 1,000 texts. It measures
 * adds that first append and then find, reads by index, and a map find as a baseline. Each
 * benchmark runs exactly 1,000,000 iterations, cycling its position through the texts from 0 to
 * 999 and back to 0.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "mta/table/cell/shared_strings.h"

using xq::mta::shared_strings_t;
using xq::mta::xml_space_enum;

namespace {

constexpr int distinct_texts = 1000;
constexpr int operations = 1'000'000;

std::vector<std::string> make_texts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < distinct_texts; ++i)
        texts.push_back("cell text number " + std::to_string(i));
    return texts;
}

// One add per iteration over 1,000 distinct texts: the first round appends, the rest find.
void BM_SharedStringsAdd(benchmark::State& state)
{
    const std::vector<std::string> texts = make_texts();
    shared_strings_t pool;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pool.add(xml_space_enum::default_, texts[i]));
        // Wrapping at distinct_texts gives 1,000 rounds of 1,000 adds, so only the first round
        // meets texts the pool lacks.
        i = i + 1 == distinct_texts ? 0 : i + 1;
    }
}
BENCHMARK(BM_SharedStringsAdd)->Iterations(operations);

void BM_SharedStringsGetString(benchmark::State& state)
{
    const std::vector<std::string> texts = make_texts();
    shared_strings_t pool;
    // The pool is filled before timing, so only get_string calls are measured.
    for (const std::string& text : texts)
        pool.add(xml_space_enum::default_, text);
    int32_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pool.get_string(index));
        index = index + 1 == distinct_texts ? 0 : index + 1;
    }
}
BENCHMARK(BM_SharedStringsGetString)->Iterations(operations);

// Baseline: a plain hash-map lookup of the same texts, for comparison with the reads above.
void BM_SharedStringsHashMapBaseline(benchmark::State& state)
{
    const std::vector<std::string> texts = make_texts();
    std::unordered_map<std::string, int32_t> map;
    for (int i = 0; i < distinct_texts; ++i)
        map.emplace(texts[i], i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(texts[i]));
        i = i + 1 == distinct_texts ? 0 : i + 1;
    }
}
BENCHMARK(BM_SharedStringsHashMapBaseline)->Iterations(operations);

} // namespace
