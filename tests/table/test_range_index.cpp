/*
 * Checks range_index, which maps rectangular cell ranges to values and supports exact lookup by
 * range, overlap scans and removal guarded by a predicate on the value. Each test puts it under a
 * different load: thousands of scattered removals, reversed corners, refilling after mass removal,
 * whole loads through assign, and shuffled entries of mixed size compared with a brute-force list.
 * Ranges are kept and reported with ordered corners, so a reversed range matches its ordered form.
 * Overlap scans list entries in order of those corners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "mta/types/range_index.h"

namespace {

using xq::range_t;
using xq::mta::range_index;

// The index survives removals in any order and of any number.
TEST(RangeIndex, ManyRemovalsKeepTheRest)
{
    constexpr int32_t count = 20000;
    range_index<int32_t> index;
    for (int32_t row = 1; row <= count; ++row)
        index.insert(range_t(row, 1, row, 1), row);
    for (int32_t k = 0; k < count; ++k) {
        // 7919 shares no factor with 20000, so k runs through every row exactly once in scattered
        // order.
        const int32_t row = static_cast<int32_t>((int64_t(k) * 7919) % count) + 1;
        // Multiples of 10 are kept, leaving count / 10 = 2000 entries.
        if (row % 10 == 0)
            continue;
        ASSERT_TRUE(index.erase(range_t(row, 1, row, 1), [row](int32_t v) { return v == row; })) << row;
    }
    EXPECT_EQ(index.size(), static_cast<std::size_t>(count / 10));
    EXPECT_EQ(index.find(range_t(7, 1, 7, 1)), nullptr);
    ASSERT_NE(index.find(range_t(70, 1, 70, 1)), nullptr);
    int32_t seen = 0;
    // Each survivor adds 1 and any wrongly kept entry 1000, so the total equals count / 10 only if
    // exactly the kept rows are visited.
    index.for_each_overlap(range_t(1, 1, count, 1), [&seen](int32_t v) { seen += v % 10 == 0 ? 1 : 1000; });
    EXPECT_EQ(seen, count / 10);
    // A removed range no longer matches, whatever the predicate says.
    EXPECT_FALSE(index.erase(range_t(7, 1, 7, 1), [](int32_t) { return true; }));
}

// Entries are handed out with their ordered range; a reversed range finds and erases its
// ordered form.
TEST(RangeIndex, ReversedRangesAndEntryRanges)
{
    range_index<int32_t> index;
    // Both corners reversed; the entry is stored as rows 2..5, columns 3..4.
    index.insert(range_t(5, 4, 2, 3), 1);
    ASSERT_NE(index.find(range_t(2, 3, 5, 4)), nullptr);
    std::vector<range_t> seen;
    // This callback form also receives the entry's range, which must arrive ordered.
    index.for_each_overlap(range_t(3, 3, 3, 3), [&seen](const range_t& r, int32_t&) { seen.push_back(r); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], range_t(2, 3, 5, 4));
    EXPECT_TRUE(index.erase(range_t(2, 3, 5, 4), [](int32_t) { return true; }));
    EXPECT_TRUE(index.empty());
}

// Entries added after a rebuild take the slots of removed ones and keep their own values; an
// index moved from stays usable.
TEST(RangeIndex, EntriesAfterARebuildKeepTheirValues)
{
    range_index<std::string> index;
    for (int32_t row = 1; row <= 200; ++row)
        index.insert(range_t(row, 1, row, 2), "old " + std::to_string(row));
    for (int32_t row = 1; row <= 150; ++row)
        ASSERT_TRUE(index.erase(range_t(row, 1, row, 2), [](const std::string&) { return true; })) << row;
    for (int32_t row = 1; row <= 150; ++row)
        index.insert(range_t(row, 3, row, 3), "new " + std::to_string(row));
    ASSERT_EQ(index.size(), 200u);
    for (int32_t row = 1; row <= 200; ++row) {
        const std::string* found = index.find(row <= 150 ? range_t(row, 3, row, 3) : range_t(row, 1, row, 2));
        ASSERT_NE(found, nullptr) << row;
        EXPECT_EQ(*found, (row <= 150 ? "new " : "old ") + std::to_string(row));
    }
    // Row 5's old range was erased, and the new entry for row 5 has a different range.
    EXPECT_EQ(index.find(range_t(5, 1, 5, 2)), nullptr);

    range_index<std::string> moved = std::move(index);
    EXPECT_EQ(moved.size(), 200u);
    // The source is left empty, yet the next lines can still insert into it and find the value.
    EXPECT_TRUE(index.empty());
    index.insert(range_t(1, 1, 1, 1), "fresh");
    ASSERT_NE(index.find(range_t(1, 1, 1, 1)), nullptr);
    EXPECT_EQ(*index.find(range_t(1, 1, 1, 1)), "fresh");
    EXPECT_EQ(*moved.find(range_t(1, 3, 1, 3)), "new 1");
}

// An index loaded whole answers as one built entry by entry, and takes changes after.
TEST(RangeIndex, AnIndexLoadedWholeAnswersAsOneBuiltEntryByEntry)
{
    std::vector<std::pair<range_t, int32_t>> entries;
    range_index<int32_t> built;
    for (int32_t k = 0; k < 3000; ++k) {
        // Rows repeat every 1000 values of k and ranges grow by up to 3 rows and 2 columns, so
        // many entries overlap.
        const int32_t row = (k * 37) % 1000 + 1;
        const int32_t col = (k * 11) % 50 + 1;
        const range_t range(row, col, row + k % 4, col + k % 3);
        entries.emplace_back(range, k);
        built.insert(range, k);
    }
    range_index<int32_t> loaded;
    // This entry must vanish: assign replaces the contents, as the equal sizes show.
    loaded.insert(range_t(1, 1, 1, 1), -1);
    loaded.assign(entries);
    ASSERT_EQ(loaded.size(), built.size());
    // Values are sorted so the two indexes are compared as sets, whatever order they scan in.
    const auto found = [](const range_index<int32_t>& index, const range_t& range) {
        std::vector<int32_t> values;
        index.for_each_overlap(range, [&values](int32_t v) { values.push_back(v); });
        std::sort(values.begin(), values.end());
        return values;
    };
    for (const range_t& probe : {range_t(1, 1, 1, 1), range_t(10, 5, 60, 9), range_t(500, 1, 500, 50), range_t(1, 1, 2000, 60)})
        EXPECT_EQ(found(loaded, probe), found(built, probe));
    EXPECT_EQ(*loaded.find(entries[7].first), 7);
    ASSERT_TRUE(loaded.erase(entries[7].first, [](int32_t v) { return v == 7; }));
    // Entries inserted after assign must be found alongside the loaded ones.
    for (int32_t k = 0; k < 3000; ++k)
        loaded.insert(range_t(5000 + k, 1, 5000 + k, 1), 10000 + k);
    for (int32_t k = 0; k < 3000; ++k)
        ASSERT_EQ(found(loaded, range_t(5000 + k, 1, 5000 + k, 1)), std::vector<int32_t>{10000 + k}) << k;
    // Assigning an empty list clears the index; it must still accept inserts and removals
    // afterwards.
    loaded.assign({});
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(loaded.find(range_t(5000, 1, 5000, 1)), nullptr);
    for (int32_t row = 1; row <= 2000; ++row) {
        loaded.insert(range_t(row, 1, row, 1), row);
        ASSERT_EQ(found(loaded, range_t(row, 1, row, 1)), std::vector<int32_t>{row}) << row;
        if (row % 2 == 0)
            ASSERT_TRUE(loaded.erase(range_t(row, 1, row, 1), [](int32_t) { return true; }));
    }
}

// Entries inserted and removed in shuffled order, overlapping or not, small and sheet-wide: every
// search finds what a plain list finds, listed by position, and an exact search only equal
// ranges.
TEST(RangeIndex, ShuffledEntriesAnswerAsAPlainList)
{
    std::vector<range_t> ranges;
    for (int32_t k = 0; k < 4000; ++k) {
        const int32_t row = (k * 7919) % 20000 + 1;
        const int32_t col = (k * 31) % 300 + 1;
        // The first corner is at or below and right of the last, so most ranges are reversed.
        ranges.emplace_back(row + k % 5, col + k % 7, row, col);
    }
    // One range spans all rows of a column and one all columns of a row; the two identical cells
    // test duplicates.
    ranges.emplace_back(1, 5, 1048576, 5);
    ranges.emplace_back(100, 1, 100, 16384);
    ranges.emplace_back(3, 3, 3, 3);
    ranges.emplace_back(3, 3, 3, 3);
    std::shuffle(ranges.begin(), ranges.end(), std::mt19937(7));
    range_index<int32_t> index;
    std::vector<bool> live(ranges.size(), true);
    for (std::size_t k = 0; k < ranges.size(); ++k)
        index.insert(ranges[k], static_cast<int32_t>(k));
    // Every third entry is erased, matched by its own index so an equal range cannot be taken
    // instead.
    for (std::size_t k = 0; k < ranges.size(); k += 3) {
        ASSERT_TRUE(index.erase(ranges[k], [k](int32_t v) { return v == static_cast<int32_t>(k); }));
        live[k] = false;
    }
    // Puts the smaller row and column first, so reversed and ordered ranges compare alike.
    const auto ordered = [](const range_t& r) {
        return range_t(std::min(r.first.row, r.last.row), std::min(r.first.col, r.last.col),
                       std::max(r.first.row, r.last.row), std::max(r.first.col, r.last.col));
    };
    // Orders entries by top row, then left column, bottom row and right column of their ordered
    // ranges.
    const auto by_position = [&](int32_t a, int32_t b) {
        const range_t ra = ordered(ranges[static_cast<std::size_t>(a)]);
        const range_t rb = ordered(ranges[static_cast<std::size_t>(b)]);
        return std::tie(ra.first.row, ra.first.col, ra.last.row, ra.last.col) <
               std::tie(rb.first.row, rb.first.col, rb.last.row, rb.last.col);
    };
    for (const range_t& probe : {range_t(1, 1, 1, 1), range_t(3, 3, 3, 3), range_t(100, 200, 100, 200),
                                 range_t(5000, 1, 5200, 300), range_t(1, 1, 1048576, 16384), range_t(40, 6, 20, 2)}) {
        const range_t p = ordered(probe);
        std::vector<int32_t> expected;
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            const range_t r = ordered(ranges[k]);
            // Brute-force overlap: the ranges must share at least one row and one column,
            // inclusive at both ends.
            if (live[k] && r.first.row <= p.last.row && p.first.row <= r.last.row && r.first.col <= p.last.col &&
                p.first.col <= r.last.col)
                expected.push_back(static_cast<int32_t>(k));
        }
        std::vector<int32_t> found;
        index.for_each_overlap(probe, [&found](const range_t&, int32_t v) { found.push_back(v); });
        // Scan order must follow by_position; entries with equal ranges may come in any order.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), by_position)) << probe.to_string();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << probe.to_string();
    }
    // Either twin, or another entry with this exact range, may be returned; only the range is
    // checked.
    const int32_t* twin = index.find(range_t(3, 3, 3, 3));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(ordered(ranges[static_cast<std::size_t>(*twin)]), range_t(3, 3, 3, 3));
}

} // namespace
