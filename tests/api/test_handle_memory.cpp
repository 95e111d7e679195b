// What released handles leave behind, counted by the address sanitizer's allocation hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "api/handle_memory.h"
#include "api_support.h"
#include "support/allocation_count.h"

namespace {

using allocation_count::counts_allocations;

// The live bytes that `rounds` more runs of `round` leave, after a first few runs have filled
// the process's tables and caches.
std::int64_t bytes_left_per_round(int rounds, const std::function<void()>& round)
{
    for (int i = 0; i < 50; ++i)
        round();
    const allocation_count::growth growth;
    for (int i = 0; i < rounds; ++i)
        round();
    return growth.live() / rounds;
}

// Each released handle keeps only its shell and its place in the quarantine.
constexpr std::int64_t per_release = xq::api::handle_memory::shell_bytes + 16;

} // namespace

// A service converting documents for ever: each round releases five handles (document,
// workbook, worksheet, its table and the table's scratch style), and nothing else stays.
TEST(HandleMemory, DocumentsOpenedAndReleasedForEverKeepFlatMemory)
{
    if (!counts_allocations())
        GTEST_SKIP() << "allocations are counted under the address sanitizer only";
    const std::int64_t left = bytes_left_per_round(2000, [] {
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        ws_set_num(ws, 1, 1, 5);
        ws_set_text(ws, 2, 1, "text");
        doc_release(doc);
    });
    EXPECT_LE(left, 5 * per_release);
}

TEST(HandleMemory, ReleasedHandlesKeepOnlyTheirShells)
{
    if (!counts_allocations())
        GTEST_SKIP() << "allocations are counted under the address sanitizer only";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Data");
    xq_richtext* text = wb_make_richtext(wb);
    rt_append(text, "rich", nullptr);
    ws_set_richtext(ws, 1, 1, text);
    EXPECT_LE(bytes_left_per_round(5000, [wb] { style_release(wb_make_normal_style(wb)); }), per_release);
    EXPECT_LE(bytes_left_per_round(5000, [wb] { rt_release(wb_make_richtext(wb)); }), per_release);
    // Each call releases the rich text the one before handed out.
    EXPECT_LE(bytes_left_per_round(5000, [ws] { ws_get_richtext(ws, 1, 1); }), per_release);
    doc_release(doc);
}
