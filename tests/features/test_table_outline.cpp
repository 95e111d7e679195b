/*
 * Tests of table_outline, which keeps each line's outline level and collapsed mark as runs in
 * levels(). Each run has a start and a value, over the span of lines given to the constructor.
 * values() flattens a range of lines into levels, with marked added where a line is collapsed.
 * expect_canonical() checks the run form after edits: sorted, distinct neighbours, within the key
 * bounds. The tests cover grouping up to level 7, edits outside the span, marks, line insertion
 * and deletion, data lines, copies and moves. A seeded random test compares every edit with a
 * plain per-line model.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "common/include/runtime_message.h"
#include "mta/table/table_outline.h"

namespace {

using xq::mta::table_outline;

constexpr int last_row = 1048576;
constexpr int last_col = 16384;

// An outline over rows; the column outlines below pass false and last_col.
table_outline rows() { return table_outline(1, last_row, true); }

// A line marked collapsed shows as its level plus this.
constexpr int marked = 100;

// Level of each line first..last, plus marked where collapsed.
std::vector<int> values(const table_outline& o, int first, int last)
{
    std::vector<int> out;
    for (int line = first; line <= last; ++line) {
        bool collapsed = false;
        // get_level also reports through collapsed whether the line carries the mark.
        const int level = o.get_level(line, collapsed);
        out.push_back(collapsed ? level + marked : level);
    }
    return out;
}

void expect_canonical(const table_outline& o)
{
    const auto& runs = o.levels().elements();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().start, o.levels().min_key());
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_LT(runs[i - 1].start, runs[i].start) << "run " << i;
        // Two neighbouring runs with the same value should have been joined into one.
        EXPECT_NE(runs[i - 1].value, runs[i].value) << "run " << i;
    }
    EXPECT_LE(runs.back().start, o.levels().max_key());
}

TEST(TableOutline, NewOutlineAnswersLevelZeroInsideAndMinusOneOutside)
{
    const table_outline r = rows();
    const table_outline c(1, last_col, false);
    struct probe {
        const table_outline* outline;
        int line;
        int level;
    };
    for (auto [outline, line, level] : {probe{&r, 1, 0}, probe{&r, last_row, 0}, probe{&r, 0, -1},
                                        probe{&r, last_row + 1, -1}, probe{&c, last_col, 0}, probe{&c, last_col + 1, -1}}) {
        // Starts true, so the check below shows that get_level clears it.
        bool collapsed = true;
        EXPECT_EQ(outline->get_level(line, collapsed), level) << line;
        EXPECT_FALSE(collapsed) << line;
    }
    EXPECT_EQ(r.max_level(), 0);
    // With nothing grouped, there is neither a first nor a last data line.
    EXPECT_FALSE(r.first_data_line());
    EXPECT_FALSE(r.last_data_line());
}

TEST(TableOutline, GroupingTwiceRaisesTheLevel)
{
    table_outline o = rows();
    o.group(5, 3); // the block is ordered
    o.group(3, 5);
    EXPECT_EQ(values(o, 2, 6), (std::vector<int>{0, 2, 2, 2, 0}));
    EXPECT_EQ(o.max_level(), 2);
    EXPECT_EQ(o.first_data_line(), 3);
    EXPECT_EQ(o.last_data_line(), 5);
    expect_canonical(o);
}

TEST(TableOutline, EighthLevelIsRefusedAndChangesNothing)
{
    table_outline o = rows();
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(o.group(3, 5));
    EXPECT_EQ(values(o, 1, 6), (std::vector<int>{0, 0, 7, 7, 7, 0}));
    xq::runtime_message::get().add_msg("");
    const auto before = o.levels().elements().size();
    EXPECT_FALSE(o.group(1, 4));
    EXPECT_EQ(xq::runtime_message::get().last_message(), "The highest level of the outline is 7.");
    EXPECT_EQ(values(o, 1, 6), (std::vector<int>{0, 0, 7, 7, 7, 0}));
    EXPECT_EQ(o.levels().elements().size(), before);
}

TEST(TableOutline, BlocksOutsideTheSpanChangeNothing)
{
    table_outline o = rows();
    o.group(0, 4);
    o.group(last_row - 1, last_row + 1);
    o.set_level__(last_row + 1, last_row + 5, 3);
    o.set_collapsed(0, true);
    o.insert_lines(0, 2);
    o.insert_lines(last_row + 1, 2);
    EXPECT_EQ(o.levels().elements().size(), 1u);
    EXPECT_EQ(o.max_level(), 0);

    o.group(1, 2);
    o.ungroup(0, 2);
    o.delete_lines(0, 1);
    o.delete_lines(last_row - 1, 3);
    // A count of zero deletes nothing.
    o.delete_lines(1, 0);
    EXPECT_EQ(values(o, 1, 3), (std::vector<int>{1, 1, 0}));
}

TEST(TableOutline, CollapsedMarksStayThroughGroupAndUngroup)
{
    table_outline o = rows();
    // A summary line at level 0 carries the mark as well.
    o.set_collapsed(5, 4, true);
    EXPECT_EQ(values(o, 3, 6), (std::vector<int>{0, marked, marked, 0}));
    EXPECT_EQ(o.max_level(), 0);
    // Collapsed lines count as data even at level 0.
    EXPECT_EQ(o.first_data_line(), 4);
    o.group(3, 5);
    EXPECT_EQ(values(o, 2, 6), (std::vector<int>{0, 1, 1 + marked, 1 + marked, 0}));
    EXPECT_EQ(o.max_level(), 1);
    o.ungroup(2, 5);
    EXPECT_EQ(values(o, 2, 6), (std::vector<int>{0, 0, marked, marked, 0}));
    o.set_collapsed(4, 5, false);
    // With the marks cleared, the whole span is a single run again.
    EXPECT_EQ(o.levels().elements().size(), 1u);
    expect_canonical(o);
}

TEST(TableOutline, SetCollapsedTouchesOneLine)
{
    table_outline o = rows();
    o.group(3, 5);
    o.set_collapsed(4, true);
    EXPECT_EQ(values(o, 2, 6), (std::vector<int>{0, 1, 1 + marked, 1, 0}));
    o.set_collapsed(2, true);
    EXPECT_TRUE(o.collapsed(2));
    o.set_collapsed(4, false);
    o.set_collapsed(2, false);
    EXPECT_EQ(values(o, 2, 6), (std::vector<int>{0, 1, 1, 1, 0}));
    expect_canonical(o);
}

TEST(TableOutline, InsertLinesMovesLevelsDownAndInsertsLevelZero)
{
    table_outline o = rows();
    o.group(3, 5);
    o.insert_lines(4, 2);
    EXPECT_EQ(values(o, 2, 8), (std::vector<int>{0, 1, 0, 0, 1, 1, 0}));
    expect_canonical(o);

    // Levels pushed past the last line are lost; a huge count clears the rest.
    table_outline end = rows();
    end.group(last_row - 2, last_row);
    // The old line last_row-1 moves to the last line, and the old last line is lost.
    end.insert_lines(last_row - 1, 1);
    EXPECT_EQ(values(end, last_row - 3, last_row), (std::vector<int>{0, 1, 0, 1}));
    end.insert_lines(last_row - 2, 0xFFFFFFFFu);
    EXPECT_EQ(end.max_level(), 0);
    expect_canonical(end);
}

TEST(TableOutline, DeleteLinesMovesLevelsUpAndKeepsRunsCanonical)
{
    table_outline o = rows();
    o.group(3, 5);
    o.delete_lines(4, 1);
    EXPECT_EQ(values(o, 2, 5), (std::vector<int>{0, 1, 1, 0}));
    // Deleting what is left of the group brings back a single run of level 0.
    o.delete_lines(3, 2);
    EXPECT_EQ(o.max_level(), 0);
    EXPECT_EQ(o.levels().elements().size(), 1u);

    // Deleting the group between two equal neighbours merges them.
    o.group(2, 9);
    o.group(4, 6);
    o.delete_lines(4, 3);
    EXPECT_EQ(o.levels().elements().size(), 3u);
    EXPECT_EQ(values(o, 1, 7), (std::vector<int>{0, 1, 1, 1, 1, 1, 0}));
    expect_canonical(o);

    table_outline c(1, last_col, false);
    c.group(last_col - 2, last_col);
    // Nothing lies past the last column to shift in, so only level 0 remains.
    c.delete_lines(last_col - 2, 3);
    EXPECT_EQ(c.max_level(), 0);
    EXPECT_FALSE(c.first_data_line());
    EXPECT_FALSE(c.last_data_line());
}

TEST(TableOutline, DataLinesAndRemoveAll)
{
    table_outline o(1, last_col, false);
    o.group(last_col - 1, last_col);
    o.group(10, 12);
    // The first data line is the lowest grouped line, not the one grouped first.
    EXPECT_EQ(o.first_data_line(), 10);
    EXPECT_EQ(o.last_data_line(), last_col);
    o.remove_all();
    EXPECT_FALSE(o.first_data_line());
    EXPECT_FALSE(o.last_data_line());
    EXPECT_EQ(o.levels().elements().size(), 1u);
}

TEST(TableOutline, CopiesAreIndependentAndMovedFromOutlineIsInert)
{
    table_outline a = rows();
    a.group(3, 5);
    table_outline b = a;
    b.group(3, 5);
    b.set_collapsed(3, true);
    EXPECT_EQ(values(a, 3, 3), (std::vector<int>{1}));
    EXPECT_EQ(values(b, 3, 3), (std::vector<int>{2 + marked}));

    table_outline c = std::move(b);
    EXPECT_EQ(c.max_level(), 2);
    // The moved-from outline has no runs, and every query and edit below leaves it so.
    EXPECT_TRUE(b.levels().elements().empty());
    bool collapsed = true;
    EXPECT_EQ(b.get_level(3, collapsed), -1);
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(b.max_level(), 0);
    EXPECT_FALSE(b.first_data_line());
    EXPECT_FALSE(b.last_data_line());
    b.group(3, 5);
    b.set_level__(3, 5, 1);
    b.insert_lines(3, 1);
    b.delete_lines(3, 1);
    EXPECT_TRUE(b.levels().elements().empty());
}

// Random edits over a short span, checked line by line against a plain vector of values.
TEST(TableOutline, RandomEditsMatchALineByLineModel)
{
    constexpr int span = 40;
    // A fixed seed, so a failing round and step can be reproduced.
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 200; ++round) {
        table_outline o(1, span, true);
        std::vector<int> model(span + 1, 0); // model[0] unused
        for (int step = 0; step < 30; ++step) {
            const int a = pick(1, span);
            const int b = pick(a, span);
            std::vector<int> next = model;
            switch (pick(0, 4)) {
            case 0: {
                o.group(a, b);
                bool full = false;
                for (int x = a; x <= b; ++x)
                    full = full || model[x] % marked >= 7;
                for (int x = a; x <= b && !full; ++x)
                    next[x] = model[x] + 1;
                break;
            }
            case 1:
                o.ungroup(a, b);
                for (int x = a; x <= b; ++x)
                    next[x] = model[x] % marked > 0 ? model[x] - 1 : model[x];
                break;
            case 2: {
                const bool flag = pick(0, 1) == 1;
                o.set_collapsed(a, flag);
                next[a] = model[a] % marked + (flag ? marked : 0);
                break;
            }
            case 3: {
                const int n = b - a + 1;
                o.insert_lines(a, static_cast<std::uint32_t>(n));
                for (int x = a; x <= span; ++x)
                    next[x] = x < a + n ? 0 : model[x - n];
                break;
            }
            default: {
                const int n = b - a + 1;
                o.delete_lines(a, static_cast<std::uint32_t>(n));
                for (int x = a; x <= span; ++x)
                    next[x] = x + n <= span ? model[x + n] : 0;
                break;
            }
            }
            model = std::move(next);
            ASSERT_EQ(values(o, 1, span), std::vector<int>(model.begin() + 1, model.end()))
                << "round " << round << " step " << step;
            expect_canonical(o);
            // Stops at the first failure, so one wrong step does not flood the output.
            if (HasFailure())
                return;
        }
    }
}

} // namespace
