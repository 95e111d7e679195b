#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "mta/table/comment.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/table.h"

using xq::range_t;
using xq::mta::Table;

namespace {

constexpr int32_t count = 30000;

// The rows 1..count in the order they are removed: in order, or scattered by a stride prime
// to the count.
std::vector<int32_t> removal_order(bool scattered)
{
    std::vector<int32_t> rows;
    for (int32_t k = 0; k < count; ++k)
        rows.push_back(scattered ? static_cast<int32_t>((int64_t(k) * 7919) % count) + 1 : k + 1);
    return rows;
}

// Every tenth row is kept until the end.
bool kept(int32_t row)
{
    return row % 10 == 0;
}

struct ManyRemovals : ::testing::TestWithParam<bool> {
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};
};

} // namespace

// Thousands of unmerges, one cell or one range at a time, leave the other merges findable.
TEST_P(ManyRemovals, MergesStayFindable)
{
    xq::mta::merge_cell_manager_t& merges = table.get_merge_cell_manager();
    for (int32_t row = 1; row <= count; ++row)
        ASSERT_TRUE(merges.add__(range_t(row, 1 + row % 7, row, 2 + row % 7)));
    for (int32_t row : removal_order(GetParam())) {
        if (kept(row))
            continue;
        // Half through the cell they cover, half through a range around them.
        if (row % 2 == 0) {
            ASSERT_TRUE(merges.unmerge(row, 2 + row % 7)) << row;
        }
        else {
            ASSERT_TRUE(merges.unmerge(range_t(row, 1, row, 10))) << row;
        }
    }
    EXPECT_EQ(merges.merge_count(), static_cast<uint64_t>(count / 10));
    for (int32_t row = 1; row <= count; ++row) {
        range_t found;
        ASSERT_EQ(merges.get_merge(row, 2 + row % 7, found), kept(row)) << row;
        if (kept(row)) {
            EXPECT_EQ(found, range_t(row, 1 + row % 7, row, 2 + row % 7));
        }
    }
    std::vector<range_t> listed = merges.get_merge_cells();
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(count / 10));
    std::ranges::sort(listed, {}, [](const range_t& r) { return r.first.row; });
    EXPECT_EQ(listed.front(), range_t(10, 4, 10, 5));
    EXPECT_EQ(listed.back(), range_t(count, 1 + count % 7, count, 2 + count % 7));

    // A merged cell still refuses a value; a cell whose merge is gone takes one.
    EXPECT_FALSE(table.set_value(10, 5, 1.0, false));
    EXPECT_TRUE(table.set_value(11, 6, 1.0, false));

    EXPECT_TRUE(merges.unmerge(range_t(1, 1, count, 10)));
    EXPECT_EQ(merges.merge_count(), 0u);
    EXPECT_TRUE(merges.get_merge_cells().empty());
}

// Thousands of removed comments, one cell or one range at a time, leave the others readable.
TEST_P(ManyRemovals, CommentsStayReadable)
{
    xq::mta::utils::cell_comment& comments = table.get_comments();
    for (int32_t row = 1; row <= count; ++row)
        comments.add(row, 1 + row % 5, "note " + std::to_string(row), row % 2 ? "odd" : "even");
    for (int32_t row : removal_order(GetParam())) {
        if (kept(row))
            continue;
        if (row % 2 == 0)
            comments.erase(row, 1 + row % 5);
        else
            comments.erase(range_t(row, 1, row, 5));
    }
    for (int32_t row = 1; row <= count; ++row) {
        const int32_t col = 1 + row % 5;
        ASSERT_EQ(comments.get_text(row, col), kept(row) ? "note " + std::to_string(row) : "") << row;
        EXPECT_EQ(comments.get_author_id(row, col), kept(row) ? 1 : -1) << row;
    }
    comments.show(20, 1, true);
    EXPECT_TRUE(comments.visible(20, 1));
    const std::vector<xq::coord_t> coords = comments.get_comment_coords();
    EXPECT_EQ(coords.size(), static_cast<std::size_t>(count / 10));
    EXPECT_TRUE(std::ranges::all_of(coords, [](const xq::coord_t& c) { return kept(c.row) && c.col == 1; }));

    comments.erase(range_t(1, 1, count, 5));
    EXPECT_TRUE(comments.get_comment_coords().empty());
}

INSTANTIATE_TEST_SUITE_P(InOrderAndScattered, ManyRemovals, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Scattered" : "InOrder";
                         });
