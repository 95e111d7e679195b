/*
 * Tests of table_combiner, which collects boxes given as four int64 numbers. Each box is paired
 * with a value holding a tag and a table pointer, and rects() returns the boxes in the order they
 * were added. A list with any other count of numbers throws general_error and adds nothing.
 * combine() returns nullptr both with no boxes and with four.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/include/general_error.h"
#include "mta/table/table_combiner.h"

namespace {

using xq::mta::tools::table_combiner;

// Stands in for tables: the combiner only keeps their addresses.
const xq::mta::Table* fake_table(int i)
{
    // Static, so each index always yields the same address and the pointer comparisons hold.
    static int slots[4];
    return reinterpret_cast<const xq::mta::Table*>(&slots[i]);
}

TEST(TableCombiner, CollectsFourNumberBoxesInOrder)
{
    table_combiner c;
    c.add({0, 0, 9524, 190499}, {7, fake_table(0)});
    c.add({-5, 10, 20, 30}, {8, fake_table(1)});
    const auto& rects = c.rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].last_x, 9524);
    EXPECT_EQ(rects[0].last_y, 190499);
    EXPECT_EQ(rects[0].value.tag, 7);
    EXPECT_EQ(rects[0].value.table, fake_table(0));
    EXPECT_EQ(rects[1].first_x, -5);
    EXPECT_EQ(rects[1].first_y, 10);
    EXPECT_EQ(rects[1].value.table, fake_table(1));
}

TEST(TableCombiner, OtherCountsThanFourAreRejected)
{
    table_combiner c;
    c.add({1, 2, 3, 4}, {1, fake_table(0)});
    for (const std::vector<std::int64_t>& box : {std::vector<std::int64_t>{}, {1, 2, 3}, {1, 2, 3, 4, 5}}) {
        try {
            c.add(box, {2, fake_table(1)});
            ADD_FAILURE() << box.size() << " numbers were accepted";
        } catch (const xq::general_error& e) {
            EXPECT_STREQ(e.what(), "Wrong number of parameters.");
            // rfind with position 0 checks that the reported location starts with
            // "rect_splitter.h:".
            EXPECT_EQ(e.location().rfind("rect_splitter.h:", 0), 0u) << e.location();
        }
        EXPECT_EQ(c.rects().size(), 1u);
    }
}

TEST(TableCombiner, CombineBuildsNoTable)
{
    table_combiner empty;
    EXPECT_EQ(empty.combine(), nullptr);
    table_combiner c;
    for (int i = 0; i < 4; ++i)
        c.add({i * 100, 0, i * 100 + 99, 50}, {i, fake_table(i)});
    EXPECT_EQ(c.combine(), nullptr);
    EXPECT_EQ(c.rects().size(), 4u);
}

} // namespace
