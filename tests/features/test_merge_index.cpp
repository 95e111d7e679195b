/*
 * Tests of the merge index inside merge_cell_manager_t. add__ absorbs ranges it encloses, refuses
 * partial overlaps, skips one-cell ranges and stores inverted ranges normalised. Merges are found
 * by cell through get_merge and get__, and removed by cell or range through unmerge and erase__.
 * Reads by index through merged_range follow the order of get_merge_cells() after every change. A
 * final test loads many full-width merges to show that neither merging nor reading by index scales
 * with the sheet width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/include/a1.h"
#include "common/include/runtime_message.h"
#include "mta/table/cell/column.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "support/last_message.h"

using xq::range_t;
using xq::mta::Table;

namespace {

struct MergeIndex : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};
    xq::mta::merge_cell_manager_t& merges = table.get_merge_cell_manager();

    std::vector<range_t> held() const { return merges.get_merge_cells(); }
};

} // namespace

TEST_F(MergeIndex, NewRangesAbsorbEnclosedOnesAndAreRefusedOverPartlyCoveredOnes)
{
    // Held: A1:B2 and D4:E5.
    struct merge_case {
        const char* what;
        range_t added;
        bool accepted;
        std::vector<range_t> after;
    };
    const range_t a1b2(1, 1, 2, 2);
    const range_t d4e5(4, 4, 5, 5);
    // A range inside a held merge is refused, while one enclosing it replaces it. A range that
    // encloses one merge but crosses the other is refused as a whole, so nothing is absorbed.
    const std::vector<merge_case> cases{
        {"the same range", a1b2, true, {a1b2, d4e5}},
        {"enclosing one", range_t(1, 1, 3, 3), true, {range_t(1, 1, 3, 3), d4e5}},
        {"enclosing both", range_t(1, 1, 6, 6), true, {range_t(1, 1, 6, 6)}},
        {"crossing one's border", range_t(2, 2, 3, 3), false, {a1b2, d4e5}},
        {"lying inside one", range_t(4, 4, 4, 5), false, {a1b2, d4e5}},
        {"enclosing one, crossing the other", range_t(1, 1, 4, 4), false, {a1b2, d4e5}},
        {"touching none", range_t(7, 1, 8, 2), true, {a1b2, d4e5, range_t(7, 1, 8, 2)}},
    };
    for (const merge_case& c : cases) {
        SCOPED_TRACE(c.what);
        merges.clear__();
        ASSERT_TRUE(merges.add__(a1b2));
        ASSERT_TRUE(merges.add__(d4e5));
        // A marker message, so that an accepted add can be shown to post no message of its own.
        xq::runtime_message::get().add_msg("untouched");
        EXPECT_EQ(merges.add__(c.added), c.accepted);
        std::vector<range_t> ranges = held();
        // Both lists are sorted by their text form, so that only the set of ranges is compared,
        // not their order.
        std::ranges::sort(ranges, [](const range_t& a, const range_t& b) { return a.to_string() < b.to_string(); });
        std::vector<range_t> expected = c.after;
        std::ranges::sort(expected, [](const range_t& a, const range_t& b) { return a.to_string() < b.to_string(); });
        EXPECT_EQ(ranges, expected);
        if (c.accepted) {
            EXPECT_EQ(last_message(), "untouched");
        }
    }

    merges.clear__();
    ASSERT_TRUE(merges.add__(a1b2));
    EXPECT_FALSE(merges.add__(range_t(2, 2, 3, 3)));
    EXPECT_EQ(last_message(),
              "The range(2,2,3,3) intersects with another merged cells (1, 1) - (2, 2). merging cells failed.");

    xq::runtime_message::get().add_msg("untouched");
    // Row 0 and column 16385 fall outside the sheet. Both ranges are refused without a new
    // message, so the marker is still the last one.
    EXPECT_FALSE(merges.add__(range_t(0, 1, 2, 2)));
    EXPECT_FALSE(merges.add__(range_t(1, 1, 2, 16385)));
    EXPECT_EQ(last_message(), "untouched");
    EXPECT_EQ(merges.merge_count(), 1u);
}

TEST_F(MergeIndex, OneCellRangesAreNeverStored)
{
    // As a reader meets "A1:A1" or "C3:C3": skipped, and a merge covering the cell stays.
    EXPECT_TRUE(merges.add__(range_t(1, 1, 1, 1)));
    EXPECT_EQ(merges.merge_count(), 0u);
    range_t found;
    EXPECT_FALSE(merges.get_merge(1, 1, found));

    EXPECT_TRUE(merges.add__(range_t(2, 2, 4, 4)));
    // A one-cell range inside a held merge also returns true and leaves that merge in place.
    EXPECT_TRUE(merges.add__(range_t(3, 3, 3, 3)));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(2, 2, 4, 4)});
}

TEST_F(MergeIndex, InvertedRangesAreFoundAndHandedOutNormalised)
{
    // As the sheet reader passes them: parsed from the file, corners swapped, no mark.
    range_t parsed;
    xq::string_to_range("E5:C3", parsed);
    ASSERT_TRUE(merges.add__(parsed));
    // Rows 8..7 are likewise held as 7..8.
    EXPECT_TRUE(merges.add__(range_t(8, 1, 7, 2)));

    const std::vector<range_t> ranges = held();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_NE(std::ranges::find(ranges, range_t(3, 3, 5, 5)), ranges.end());
    EXPECT_NE(std::ranges::find(ranges, range_t(7, 1, 8, 2)), ranges.end());

    range_t found;
    // An interior cell finds the merge in its normalised form.
    ASSERT_TRUE(merges.get_merge(4, 4, found));
    EXPECT_EQ(found, range_t(3, 3, 5, 5));
    // The merge protects its cells and refuses one crossing it.
    EXPECT_FALSE(merges.can_unmerge(range_t(4, 1, 4, 9)));
    EXPECT_FALSE(merges.add__(range_t(4, 1, 4, 9)));
    // Unmerging by the bottom-right cell removes the whole merge.
    EXPECT_TRUE(merges.unmerge(5, 5));
    EXPECT_FALSE(merges.get_merge(4, 4, found));
}

TEST_F(MergeIndex, UnmergeOfARangeRemovesNothingWhenOneMergeCrossesIt)
{
    merges.add__(range_t(1, 1, 2, 2));
    merges.add__(range_t(4, 4, 5, 5));

    // A1:B2 lies inside the range, but D4:E5 is crossed at its corner (4,4), so neither merge is
    // removed.
    EXPECT_FALSE(merges.can_unmerge(range_t(1, 1, 4, 4)));
    EXPECT_FALSE(merges.unmerge(range_t(1, 1, 4, 4)));
    EXPECT_EQ(merges.merge_count(), 2u);

    // A range that touches no merge may be unmerged, and doing so changes nothing.
    EXPECT_TRUE(merges.can_unmerge(range_t(7, 7, 9, 9)));
    EXPECT_TRUE(merges.unmerge(range_t(7, 7, 9, 9)));
    // The inverted range is normalised to (1,1)-(3,3), which encloses A1:B2 and removes it.
    EXPECT_TRUE(merges.unmerge(range_t(3, 3, 1, 1)));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(4, 4, 5, 5)});
}

TEST_F(MergeIndex, CellLookupsFindTheCoveringMerge)
{
    merges.add__(range_t(2, 2, 3, 4));
    range_t found;
    EXPECT_TRUE(merges.get__(xq::coord_t(77, 3, 4), found));
    EXPECT_EQ(found, range_t(2, 2, 3, 4));
    EXPECT_FALSE(merges.get_merge(1, 1, found));

    // Row 0 is invalid, and (1,1) lies outside the merge, so neither call removes anything.
    EXPECT_FALSE(merges.unmerge(0, 2));
    EXPECT_FALSE(merges.unmerge(1, 1));
    EXPECT_TRUE(merges.erase__(xq::coord_t(5, 3, 3)));
    EXPECT_EQ(merges.merge_count(), 0u);
}

TEST_F(MergeIndex, IndexedAccessFollowsTheListOrder)
{
    merges.add__(range_t(1, 1, 1, 2));
    merges.add__(range_t(3, 3, 4, 3));
    const std::vector<range_t> ranges = held();
    range_t out;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(merges.merged_range(i, out));
        EXPECT_EQ(out, ranges[static_cast<std::size_t>(i)]);
    }
    // An empty marker comes first, so the message read afterwards must come from the failed call.
    for (int bad : {-1, 2}) {
        xq::runtime_message::get().add_msg("");
        EXPECT_FALSE(merges.merged_range(bad, out));
        EXPECT_EQ(last_message(), "Index out of range.");
    }
    // The ranges read by index follow every change: removal, absorption and a row shift.
    const auto by_index = [this] {
        std::vector<range_t> listed;
        range_t at;
        for (int i = 0; merges.merged_range(i, at); ++i)
            listed.push_back(at);
        return listed;
    };
    EXPECT_TRUE(merges.unmerge(1, 1));
    EXPECT_EQ(by_index(), held());
    // The new range encloses C3:C4 and absorbs it, leaving one entry at index 0.
    EXPECT_TRUE(merges.add__(range_t(3, 3, 5, 4)));
    EXPECT_EQ(by_index(), std::vector<range_t>{range_t(3, 3, 5, 4)});
    // Two full-width rows inserted at row 1 shift the merge down by 2, and the read by index shows
    // the change.
    EXPECT_TRUE(merges.insert_row(1, 16384, 1, 2));
    EXPECT_EQ(by_index(), std::vector<range_t>{range_t(5, 3, 7, 4)});
    merges.clear__();
    EXPECT_FALSE(merges.get__(0, out));
}

TEST_F(MergeIndex, ManyFullWidthMergesLoadAndReadByIndexQuickly)
{
    // As a sheet reader merges the rows of a file: one cell with a value, then row after row
    // merged out to the last column. Each merge used to walk every column of the sheet, and
    // each read by index listed every merge again.
    table.create_column_if_not_exists(1).cells().set(0, 1.0);
    // Each row below becomes a one-row merge over all 16384 columns, giving 20000 merges in all.
    constexpr int count = 20000;
    for (int row = 1; row <= count; ++row)
        ASSERT_TRUE(merges.merge(range_t(row, 1, row, 16384), true));
    // The merges cover every column, yet only column 1, which holds the value, exists in the
    // store.
    EXPECT_EQ(table.columns().size(), 1u);
    ASSERT_EQ(merges.merge_count(), static_cast<uint64_t>(count));
    const std::vector<range_t> ranges = held();
    range_t out;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(merges.merged_range(i, out));
        ASSERT_EQ(out, ranges[static_cast<std::size_t>(i)]);
    }
}
