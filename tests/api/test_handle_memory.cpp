// What released handles leave behind, counted by the address sanitizer's allocation hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "api/handle_memory.h"
#include "api/handle_quarantine.h"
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

// The blocks a quarantine under test gave back, in order, as indexes into `blocks`.
char blocks[100];
std::vector<int> given_back;

void record_given_back(void* block) noexcept
{
    given_back.push_back(static_cast<int>(static_cast<char*>(block) - blocks));
}

std::vector<int> indexes(int from, int to)
{
    std::vector<int> list;
    for (int i = from; i < to; ++i)
        list.push_back(i);
    return list;
}

} // namespace

// The window counts release calls, not blocks: the 20 blocks of one call (a document with its
// sheets) wait as long as the one block of another. A block freed outside any call waits with
// the latest call; past the bound the oldest blocks go back early, whichever call freed them.
TEST(HandleMemory, TheQuarantineCountsReleaseCallsNotBlocks)
{
    given_back.clear();
    {
        xq::api::handle_quarantine quarantine(3, 50, record_given_back);
        const std::uint64_t first = quarantine.begin_call();
        for (int i = 0; i < 20; ++i)
            quarantine.hold(&blocks[i], first);
        for (int i = 20; i < 23; ++i)
            quarantine.hold(&blocks[i], quarantine.begin_call());
        quarantine.hold(&blocks[23], 0);
        EXPECT_EQ(given_back, indexes(0, 0));
        // The fifth call gives back the first call's blocks, all of them and only those.
        quarantine.hold(&blocks[24], quarantine.begin_call());
        EXPECT_EQ(given_back, indexes(0, 20));
        quarantine.hold(&blocks[25], quarantine.begin_call());
        quarantine.hold(&blocks[26], quarantine.begin_call());
        EXPECT_EQ(given_back, indexes(0, 22));
        // The block freed outside a call goes with the fourth call's.
        quarantine.hold(&blocks[27], quarantine.begin_call());
        EXPECT_EQ(given_back, indexes(0, 24));

        // One call freeing 72 blocks: 50 wait, the oldest having gone back early.
        const std::uint64_t large = quarantine.begin_call();
        for (int i = 28; i < 100; ++i)
            quarantine.hold(&blocks[i], large);
        EXPECT_EQ(given_back, indexes(0, 50));
    }
    // The quarantine gives back what waits when it goes.
    EXPECT_EQ(given_back, indexes(0, 100));
}

// A service converting documents for ever: each round releases three handles (document,
// workbook and worksheet; the worksheet's table needs none and its cell style was never asked
// for), and nothing else stays.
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
    EXPECT_LE(left, 3 * per_release);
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
