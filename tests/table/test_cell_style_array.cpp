/*
 * Tests cell_style_array, which stores one style id per row for 1048576 rows as runs and iterates
 * as (start, value) pairs. The helper runs flattens an array into those pairs, so one comparison
 * checks the whole layout. The helper with_runs builds an array from a list of run starts and ids.
 * The tests cover reads, data-row extents, test_insert_row, insert_row, delete_row and move_to,
 * including that refused counts or spans leave every run as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "common/include/runtime_message.h"
#include "mta/table/cell/cell_style_array.h"

using xq::mta::cell_style_array;

namespace {

// The array height, and the highest 0-based index in it.
constexpr int rows = 1048576;
constexpr int last = rows - 1;

using runs_t = std::vector<std::pair<int, int>>;

// Each element of the iteration is one run, so the result holds one pair per run, in order.
runs_t runs(const cell_style_array& a)
{
    runs_t out;
    for (const auto& e : a)
        out.emplace_back(e.start, e.value);
    return out;
}

cell_style_array with_runs(const runs_t& wanted)
{
    cell_style_array a(rows);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Each run ends one row before the next run starts, and the final run reaches last. For
        // example, {{0,0},{5,8},{7,0}} sets 0..4 to 0, 5..6 to 8 and 7..last to 0.
        const int end = i + 1 < wanted.size() ? wanted[i + 1].first - 1 : last;
        a.set_style_id(wanted[i].first, end, static_cast<unsigned short>(wanted[i].second));
    }
    return a;
}

} // namespace

TEST(CellStyleArray, NewArrayIsOneDefaultRun)
{
    const cell_style_array a(rows);
    EXPECT_EQ(runs(a), (runs_t{{0, 0}}));
    EXPECT_EQ(a.get_style_id(0), 0);
    EXPECT_EQ(a.get_style_id(last), 0);
    // Indexes below 0 or past last read as id 0 instead of failing.
    EXPECT_EQ(a.get_style_id(-1), 0);
    EXPECT_EQ(a.get_style_id(rows), 0);
    // With only the default id stored there are no data rows, so both extents are empty and test
    // false.
    EXPECT_FALSE(a.first_data_row());
    EXPECT_FALSE(a.last_data_row());
    // Nothing styled sits near the bottom, so even an insert of the full height pushes nothing
    // off.
    EXPECT_TRUE(a.test_insert_row(0, 1));
    EXPECT_TRUE(a.test_insert_row(0, rows));
}

TEST(CellStyleArray, DataRowsFollowTheStyledRuns)
{
    cell_style_array a(rows);
    a.set_style_id(9, 9, 5);
    EXPECT_EQ(a.first_data_row(), 9);
    EXPECT_EQ(a.last_data_row(), 9);
    EXPECT_EQ(a.get_style_id(10), 0);
    // A span given with its end first is still applied, to rows 20..last.
    a.set_style_id(last, 20, 6); // either order
    EXPECT_EQ(a.last_data_row(), last);
    EXPECT_EQ(a.get_style_id(20), 6);
}

TEST(CellStyleArray, TestInsertRowLooksAtTheLastStyledRow)
{
    cell_style_array at_end(rows);
    at_end.set_style_id(last, last, 5);
    // Any insert at or before the styled last row would push it past the end, so it is refused. An
    // index past last moves nothing.
    EXPECT_FALSE(at_end.test_insert_row(0, 1));
    EXPECT_TRUE(at_end.test_insert_row(last + 1, 1)); // after the styled row

    cell_style_array before_end(rows);
    before_end.set_style_id(last - 1, last - 1, 5);
    EXPECT_TRUE(before_end.test_insert_row(0, 1));
    // The styled row at last - 1 can move down by one row and still fit, but not by two.
    EXPECT_FALSE(before_end.test_insert_row(0, 2));
    // A count far beyond 32 bits does not wrap into a small one.
    EXPECT_FALSE(before_end.test_insert_row(0, 1UL << 40));
}

TEST(CellStyleArray, CountsBelowOneAreRefused)
{
    // Zero, all bits set, and LONG_MIN seen as unsigned; each must be refused and not read as a
    // large count.
    const unsigned long bad_counts[] = {0, static_cast<unsigned long>(-1), static_cast<unsigned long>(LONG_MIN)};
    for (unsigned long count : bad_counts) {
        cell_style_array a = with_runs({{0, 7}});
        // Empties the runtime message first, so the STRNE check below shows that the refusal
        // posted a message.
        xq::runtime_message::get().add_msg("");
        EXPECT_FALSE(a.test_insert_row(0, count)) << count;
        a.insert_row(3, count, 0);
        EXPECT_EQ(runs(a), (runs_t{{0, 7}})) << count;
        EXPECT_STRNE(xq::run_msg(), "") << count;
    }
}

TEST(CellStyleArray, InsertRow)
{
    struct insert_case {
        runs_t before;
        int index;
        unsigned long count;
        unsigned short id;
        runs_t after;
    };
    // Each case gives the runs before, the index, the count, the id written to the new rows, and
    // the runs after. In the first case 2 rows of id 0 go in at 3 and split the all-7 run into
    // 0..2, 3..4 and 5..last.
    const insert_case cases[] = {
        {{{0, 7}}, 3, 2, 0, {{0, 7}, {3, 0}, {5, 7}}},
        // Runs below the insertion move down; the inserted id joins an equal neighbour.
        {{{0, 0}, {10, 4}, {20, 0}}, 10, 5, 4, {{0, 0}, {10, 4}, {25, 0}}},
        {{{0, 0}, {10, 4}, {20, 0}}, 5, 5, 0, {{0, 0}, {15, 4}, {25, 0}}},
        // Runs pushed past the end are dropped.
        {{{0, 0}, {last - 5, 9}}, 0, 10, 0, {{0, 0}}},
        {{{0, 0}, {last - 5, 9}}, last - 2, 10, 3, {{0, 0}, {last - 5, 9}, {last - 2, 3}}},
        // A count beyond 32 bits pushes every row from the index off.
        {{{0, 0}, {10, 4}}, 5, 1UL << 40, 0, {{0, 0}}},
        // An index outside the array changes nothing.
        {{{0, 7}}, rows, 2, 0, {{0, 7}}},
        {{{0, 7}}, -1, 2, 0, {{0, 7}}},
    };
    for (const insert_case& c : cases) {
        cell_style_array a = with_runs(c.before);
        a.insert_row(c.index, c.count, c.id);
        EXPECT_EQ(runs(a), c.after) << c.index << "+" << c.count;
    }
}

TEST(CellStyleArray, DeleteRow)
{
    struct delete_case {
        runs_t before;
        int first;
        int last_index;
        runs_t after;
    };
    // Rows below the deleted span move up and the freed bottom rows take id 0. In the first case,
    // removing 5..6 joins the two id-7 runs, and a 0 run starts at last - 1.
    const delete_case cases[] = {
        {{{0, 7}, {5, 8}, {7, 7}}, 5, 6, {{0, 7}, {last - 1, 0}}},
        {{{0, 0}, {5, 8}, {7, 0}}, 5, 6, {{0, 0}}},
        {{{0, 7}}, 2, 3, {{0, 7}, {last - 1, 0}}},
        {{{0, 3}, {5, 6}, {10, 3}}, 5, 9, {{0, 3}, {last - 4, 0}}},
        {{{0, 0}, {5, 8}}, 0, 9, {{0, 8}, {last - 9, 0}}},
        // Refused spans change nothing.
        {{{0, 7}, {5, 8}}, 4, 3, {{0, 7}, {5, 8}}},
        {{{0, 7}, {5, 8}}, -1, 3, {{0, 7}, {5, 8}}},
        {{{0, 7}, {5, 8}}, 3, rows, {{0, 7}, {5, 8}}},
    };
    for (const delete_case& c : cases) {
        cell_style_array a = with_runs(c.before);
        a.delete_row(c.first, c.last_index);
        EXPECT_EQ(runs(a), c.after) << c.first << ".." << c.last_index;
    }
    // Once the only styled run is deleted, no data row remains.
    cell_style_array emptied = with_runs({{0, 0}, {5, 8}, {7, 0}});
    emptied.delete_row(5, 6);
    EXPECT_FALSE(emptied.last_data_row());
}

TEST(CellStyleArray, MoveTo)
{
    cell_style_array source = with_runs({{0, 0}, {1, 4}, {3, 5}, {6, 0}});
    cell_style_array dest = with_runs({{0, 9}});
    // Rows 2..4 of source are copied into dest at the same rows, and in source they are reset to
    // id 0.
    source.move_to(4, 2, dest); // either order
    EXPECT_EQ(runs(source), (runs_t{{0, 0}, {1, 4}, {2, 0}, {5, 5}, {6, 0}}));
    EXPECT_EQ(runs(dest), (runs_t{{0, 9}, {2, 4}, {3, 5}, {5, 9}}));

    // Moving onto itself ends with the span cleared.
    cell_style_array self = with_runs({{0, 3}});
    // Source and destination are the same array, so the copied ids are then cleared and the span
    // ends at 0.
    self.move_to(2, 4, self);
    EXPECT_EQ(runs(self), (runs_t{{0, 3}, {2, 0}, {5, 3}}));

    // Indexes outside the array are not read; the part inside moves.
    cell_style_array edge = with_runs({{0, 0}, {last - 1, 6}});
    cell_style_array edge_dest(rows);
    // Only last - 1 and last are inside the array; their id 6 reaches dest and is cleared in edge.
    edge.move_to(last - 1, last + 5, edge_dest);
    EXPECT_EQ(runs(edge), (runs_t{{0, 0}}));
    EXPECT_EQ(runs(edge_dest), (runs_t{{0, 0}, {last - 1, 6}}));
}
