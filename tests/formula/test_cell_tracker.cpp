/*
 * Tests cell_tracker, which records which dependent ranges reference which ranges and reports the
 * dependents made dirty by a change. add takes the dependent first and the referenced range
 * second, while remove takes the referenced range first. Queries return the transitive set of
 * dependents. The sorting query places each dependent after what it depends on. Volatile ranges,
 * cross-table references, duplicate adds, cycles, long chains and two threads are each covered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "mta/formula/cell_tracker.h"

namespace {

using xq::range_set_t;
using xq::range_t;
using xq::ref_t;
using xq::mta::cell_tracker;

// Builds a range on one table from its first and last row and column. The table defaults to 1.
range_t area(int32_t first_row, int32_t first_col, int32_t last_row, int32_t last_col, int32_t table = 1)
{
    return range_t(ref_t(table, first_row, first_col), ref_t(table, last_row, last_col));
}

// Column A is 1, B 2 and so on, row 1.
range_t col_cell(int32_t col, int32_t table = 1)
{
    return area(1, col, 1, col, table);
}

// Row 1, columns 1 to 5, of table 1.
const range_t A1 = col_cell(1), B1 = col_cell(2), C1 = col_cell(3), D1 = col_cell(4), E1 = col_cell(5);

// Dirtiness is transitive: once C1 depends on B1, a change to A1 reaches C1 through B1. A range
// nothing references gives an empty set.
TEST(CellTracker, DirtyCellsFollowChains)
{
    cell_tracker tracker;
    tracker.add(B1, A1);
    EXPECT_EQ(tracker.query_dirty_cells(A1), range_set_t{B1});
    tracker.add(C1, B1);
    EXPECT_EQ(tracker.query_dirty_cells(A1), (range_set_t{B1, C1}));
    EXPECT_EQ(tracker.query_and_sort_dirty_cells(A1), (std::vector<range_t>{B1, C1}));
    EXPECT_TRUE(tracker.query_dirty_cells(D1).empty());
}

// Listed in reverse order of dependency, the chain still sorts B1, C1, D1.
TEST(CellTracker, SortPutsEachAfterWhatItDependsOn)
{
    cell_tracker tracker;
    tracker.add(D1, C1);
    tracker.add(C1, B1);
    tracker.add(B1, A1);
    tracker.add(D1, B1);
    EXPECT_EQ(tracker.query_and_sort_dirty_cells(A1), (std::vector<range_t>{B1, C1, D1}));
}

// B1 references A1:A10, and a change counts when it overlaps that range on the same table. A5 and
// A10:C12 (sharing A10) overlap. A11, a column-B range, and A5 on table 2 do not.
TEST(CellTracker, ReferencedRangesMatchByOverlap)
{
    cell_tracker tracker;
    tracker.add(B1, area(1, 1, 10, 1));
    struct probe {
        range_t changed;
        bool dirty;
    };
    for (const probe& p : {probe{area(5, 1, 5, 1), true}, probe{area(11, 1, 11, 1), false},
                           probe{area(10, 1, 12, 3), true}, probe{area(1, 2, 10, 2), false},
                           probe{area(5, 1, 5, 1, 2), false}}) {
        SCOPED_TRACE(p.changed.to_string());
        EXPECT_EQ(tracker.query_dirty_cells(p.changed).count(B1), p.dirty ? 1u : 0u);
    }
}

// Ranges as large as the sheet index without overflow.
TEST(CellTracker, WholeSheetReferences)
{
    // A change at the last row lies in column A, in the whole sheet, and in the whole sheet given
    // with reversed corners. Row 7, column 9 lies only in the last two, so B1 is left out.
    cell_tracker tracker;
    tracker.add(B1, area(1, 1, 1048576, 1));
    tracker.add(C1, area(1, 1, 1048576, 16384));
    tracker.add(D1, area(1048576, 16384, 1, 1));
    EXPECT_EQ(tracker.query_dirty_cells(area(1048576, 1, 1048576, 1)), (range_set_t{B1, C1, D1}));
    EXPECT_EQ(tracker.query_dirty_cells(area(7, 9, 7, 9)), (range_set_t{C1, D1}));
}

TEST(CellTracker, ReferenceAcrossTablesIsRecordedInEach)
{
    cell_tracker tracker;
    // The referenced range runs from table 1 to table 3, so A1 on each of these tables dirties D1,
    // while table 4 does not. One remove with the same range clears all three.
    tracker.add(col_cell(4, 1), range_t(ref_t(1, 1, 1), ref_t(3, 1, 1)));
    for (int32_t table : {1, 2, 3})
        EXPECT_EQ(tracker.query_dirty_cells(col_cell(1, table)).size(), 1u) << table;
    EXPECT_TRUE(tracker.query_dirty_cells(col_cell(1, 4)).empty());
    tracker.remove(range_t(ref_t(1, 1, 1), ref_t(3, 1, 1)), col_cell(4, 1));
    EXPECT_TRUE(tracker.empty());
}

// Adds are counted: B1 was added twice, so one remove leaves it dirty and a second removes it.
TEST(CellTracker, RemoveTakesBackOneAdd)
{
    cell_tracker tracker;
    EXPECT_TRUE(tracker.empty());
    tracker.add(B1, A1);
    tracker.add(B1, A1);
    tracker.add(C1, A1);
    tracker.remove(A1, B1);
    EXPECT_EQ(tracker.query_dirty_cells(A1), (range_set_t{B1, C1}));
    tracker.remove(A1, B1);
    tracker.remove(A1, C1);
    EXPECT_TRUE(tracker.empty());
    EXPECT_TRUE(tracker.query_dirty_cells(A1).empty());
    // Removing what is not there changes nothing.
    tracker.remove(A1, B1);
    tracker.remove(area(1, 1, 1, 1, 9), B1);
    EXPECT_TRUE(tracker.empty());
}

// Once E1 is volatile, a change anywhere, here D1, yields E1 and its dependent B1, with E1 sorted
// first.
TEST(CellTracker, VolatileRangesAreAlwaysDirty)
{
    cell_tracker tracker;
    tracker.add(B1, E1);
    tracker.add_volatile(E1);
    EXPECT_EQ(tracker.query_dirty_cells(D1), (range_set_t{E1, B1}));
    EXPECT_EQ(tracker.query_and_sort_dirty_cells(D1), (std::vector<range_t>{E1, B1}));
    tracker.remove_volatile(E1);
    EXPECT_TRUE(tracker.query_dirty_cells(D1).empty());
}

TEST(CellTracker, FurtherDirtyRangesAreSortedIn)
{
    cell_tracker tracker;
    tracker.add(C1, B1);
    const range_set_t further{B1};
    // The changed set is empty. The second argument supplies B1 as already dirty, so its dependent
    // C1 follows it.
    EXPECT_EQ(tracker.query_and_sort_dirty_cells(range_set_t{}, &further), (std::vector<range_t>{B1, C1}));
}

// With B1 and C1 depending on each other, the query ends and includes B1 itself. A cycle's sort
// order is not fixed, so the test orders by column before comparing.
TEST(CellTracker, CyclicDependenciesEnd)
{
    cell_tracker tracker;
    tracker.add(B1, C1);
    tracker.add(C1, B1);
    EXPECT_EQ(tracker.query_dirty_cells(B1), (range_set_t{B1, C1}));
    auto order = tracker.query_and_sort_dirty_cells(B1);
    std::sort(order.begin(), order.end(), [](const range_t& a, const range_t& b) { return a.first.col < b.first.col; });
    EXPECT_EQ(order, (std::vector<range_t>{B1, C1}));
}

// A dependent spanning tables throws std::invalid_argument whose text ends with the range, both
// from add and from remove, and nothing is recorded.
TEST(CellTracker, DependentSpanningTablesIsRefused)
{
    cell_tracker tracker;
    const range_t spanning(ref_t(1, 1, 1), ref_t(2, 1, 1));
    struct call {
        void (*run)(cell_tracker&, const range_t&);
        std::string message;
    };
    for (const call& c :
         {call{[](cell_tracker& t, const range_t& r) { t.add(r, A1); }, "cell_tracker_t::add: invalid formula range: "},
          call{[](cell_tracker& t, const range_t& r) { t.remove(A1, r); },
               "cell_tracker_t::remove: invalid source range: src="}}) {
        try {
            c.run(tracker, spanning);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message + spanning.to_string());
        }
    }
    EXPECT_TRUE(tracker.empty());
}

// A long chain of dependents is walked and sorted without recursion.
TEST(CellTracker, LongChainSorts)
{
    // Rows 2 to 100000 form a chain of 99999 dependents, running from row 2 to the last row.
    constexpr int32_t n = 100000;
    cell_tracker tracker;
    for (int32_t row = 2; row <= n; ++row)
        tracker.add(area(row, 1, row, 1), area(row - 1, 1, row - 1, 1));
    const auto order = tracker.query_and_sort_dirty_cells(area(1, 1, 1, 1));
    ASSERT_EQ(order.size(), static_cast<size_t>(n - 1));
    EXPECT_EQ(order.front(), area(2, 1, 2, 1));
    EXPECT_EQ(order.back(), area(n, 1, n, 1));
}

// Two threads working on two tables through the one tracker.
TEST(CellTracker, TwoThreadsOnTwoTables)
{
    cell_tracker tracker;
    // Each thread adds 2000 dependents on its own table and removes those on even rows, leaving
    // 1000 per table. Each add must show up in an immediate query.
    auto work = [&tracker](int32_t table) {
        for (int32_t i = 1; i <= 2000; ++i) {
            const range_t dependent = area(i, 2, i, 2, table);
            const range_t referenced = area(i, 1, i, 1, table);
            tracker.add(dependent, referenced);
            if (tracker.query_dirty_cells(referenced).count(dependent) != 1)
                ADD_FAILURE() << "lost dependency in table " << table;
            if (i % 2 == 0)
                tracker.remove(referenced, dependent);
        }
    };
    std::thread other(work, 2);
    work(1);
    other.join();
    for (int32_t table : {1, 2})
        EXPECT_EQ(tracker.query_dirty_cells(area(1, 1, 2000, 1, table)).size(), 1000u);
}

} // namespace
