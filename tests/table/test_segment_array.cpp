/*
 * Checks a run-length array over integer keys, held as {start, value} runs, against hand-written
 * run lists and against a plain per-key vector under random edits. runs() flattens the array into
 * pairs. make() builds one over 1..max filled with 0 and applies writes in order, so most cases
 * are a list of writes plus the runs they should leave. set_value is expected to clip to the span,
 * accept reversed bounds and merge equal neighbours. remove shifts later keys left and fills the
 * tail with 0. search gives a run index or -1.
 */
#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "mta/table/utils/segment_array.h"

namespace {

using array_t = xq::segment_array<int, int>;
using runs_t = std::vector<std::pair<int, int>>; // {start, value}
using writes_t = std::vector<std::tuple<int, int, int>>;

// Walks the array in iteration order, so the list starts with the run at key 1 and can be compared
// whole.
runs_t runs(const array_t& a)
{
    runs_t out;
    for (const auto& e : a)
        out.emplace_back(e.start, e.value);
    return out;
}

array_t make(int max, const writes_t& writes)
{
    array_t a(1, max, 0);
    for (auto [first, last, value] : writes)
        a.set_value(first, last, value);
    return a;
}

TEST(SegmentArray, SetValueSequence)
{
    array_t a(1, 100, 0);
    EXPECT_EQ(runs(a), (runs_t{{1, 0}}));
    // The return value matches the index of the run that holds the write's first key afterwards: 1
    // for the run starting at 10.
    EXPECT_EQ(a.set_value(10, 20, 5), 1u);
    EXPECT_EQ(runs(a), (runs_t{{1, 0}, {10, 5}, {21, 0}}));
    EXPECT_EQ(a.set_value(21, 30, 5), 1u); // joins the run before it
    EXPECT_EQ(runs(a), (runs_t{{1, 0}, {10, 5}, {31, 0}}));
    // A 0 written inside the run 10..30 splits it into 10..14, 15..25 and 26..30; 15 now starts
    // run 2, the returned index.
    EXPECT_EQ(a.set_value(15, 25, 0), 2u);
    EXPECT_EQ(runs(a), (runs_t{{1, 0}, {10, 5}, {15, 0}, {26, 5}, {31, 0}}));
}

TEST(SegmentArray, SetValueEdges)
{
    struct case_t {
        writes_t writes;
        runs_t expected;
    };
    // Reversed bounds act as ordered ones, and keys below 1 or above 100 are clipped. A write
    // wholly past 100 does nothing, and a run reaching 100 needs no closing run. Writes touching
    // an equal run merge with it: the single key 11 joins 10 and 12 into 10..12. Writing 0 back
    // over a run leaves one run.
    const case_t cases[] = {
        {{{20, 10, 5}}, {{1, 0}, {10, 5}, {21, 0}}},
        {{{-5, 3, 7}}, {{1, 7}, {4, 0}}},
        {{{101, 200, 7}}, {{1, 0}}},
        {{{90, 200, 7}}, {{1, 0}, {90, 7}}},
        {{{1, 100, 7}}, {{1, 7}}},
        {{{10, 20, 5}, {10, 20, 0}}, {{1, 0}}},
        {{{10, 20, 5}, {21, 21, 5}}, {{1, 0}, {10, 5}, {22, 0}}},
        {{{10, 20, 5}, {9, 9, 5}}, {{1, 0}, {9, 5}, {21, 0}}},
        {{{10, 10, 5}, {12, 12, 5}, {11, 11, 5}}, {{1, 0}, {10, 5}, {13, 0}}},
        {{{10, 10, 5}, {10, 10, 6}}, {{1, 0}, {10, 6}, {11, 0}}},
        {{{10, 20, 5}, {20, 20, 6}}, {{1, 0}, {10, 5}, {20, 6}, {21, 0}}},
        {{{10, 20, 5}, {30, 40, 6}, {15, 35, 7}}, {{1, 0}, {10, 5}, {15, 7}, {36, 6}, {41, 0}}},
        {{{10, 20, 5}, {30, 40, 6}, {5, 45, 0}}, {{1, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runs(make(100, c.writes)), c.expected) << ::testing::PrintToString(c.writes);
    array_t a(1, 100, 0);
    // Nothing of 101..200 lies in 1..100, so the write changes nothing and returns size().
    EXPECT_EQ(a.set_value(101, 200, 7), a.size());
}

TEST(SegmentArray, Remove)
{
    struct case_t {
        int max;
        writes_t writes;
        int first;
        int last;
        runs_t expected;
    };
    // remove(first, last) drops those keys, moves later ones down by last-first+1 and fills the
    // freed tail with 0. First case: 5..14 goes, 26..30 lands on 16..20, and the 0 tail from 91
    // merges into the 0 run from 21. Bounds below 1, above max or reversed leave the array as it
    // was.
    const case_t cases[] = {
        {100, {{10, 14, 5}, {26, 30, 5}}, 5, 14, {{1, 0}, {16, 5}, {21, 0}}},
        {100, {{90, 100, 7}}, 1, 10, {{1, 0}, {80, 7}, {91, 0}}},
        {100, {{90, 100, 7}}, 90, 100, {{1, 0}}},
        {30, {{1, 16, 2}, {17, 17, 1}, {18, 27, 3}}, 17, 30, {{1, 2}, {17, 0}}},
        {100, {{1, 100, 5}}, 1, 100, {{1, 0}}},
        {100, {{1, 89, 4}, {90, 100, 7}}, 90, 100, {{1, 4}, {90, 0}}},
        // Equal neighbours after the removal stay two elements.
        {100, {{1, 100, 3}, {5, 9, 6}}, 5, 9, {{1, 3}, {5, 3}, {96, 0}}},
        {100, {{10, 20, 5}}, 0, 5, {{1, 0}, {10, 5}, {21, 0}}},
        {100, {{10, 20, 5}}, 5, 101, {{1, 0}, {10, 5}, {21, 0}}},
        {100, {{10, 20, 5}}, 9, 8, {{1, 0}, {10, 5}, {21, 0}}},
        {100, {{10, 20, 5}}, 12, 12, {{1, 0}, {10, 5}, {20, 0}}},
        {100, {{10, 20, 5}}, 10, 20, {{1, 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        array_t a = make(c.max, c.writes);
        a.remove(c.first, c.last);
        EXPECT_EQ(runs(a), c.expected) << c.first << ".." << c.last;
    }
}

TEST(SegmentArray, Search)
{
    // Runs are {1,0} and {10,5}, so 9 falls in run 0 and 10 in run 1.
    array_t a = make(100, {{10, 100, 5}});
    EXPECT_EQ(a.search(0), -1);
    EXPECT_EQ(a.search(101), -1);
    EXPECT_EQ(a.search(1), 0);
    EXPECT_EQ(a.search(9), 0);
    EXPECT_EQ(a.search(10), 1);
    EXPECT_EQ(a.search(100), 1);
}

// Random writes, run maps and removals against a plain array of values. A map sees each stretch
// of one value inside its span once, left to right, and nothing outside the span.
TEST(SegmentArray, AgreesWithPlainArray)
{
    constexpr int max = 60;
    std::mt19937 rng(7);
    // Keys from -3 to max+3 make out-of-range and reversed spans common; model slot 0 is unused so
    // a key indexes it directly.
    std::uniform_int_distribution<int> key(-3, max + 3);
    std::uniform_int_distribution<int> value(0, 2);
    array_t a(1, max, 0);
    std::vector<int> model(max + 1, 0);
    for (int step = 0; step < 4000; ++step) {
        int first = key(rng);
        int last = key(rng);
        if (step % 4 == 2) {
            // The span the map should walk: reversed bounds are ordered, then clipped to 1..max.
            const int lo = std::max(std::min(first, last), 1);
            const int hi = std::min(std::max(first, last), max);
            int next = lo;
            a.map_runs(first, last, [&](int from, int to, int v) {
                EXPECT_EQ(from, next) << "step " << step;
                EXPECT_LE(to, hi) << "step " << step;
                for (int k = from; k <= to; ++k) {
                    EXPECT_EQ(model[k], v) << "step " << step << " key " << k;
                    model[k] = (v + step) % 3;
                }
                next = to + 1;
                // The returned value replaces the run's value; the model already got the same (v +
                // step) % 3, so later steps compare against it.
                return (v + step) % 3;
            });
            // When clipping leaves no keys the callback never runs and next stays lo; otherwise
            // the stretches must have reached hi.
            EXPECT_EQ(next, lo <= hi ? hi + 1 : lo) << "step " << step;
        } else if (step % 4 == 3) {
            a.remove(first, last);
            // The model changes only for an ordered span inside 1..max, matching remove's no-op on
            // other bounds; resize pads the erased keys back as 0 at the end.
            if (last >= first && first >= 1 && last <= max) {
                model.erase(model.begin() + first, model.begin() + last + 1);
                model.resize(max + 1, 0);
            }
        } else {
            const int v = value(rng);
            a.set_value(first, last, v);
            if (first > last)
                std::swap(first, last);
            for (int k = std::max(first, 1); k <= std::min(last, max); ++k)
                model[k] = v;
        }
        const auto& e = a.elements();
        // Runs start at 1, starts rise strictly and none passes max. Equal neighbours are not
        // checked here because remove may leave them.
        ASSERT_EQ(e.front().start, 1);
        for (std::size_t i = 1; i < e.size(); ++i)
            ASSERT_LT(e[i - 1].start, e[i].start);
        ASSERT_LE(e.back().start, max);
        for (int k = 1; k <= max; ++k)
            ASSERT_EQ(e[static_cast<std::size_t>(a.search(k))].value, model[k]) << "step " << step << " key " << k;
    }
}

// Without removals the runs stay merged, also after maps: no two neighbours hold equal values.
TEST(SegmentArray, WritesKeepRunsMerged)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> key(1, 40);
    std::uniform_int_distribution<int> value(0, 2);
    // Keys stay inside 1..40 and nothing is removed, so each write and map must keep neighbouring
    // runs different.
    array_t a(1, 40, 0);
    for (int step = 0; step < 2000; ++step) {
        if (step % 3 == 2)
            a.map_runs(key(rng), key(rng), [&](int, int, int v) { return (v + step) % 3; });
        else
            a.set_value(key(rng), key(rng), value(rng));
        const auto& e = a.elements();
        for (std::size_t i = 1; i < e.size(); ++i)
            ASSERT_NE(e[i - 1].value, e[i].value) << "step " << step;
    }
}

} // namespace
