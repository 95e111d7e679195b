/*
 * Tests graph::graph_t over range_t vertices keyed by range_t::hash. Vertices must exist before
 * add_edge links them, and add_edge returns false when either end is unknown. topological_sort
 * fills a vector so that each edge's target comes before its source, and is_cyclic reports whether
 * any cycle exists. The cases cover empty graphs, repeated edges, diamonds, cross edges, self
 * loops, flag-only differences and a 100000-vertex chain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/include/range.h"
#include "mta/formula/range_graph.h"

namespace {

using xq::range_t;
using range_graph = graph::graph_t<range_t, range_t::hash>;

// A one-cell range on table 1; the column defaults to 1, so cell(n) is row n of the first column.
range_t cell(int32_t row, int32_t col = 1)
{
    const xq::ref_t corner(1, row, col);
    return range_t(corner, corner);
}

std::vector<range_t> sorted(const range_graph& g)
{
    // cell(999) is never a vertex in these tests, so its absence from the result shows that
    // topological_sort replaces the vector's contents.
    std::vector<range_t> result{cell(999)};
    g.topological_sort(result);
    return result;
}

void add_vertices(range_graph& g, std::initializer_list<range_t> vs)
{
    for (const range_t& v : vs)
        g.add_vertex(v);
}

const range_t P = cell(1), Q = cell(2), R = cell(3), S = cell(4);

TEST(RangeGraph, EmptyAndSingleVertex)
{
    range_graph g;
    EXPECT_TRUE(sorted(g).empty());
    EXPECT_FALSE(g.is_cyclic());
    g.add_vertex(P);
    EXPECT_EQ(sorted(g), std::vector<range_t>{P});
    EXPECT_FALSE(g.is_cyclic());
}

TEST(RangeGraph, ChainSortsDependenciesFirst)
{
    range_graph g;
    add_vertices(g, {P, Q, R});
    g.add_edge(P, Q);
    g.add_edge(Q, R);
    // The repeated P to Q edge must not make P appear twice in the order.
    g.add_edge(P, Q);
    // Each edge target is placed before its source, so the chain gives R, then Q, then P.
    EXPECT_EQ(sorted(g), (std::vector<range_t>{R, Q, P}));
    EXPECT_FALSE(g.is_cyclic());
}

TEST(RangeGraph, DiamondIsOrderedAndNotCyclic)
{
    range_graph g;
    add_vertices(g, {P, Q, R, S});
    g.add_edge(P, Q);
    g.add_edge(P, R);
    g.add_edge(Q, S);
    g.add_edge(R, S);
    const auto order = sorted(g);
    ASSERT_EQ(order.size(), 4u);
    // Q and R may come in either order; only the two ends are fixed.
    EXPECT_EQ(order.front(), S);
    EXPECT_EQ(order.back(), P);
    EXPECT_FALSE(g.is_cyclic());
}

TEST(RangeGraph, CyclesAreFoundAndStillSortedCompletely)
{
    range_graph self;
    self.add_vertex(P);
    self.add_edge(P, P);
    EXPECT_TRUE(self.is_cyclic());
    // A self loop makes the graph cyclic but still lists the vertex exactly once.
    EXPECT_EQ(sorted(self), std::vector<range_t>{P});

    range_graph pair;
    add_vertices(pair, {P, Q, R});
    pair.add_edge(R, P);
    pair.add_edge(P, Q);
    pair.add_edge(Q, P);
    EXPECT_TRUE(pair.is_cyclic());
    auto order = sorted(pair);
    // With a cycle the relative order is not fixed, so the result is sorted by row and only the
    // set of vertices is compared.
    std::sort(order.begin(), order.end(), [](const range_t& a, const range_t& b) { return a.first.row < b.first.row; });
    EXPECT_EQ(order, (std::vector<range_t>{P, Q, R}));
}

// A vertex reached again by another path (not on the current one) is no cycle.
TEST(RangeGraph, CrossEdgeIsNotACycle)
{
    range_graph g;
    add_vertices(g, {P, Q, R});
    // R is reached from P both directly and through Q, so a second arrival at R must not count as
    // a cycle.
    g.add_edge(Q, R);
    g.add_edge(P, R);
    g.add_edge(P, Q);
    EXPECT_FALSE(g.is_cyclic());
}

TEST(RangeGraph, EdgeToUnknownVertexIsNotRecorded)
{
    range_graph g;
    g.add_vertex(P);
    EXPECT_FALSE(g.add_edge(P, Q));
    EXPECT_FALSE(g.add_edge(Q, P));
    EXPECT_EQ(sorted(g), std::vector<range_t>{P});
    EXPECT_FALSE(g.is_cyclic());
}

// Vertices that differ only in a flag are different vertices.
TEST(RangeGraph, FlagsTellVerticesApart)
{
    range_t absolute = P;
    // Only row_abs differs, yet range_t::hash and equality treat the two as separate vertices.
    absolute.first.row_abs = 1;
    range_graph g;
    add_vertices(g, {P, absolute});
    g.add_edge(P, absolute);
    EXPECT_EQ(sorted(g), (std::vector<range_t>{absolute, P}));
}

TEST(RangeGraph, LongChainNeedsNoDeepStack)
{
    // The order must run exactly from n down to 1, and closing the chain from n back to 1 must
    // then be seen as a cycle.
    constexpr int32_t n = 100000;
    range_graph g;
    for (int32_t i = 1; i <= n; ++i)
        g.add_vertex(cell(i));
    for (int32_t i = 1; i < n; ++i)
        g.add_edge(cell(i), cell(i + 1));
    const auto order = sorted(g);
    ASSERT_EQ(order.size(), static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        ASSERT_EQ(order[static_cast<size_t>(i)], cell(n - i));
    EXPECT_FALSE(g.is_cyclic());
    g.add_edge(cell(n), cell(1));
    EXPECT_TRUE(g.is_cyclic());
}

} // namespace
