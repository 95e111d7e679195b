/*
 * Exercises two containers. flat_segment_tree keeps values for half-open key ranges as a sorted
 * list of leaves, each marking where a value starts. rc_hw keeps per-row sizes over an inclusive
 * row range and sums them, using a caller-supplied default for rows left unset. The tree tests
 * compare leaf lists, the linear search and the index built by build_tree against fixed
 * expectations or a plain array. The rc_hw tests check sums, clipping, range errors, saturation at
 * the largest long, and offset traversal against a column-by-column walk.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "common/include/general_error.h"
#include "mta/table/utils/flat_segment_tree.h"
#include "mta/table/utils/rc_hw.h"

namespace {

using tree_t = dsst::flat_segment_tree<int, long>;
using rows_t = xq::mta::rc_hw<int, long>;
// Setting rows to this value restores the default size and lets their segment merge back;
// saturated sums also report it.
constexpr long none = std::numeric_limits<long>::max();
// Inclusive last row of every rc_hw built here; the expected sums below are multiples of it.
constexpr int last_row = 1048576;

// Copies the (start key, value) leaves in key order; the last leaf is the end key, so a tree with
// one segment yields two pairs.
std::vector<std::pair<int, long>> leaves(const tree_t& tree)
{
    return {tree.begin(), tree.end()};
}

TEST(FlatSegmentTree, InsertMergesAndClips)
{
    // Covers keys 0..9 with value 0, giving leaves {0,0},{10,0}.
    tree_t tree(0, 10, 0);
    // Splits into [0,2)=0, [2,5)=7, [5,10)=0; second reports that something changed.
    EXPECT_TRUE(tree.insert_front(2, 5, 7).second);
    EXPECT_EQ(leaves(tree), (std::vector<std::pair<int, long>>{{0, 0}, {2, 7}, {5, 0}, {10, 0}}));
    EXPECT_FALSE(tree.insert_front(3, 4, 7).second); // already so
    // [5,8) with 7 touches [2,5)=7, so the two become one leaf at 2 ending at 8.
    EXPECT_TRUE(tree.insert_back(5, 8, 7).second);   // joins the segment before it
    EXPECT_EQ(leaves(tree), (std::vector<std::pair<int, long>>{{0, 0}, {2, 7}, {8, 0}, {10, 0}}));
    // Only [0,3) is written, so the leaf at 0 becomes 1 and the 7-segment now starts at 3.
    EXPECT_TRUE(tree.insert_front(-5, 3, 1).second); // clipped at the start
    EXPECT_EQ(leaves(tree), (std::vector<std::pair<int, long>>{{0, 1}, {3, 7}, {8, 0}, {10, 0}}));
    EXPECT_TRUE(tree.insert_front(0, 20, 0).second); // covers everything
    EXPECT_EQ(leaves(tree), (std::vector<std::pair<int, long>>{{0, 0}, {10, 0}}));
    // A range wholly past the end, an empty one and one ending at the start all change nothing.
    EXPECT_FALSE(tree.insert_front(10, 12, 3).second);
    EXPECT_FALSE(tree.insert_front(4, 4, 3).second);
    EXPECT_FALSE(tree.insert_front(-3, 0, 3).second);
}

// Random inserts (with and without a hint) against a plain array, checking that
// segments stay merged and that both lookups agree with it.
TEST(FlatSegmentTree, AgreesWithPlainArray)
{
    constexpr int max = 50;
    std::mt19937 rng(3);
    // Keys reach past both ends, and start may be at or after end, so clipped and empty inserts
    // are drawn too.
    std::uniform_int_distribution<int> key(-2, max + 2);
    std::uniform_int_distribution<long> value(0, 2);
    tree_t tree(0, max, 0);
    std::vector<long> model(max, 0);
    tree_t::const_iterator hint;
    for (int step = 0; step < 3000; ++step) {
        const int start = key(rng);
        const int end = key(rng);
        const long v = value(rng);
        // A change may drop the hinted leaf, so the hint is always the last result.
        if (step % 3 == 0)
            hint = tree.insert(hint, start, end, v).first;
        else
            hint = tree.insert_segment_impl(start, end, v, step % 3 == 1).first;
        // Same clipping as the tree: out-of-range keys are dropped, and a reversed range writes
        // nothing.
        for (int k = std::max(start, 0); k < std::min(end, max); ++k)
            model[static_cast<std::size_t>(k)] = v;

        const auto l = leaves(tree);
        ASSERT_EQ(l.front().first, 0);
        ASSERT_EQ(l.back().first, max);
        // Adjacent leaves must differ, so every run of equal values is one segment; the end leaf
        // is left out because its value is not compared.
        for (std::size_t i = 1; i + 1 < l.size(); ++i)
            ASSERT_NE(l[i - 1].second, l[i].second) << "step " << step;
        // The index is rebuilt only every 50 steps; any changing insert in between leaves it
        // invalid, so search_tree is checked only while is_tree_valid holds.
        if (step % 50 == 0)
            tree.build_tree();
        for (int k = 0; k < max; ++k) {
            long found = -1;
            int seg_start = -1, seg_end = -1;
            // The returned bounds must be the half-open segment holding k.
            ASSERT_TRUE(tree.search(k, found, &seg_start, &seg_end).second);
            ASSERT_EQ(found, model[static_cast<std::size_t>(k)]) << "step " << step << " key " << k;
            ASSERT_TRUE(seg_start <= k && k < seg_end);
            if (tree.is_tree_valid()) {
                long via_index = -1;
                ASSERT_TRUE(tree.search_tree(k, via_index).second);
                ASSERT_EQ(via_index, found);
            }
        }
    }
    const tree_t copy(tree);
    EXPECT_EQ(leaves(copy), leaves(tree));
    long v;
    // The end key and keys below the start are outside the half-open range.
    EXPECT_FALSE(tree.search(max, v).second);
    EXPECT_FALSE(tree.search(-1, v).second);
}

TEST(FlatSegmentTree, IndexIsInvalidatedByChanges)
{
    tree_t tree(1, 100, 0);
    tree.build_tree();
    EXPECT_TRUE(tree.is_tree_valid());
    // Rewriting the whole range with the value it already holds changes no leaf, so the index
    // stays valid.
    tree.insert_front(1, 100, 0);
    EXPECT_TRUE(tree.is_tree_valid()); // nothing changed
    tree.insert_front(5, 6, 1);
    EXPECT_FALSE(tree.is_tree_valid());
    long v;
    // search_tree refuses to answer while the index is stale.
    EXPECT_FALSE(tree.search_tree(5, v).second);
}

TEST(RowExtents, SumsWithDefaultAndOwnSizes)
{
    rows_t rows(1, last_row);
    // 190500 × 1048576 = 199753728000, since no row has its own size.
    EXPECT_EQ(rows.get_sum_value(190500, 1, last_row), 199753728000L);
    rows.set_value(3, 5, 254000);
    // Rows 1..10 inclusive: 7 × 190500 + 3 × 254000 = 2095500.
    EXPECT_EQ(rows.get_sum_value(190500, 1, 10), 2095500L);
    EXPECT_EQ(rows.get_sum_value(190500, 4, 4), 254000L);
    // The default only fills unset rows; rows 3..5 keep 254000.
    EXPECT_EQ(rows.get_sum_value(100, 1, last_row), 100L * (last_row - 3) + 3 * 254000L);
    rows.set_value(3, 5, none);
    EXPECT_EQ(leaves(rows.tree()).size(), 2u); // merged back into one segment
    EXPECT_EQ(rows.get_sum_value(190500, 1, 10), 1905000L);
}

TEST(RowExtents, SetValueBoundaries)
{
    rows_t rows(1, last_row);
    // first after last: nothing is written.
    rows.set_value(5, 3, 7);
    EXPECT_EQ(leaves(rows.tree()).size(), 2u);
    // Clipped to rows 1..2, so rows 1..3 sum to 7 + 7 + 1 = 15.
    rows.set_value(0, 2, 7);
    EXPECT_EQ(rows.get_sum_value(1, 1, 3), 15L);
    // Clipped to the last two rows, so the last three sum to 1 + 9 + 9 = 19.
    rows.set_value(last_row - 1, last_row + 5, 9);
    EXPECT_EQ(rows.get_sum_value(1, last_row - 2, last_row), 19L);
    // Ranges wholly outside the rows are ignored.
    rows.set_value(last_row + 1, last_row + 9, 9);
    rows.set_value(-9, 0, 9);
    EXPECT_EQ(rows.get_sum_value(1, 1, last_row), 7L * 2 + (last_row - 4) + 9 * 2);
}

TEST(RowExtents, IncreasingWritesKeepEverySize)
{
    rows_t rows(1, last_row);
    long expected = 0;
    for (int r = 1; r <= 20000; ++r) {
        // Odd rows get 10 and even rows 20, so neighbours never merge and every row is its own
        // segment.
        rows.set_value(r, r, r % 2 ? 10 : 20);
        expected += r % 2 ? 10 : 20;
    }
    // Row 100 is even and held 20; rewriting it must not disturb the rows written after it.
    rows.set_value(100, 100, 5); // behind the last write position
    expected += 5 - 20;
    EXPECT_EQ(rows.get_sum_value(1, 1, 20000), expected);
    EXPECT_EQ(rows.get_sum_value(1, 20001, last_row), static_cast<long>(last_row - 20000));
}

TEST(RowExtents, KeyOutOfRange)
{
    rows_t rows(1, last_row);
    // Any end outside 1..last_row throws, even when first is after last.
    const std::pair<int, int> cases[] = {{0, 5}, {1, last_row + 1}, {last_row + 1, last_row + 1}, {5, 0}};
    for (auto [first, last] : cases) {
        try {
            rows.get_sum_value(190500, first, last);
            ADD_FAILURE() << first << ".." << last;
        } catch (const xq::general_error& e) {
            EXPECT_STREQ(e.what(), "Key out of range.");
        }
    }
    // Inside the range, first after last sums nothing and does not throw.
    EXPECT_EQ(rows.get_sum_value(190500, 6, 5), 0L);
}

TEST(RowExtents, SumSaturates)
{
    rows_t rows(1, last_row);
    // (none / 1000) × 1048576 exceeds the largest long, so the sum clamps to none.
    EXPECT_EQ(rows.get_sum_value(none / 1000, 1, last_row), none);
    rows.set_value(2, 2, none - 1);
    EXPECT_EQ(rows.get_sum_value(none / 2 + 1, 1, 2), none);
    // 1 + (none - 1) + 1 passes the largest long and clamps as well.
    EXPECT_EQ(rows.get_sum_value(1, 1, 3), none);
    // Rows 3..4 are unset, so the huge row 2 does not affect them.
    EXPECT_EQ(rows.get_sum_value(1, 3, 4), 2L);
}

// Traversal answers the same as a walk over every key, whatever the order of offsets.
TEST(RowExtents, TraversedFindsTheKeyHoldingTheOffset)
{
    xq::mta::rc_hw<int, long> cols(1, 200);
    // Columns 10..19 get width 0, which a walk must step over.
    cols.set_value(10, 19, 0);
    cols.set_value(50, 80, 37);
    cols.set_value(120, 120, 1000);
    std::mt19937 rng(5);
    std::uniform_int_distribution<long> offset(-12000, 12000);
    for (int step = 0; step < 400; ++step) {
        // Changing the default width at step 200 checks that traversal uses the width passed in.
        const long d = step < 200 ? 20 : 13;
        const long x = step % 50 == 0 ? 0 : offset(rng);
        // The expected answer for a negative offset is the one for its absolute value.
        const long target = x < 0 ? -x : x;
        int index = 1;
        long acc = 0;
        auto size = [&](int k) { return cols.get_sum_value(d, k, k); };
        // Reference walk: advance while the next column still fits in target, stopping at column
        // 200, so offsets past the total land on the last column.
        while (index < 200 && acc + size(index) <= target) {
            acc += size(index);
            ++index;
        }
        // Yields the column holding the offset, the width before it, the offset left inside it and
        // its width.
        const auto t = cols.traversed(d, x);
        ASSERT_EQ(t.index, index) << "offset " << x;
        ASSERT_EQ(t.accumulated, acc);
        ASSERT_EQ(t.remainder, target - acc);
        ASSERT_EQ(t.size, size(index));
        // Sizes are re-read by the walk each step, so steps after 300 check traversal against the
        // new widths.
        if (step == 300)
            cols.set_value(1, 5, 50); // the cursor must not survive a change
    }
}

} // namespace
