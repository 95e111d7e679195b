/*
 * Tests memory_pool, which hands out runs of fixed-size units from blocks that grow as needed.
 * Covered are unit-size rounding, block growth, first-fit reuse and merging of freed runs, and
 * release of emptied blocks. Bad frees and oversized requests must be refused. Per-unit property
 * bytes, copying between pools, and release, copy and move of the pool itself are checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/pool/memory_pool.h"

namespace {

using bytes = unsigned char*;

bytes at(void* base, std::uint64_t units, std::uint64_t unit_size = 8)
{
    // Address of unit number units from base, counting unit_size bytes per unit.
    return static_cast<bytes>(base) + units * unit_size;
}

void expect_error(const std::function<void()>& f, const char* message)
{
    try {
        f();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const xq::general_error& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

TEST(MemoryPool, UnitSizeIsRounded)
{
    // Sizes round up to a multiple of 4 with 8 as the least, so 9 becomes 12 and 57 becomes 60.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {{1, 8}, {8, 8}, {9, 12}, {56, 56}, {57, 60}};
    for (auto [requested, expected] : cases)
        EXPECT_EQ(xq::memory_pool(requested, false, false).get_unit_size(), expected) << requested;
}

TEST(MemoryPool, BlocksGrowByHalf)
{
    xq::memory_pool pool(8, false, false);
    // A request for zero units gives null.
    EXPECT_EQ(pool.alloc(0), nullptr);
    std::vector<bytes> units;
    for (int i = 0; i < 10; ++i)
        units.push_back(static_cast<bytes>(pool.alloc(1)));
    // Blocks of 2, 3 and 4 units: contiguous inside a block, a new block after it is full.
    const std::vector<int> block_starts = {0, 2, 5, 9};
    // The starts 0, 2, 5 and 9 are running sums of the block sizes; every other unit lies 8 bytes
    // after the one before it.
    for (int i = 1; i < 10; ++i) {
        const bool starts_block = std::find(block_starts.begin(), block_starts.end(), i) != block_starts.end();
        EXPECT_EQ(units[i] == units[i - 1] + 8, !starts_block) << i;
    }
    EXPECT_EQ(pool.get_used_units(), 10u);
}

TEST(MemoryPool, EmptiedBlockIsReleasedAndOthersStayValid)
{
    xq::memory_pool pool(8, true, false);
    void* a = pool.alloc(1);
    void* b = pool.alloc(1);
    void* c = pool.alloc(1); // second block
    // a and b fill the first block of 2 units, so c is the first unit of the second block.
    pool.set_prop(5, c);
    pool.free(a, 1);
    EXPECT_NE(pool.get_prop(b), nullptr);
    pool.free(b, 1);
    // Freeing b empties the first block, which is released, so b's address no longer maps to any
    // block.
    EXPECT_EQ(pool.get_prop(b), nullptr); // its block is gone
    ASSERT_NE(pool.get_prop(c), nullptr);
    EXPECT_EQ(*pool.get_prop(c), 5);
    EXPECT_EQ(pool.get_used_units(), 1u);
    pool.free(c, 1);
    EXPECT_EQ(pool.get_used_units(), 0u);
}

// Leaves free runs [0,2) and [3,8) in a block of 10 units at p.
void* fragment(xq::memory_pool& pool)
{
    // With a first block of 10 units, this alloc(10) fills it, and the two frees leave units 2, 8
    // and 9 in use.
    void* p = pool.alloc(10);
    pool.free(at(p, 0), 2);
    pool.free(at(p, 3), 5);
    return p;
}

TEST(MemoryPool, FirstFitInsideTheBlock)
{
    xq::memory_pool pool(8, false, false, std::uint64_t{10});
    void* p = fragment(pool);
    EXPECT_EQ(pool.get_used_units(), 3u);
    EXPECT_EQ(pool.alloc(3), at(p, 3)); // the 2-run is too short
    void* elsewhere = pool.alloc(3);    // runs of 2 are left: a new block
    EXPECT_TRUE(elsewhere < p || elsewhere >= at(p, 10));
    EXPECT_EQ(pool.alloc(2), at(p, 0));
    EXPECT_EQ(pool.alloc(2), at(p, 6)); // what the 5-run left
    // 3 units left by fragment, plus 3, 3, 2 and 2, makes 13.
    EXPECT_EQ(pool.get_used_units(), 13u);
}

TEST(MemoryPool, FreedUnitJoinsBothNeighbours)
{
    xq::memory_pool pool(8, false, false, std::uint64_t{10});
    void* p = fragment(pool);
    pool.free(at(p, 2), 1);
    // Freeing unit 2 joins [0,2), itself and [3,8) into one run of 8 at p; with units 8 and 9
    // still used, the count is 10.
    EXPECT_EQ(pool.alloc(8), p);
    EXPECT_EQ(pool.get_used_units(), 10u);
}

TEST(MemoryPool, FreeingFreeUnits)
{
    xq::memory_pool pool(8, false, false);
    void* a = pool.alloc(1);
    void* b = pool.alloc(1);
    void* c = pool.alloc(1);
    // The 5 units fill a block of 2 (a, b) and a block of 3 (c and two more).
    pool.alloc(1);
    pool.alloc(1);
    pool.free(a, 1);
    pool.free(c, 1);
    EXPECT_EQ(pool.get_used_units(), 3u);
    pool.free(a, 1); // twice: ignored
    pool.free(nullptr, 1);
    pool.free(b, 0);
    int outside = 0;
    pool.free(&outside, 1);
    EXPECT_EQ(pool.get_used_units(), 3u);
    // a is already free, so the two-unit range starting at a includes a unit that is not in use,
    // and the call throws.
    expect_error([&] { pool.free(a, 2); }, "error: There are unallocated units in the released units.");
    // A range running past the end of its block is refused rather than corrupting the pool.
    expect_error([&] { pool.free(b, 2); }, "error: There are unallocated units in the released units.");
    // Both refused frees leave the count at 3, so neither one freed any part of its range.
    EXPECT_EQ(pool.get_used_units(), 3u);
}

TEST(MemoryPool, TooManyUnitsAtOnce)
{
    const char* message = "error: Out of the maximum quantity that can be allocated at a time.";
    xq::memory_pool pool(8, false, false);
    // A single request must stay below 2^32 units, whether it comes through alloc or as the
    // constructor's unit count.
    expect_error([&] { pool.alloc(4294967296u); }, message);
    expect_error([] { xq::memory_pool(8, false, false, std::uint64_t{4294967296u}); }, message);
    EXPECT_EQ(pool.get_used_units(), 0u);
}

TEST(MemoryPool, PropertyBytes)
{
    xq::memory_pool plain(8, false, false);
    void* u = plain.alloc(1);
    EXPECT_EQ(plain.get_prop(u), nullptr);
    EXPECT_EQ(plain.get_add_prop(u), nullptr);

    // Unit size 16 with both property bytes and first blocks of 4 units.
    xq::memory_pool pool(16, true, true, std::uint64_t{4});
    void* p = pool.alloc(4);
    ASSERT_NE(pool.get_prop(at(p, 2, 16)), nullptr);
    EXPECT_EQ(*pool.get_prop(at(p, 2, 16)), 0);
    // at(p, 2, 16) + 5 is byte 5 of unit 2, so unit 2's property is the one that changes.
    pool.set_prop(-3, at(p, 2, 16) + 5); // any address inside the unit
    pool.set_add_prop(7, at(p, 1, 16));
    EXPECT_EQ(*pool.get_prop(at(p, 2, 16)), -3);
    EXPECT_EQ(*pool.get_add_prop(at(p, 1, 16)), 7);
    // The two property bytes are kept apart, and a fresh unit has 0 in each.
    EXPECT_EQ(*pool.get_add_prop(at(p, 2, 16)), 0);
    int outside = 0;
    EXPECT_EQ(pool.get_prop(&outside), nullptr);
    // A set on an address outside the pool does not throw.
    pool.set_prop(1, &outside);

    // The (unit size, n) form keeps property bytes only when n is not 0.
    xq::memory_pool with(8, std::uint64_t{1});
    xq::memory_pool without(8, std::uint64_t{0});
    EXPECT_NE(with.get_prop(with.alloc(1)), nullptr);
    EXPECT_EQ(without.get_prop(without.alloc(1)), nullptr);
}

TEST(MemoryPool, CopyMovesDataAndProperties)
{
    xq::memory_pool source(8, true, false, std::uint64_t{4});
    xq::memory_pool target(8, true, false, std::uint64_t{4});
    auto* from = static_cast<std::uint64_t*>(source.alloc(2));
    auto* to = static_cast<std::uint64_t*>(target.alloc(2));
    from[0] = 11;
    from[1] = 22;
    source.set_prop(9, &from[1]);
    EXPECT_TRUE(target.copy(source, from, to, 2));
    EXPECT_EQ(to[0], 11u);
    EXPECT_EQ(to[1], 22u);
    // The property travels with the unit, from from[1] to to[1].
    EXPECT_EQ(*target.get_prop(&to[1]), 9);

    to[0] = 1;
    // Zero units copies nothing and still reports success.
    EXPECT_TRUE(target.copy(source, from, to, 0));
    EXPECT_EQ(to[0], 1u);
    std::uint64_t outside = 0;
    EXPECT_FALSE(target.copy(source, &outside, to, 1));
    EXPECT_FALSE(target.copy(source, from, &outside, 1));
    // Five units run past the four-unit block, so the copy is refused.
    EXPECT_FALSE(target.copy(source, from, to, 5)); // past the end of the blocks

    // Overlapping ranges inside one pool.
    EXPECT_TRUE(source.copy(source, &from[0], &from[1], 1));
    // from[1] receives from[0]'s 11 although the two ranges lie only one unit apart.
    EXPECT_EQ(from[1], 11u);
}

TEST(MemoryPool, ReleaseCopyAndMove)
{
    xq::memory_pool pool(24, true, false);
    pool.alloc(3);
    pool.alloc(10);
    // release drops every block and unit, and the pool can still allocate afterwards.
    pool.release();
    EXPECT_EQ(pool.get_used_units(), 0u);
    EXPECT_NE(pool.alloc(2), nullptr);

    // A copy takes the settings but not the allocations: 0 used units, unit size 24, property
    // bytes kept.
    xq::memory_pool copy(pool);
    EXPECT_EQ(copy.get_unit_size(), 24u);
    EXPECT_EQ(copy.get_used_units(), 0u);
    EXPECT_NE(copy.get_prop(copy.alloc(1)), nullptr);

    xq::memory_pool moved(std::move(pool));
    // A move carries the 2 allocated units across to the new pool.
    EXPECT_EQ(moved.get_used_units(), 2u);
}

} // namespace
