/*
 * Checks range_t's text form, which prints the four coordinates in the order given without sorting
 * the corners. It also checks corner flags: corners built from numbers carry mark 1, and parsed
 * ones carry 0. Equality compares those flags, while the hash ignores them.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "common/include/a1.h"
#include "common/include/range.h"

using xq::range_t;
using xq::ref_t;

TEST(CellRange, TextFormKeepsCornersAsGiven)
{
    const struct {
        range_t range;
        const char* text;
    } cases[] = {
        {range_t(), "(0,0,0,0)"},
        {range_t(1, 2, 3, 4), "(1,2,3,4)"},
        {range_t(5, 1, 2, 1), "(5,1,2,1)"},
        {range_t(-1, 3, 2, 4), "(-1,3,2,4)"},
        {range_t(ref_t(9, 1048576, 16384), ref_t(9, 1, 1)), "(1048576,16384,1,1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.range.to_string(), c.text);
}

TEST(CellRange, CornersBuiltFromNumbersAreMarkedAndParsedOnesAreNot)
{
    const range_t built(1, 1, 2, 2);
    EXPECT_EQ(built.first.mark, 1);
    EXPECT_EQ(built.last.table_id, 0);
    EXPECT_EQ(built.last.row_abs + built.last.col_abs, 0);

    range_t parsed;
    xq::string_to_range("A1:B2", parsed);
    EXPECT_EQ(parsed.first.mark, 0);
    // The ranges differ only by mark, yet compare unequal until the marks are set to match.
    EXPECT_NE(parsed, built);
    parsed.first.mark = parsed.last.mark = 1;
    EXPECT_EQ(parsed, built);
}

TEST(CellRange, HashReadsTheSixIntegersOnly)
{
    const range_t::hash hash;
    // Fixed values: the same on every run and platform.
    EXPECT_EQ(hash(range_t()), 0x29b554c4db17d707ULL);
    EXPECT_EQ(hash(range_t(ref_t(7, 1, 2), ref_t(7, 3, -4))), 0x29b553417112a71cULL);

    range_t flagged(1, 1, 2, 2);
    flagged.first.mark = 0;
    flagged.last.row_abs = 1;
    EXPECT_EQ(hash(flagged), hash(range_t(1, 1, 2, 2)));
    EXPECT_NE(flagged, range_t(1, 1, 2, 2));
    // Equal hashes but unequal values: the set keeps both.
    const std::unordered_set<range_t, range_t::hash> set{flagged, range_t(1, 1, 2, 2)};
    EXPECT_EQ(set.size(), 2u);

    // ref_t's first argument enters the hash: 1 here against 0 in the range built from numbers.
    EXPECT_NE(hash(range_t(ref_t(1, 1, 1), ref_t(1, 2, 2))), hash(range_t(1, 1, 2, 2)));
}
