/*
 * Measures the project's streaming XML parser against expat on one generated sheet, made once for
 * the process. Both parsers get the same bytes in 8 KB chunks, and each reports bytes processed
 * and MB/s per iteration, so their rows compare directly.
 */
#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/sheet_xml.h"
#include "common/include/xml/sxml_parser.h"

namespace {

// Built on the first call and kept, so making the XML stays outside every timed loop.
const std::string& sheet()
{
    static const std::string xml = xq_bench::make_sheet_xml();
    return xml;
}

// Shared by both benchmarks so that their feeding matches.
constexpr std::size_t chunk_size = 8192;

// Our parser as the package loader drives it: 8 KB reads behind the carried tail, and a reader
// that releases every finished element.
void BM_xml_sxml_parser(benchmark::State& state)
{
    const std::string& xml = sheet();
    using namespace xq::xml::sxml;
    // One parser for the run; init resets it at the start of each iteration.
    sxml_parser parser(0x301);
    std::size_t nodes = 0;
    // nodes counts finished elements across all iterations; DoNotOptimize keeps that count live.
    SXML_NODE_HANDLER handler = [&nodes](const xml_node_t*) {
        ++nodes;
        return erase;
    };
    for (auto _ : state) {
        parser.init();
        xml_node_t* current = nullptr;
        std::size_t pos = 0;
        parser.parse_stream(
            "sheet1.xml",
            [&](char* buffer, std::size_t room) {
                const std::size_t n = std::min(room, xml.size() - pos);
                std::memcpy(buffer, xml.data() + pos, n);
                pos += n;
                return n;
            },
            current, handler, chunk_size);
    }
    benchmark::DoNotOptimize(nodes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(xml.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void start_element(void*, const XML_Char*, const XML_Char**) {}
void end_element(void*, const XML_Char*) {}
void character_data(void*, const XML_Char*, int) {}

// expat with empty handlers on the same bytes, fed in the same 8 KB chunks.
void BM_xml_expat(benchmark::State& state)
{
    const std::string& xml = sheet();
    for (auto _ : state) {
        // A new parser for each iteration, freed after it; the null encoding leaves the document
        // to declare its own.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, start_element, end_element);
        XML_SetCharacterDataHandler(parser, character_data);
        for (std::size_t pos = 0; pos < xml.size(); pos += chunk_size) {
            const std::size_t n = std::min(chunk_size, xml.size() - pos);
            // isFinal is true only on the last chunk, so expat checks that the document is
            // complete.
            if (XML_Parse(parser, xml.data() + pos, static_cast<int>(n), pos + n == xml.size()) != XML_STATUS_OK) {
                state.SkipWithError("expat failed");
                break;
            }
        }
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(xml.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// At least two seconds of runs for each benchmark.
BENCHMARK(BM_xml_sxml_parser)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_xml_expat)->Unit(benchmark::kMillisecond)->MinTime(2.0);
