/*
 * Tests of the arena that nodes, names, values and attributes are carved from. Blocks come in a
 * standard 16384-byte size, or in a larger request's own size, and are chained by previous and
 * next links. Allocations stay on 8-byte boundaries. erase_node rewinds the arena to a node, and
 * shift_out_allocated_space hands the whole chain to the caller to free later. A pool given an
 * allocator pair gets every block from it and returns every block to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "common/include/xml/xml_pool.h"

namespace {

using namespace xq::xml::sxml;

TEST(XmlPool, BlocksAreSizedByRequest)
{
    xml_pool_t pool;
    EXPECT_EQ(pool.first_block(), nullptr);
    // A pool holds no block until its first request; a node request then opens a standard block.
    pool.allocate_node();
    ASSERT_NE(pool.first_block(), nullptr);
    EXPECT_EQ(pool.current_block()->capacity, 16384u);

    // A long value gets a block of exactly its own size; the next small request a new standard block.
    std::string big(20000, 'x');
    char* copy = pool.allocate_string(big.data(), big.size());
    EXPECT_EQ(pool.current_block()->capacity, 20000u);
    EXPECT_EQ(copy, pool.current_block()->data());
    EXPECT_EQ(std::memcmp(copy, big.data(), big.size()), 0);
    // The 20000-byte block stays in the chain as the previous block of the new standard one.
    pool.allocate_node();
    EXPECT_EQ(pool.current_block()->capacity, 16384u);
    EXPECT_EQ(pool.current_block()->previous->capacity, 20000u);
    EXPECT_EQ(pool.current_block()->next, nullptr);
}

TEST(XmlPool, AllocationsStayAligned)
{
    xml_pool_t pool;
    xml_node_t* node = pool.allocate_node();
    for (std::size_t len : {1u, 3u, 7u, 9u}) {
        pool.allocate_node_name(node, "abcdefghi", len);
        EXPECT_EQ(std::strlen(node->name), len);
        node_attr_t* attr = pool.allocate_attribute(node, "n", 1, "v", 1);
        // A 1-byte name takes 2 bytes with its NUL, yet the attribute and the node after it still
        // start on an 8-byte boundary.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(attr) % 8, 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pool.allocate_node()) % 8, 0u);
    }
    // Fresh nodes carry type 1 and status 2, and the name and attribute calls leave these as they
    // are.
    EXPECT_EQ(node->type, 1);
    EXPECT_EQ(node->status, 2);
}

TEST(XmlPool, AttributesAreListedLastFirst)
{
    xml_pool_t pool;
    // Without a node, nothing is allocated, not even a first block.
    EXPECT_EQ(pool.allocate_attribute(nullptr, "a", 1, "1", 1), nullptr);
    EXPECT_EQ(pool.first_block(), nullptr);
    xml_node_t* node = pool.allocate_node();
    pool.allocate_attribute(node, "a", 1, "1", 1);
    pool.allocate_attribute(node, "b", 1, "2", 1);
    ASSERT_NE(node->first_attribute, nullptr);
    EXPECT_STREQ(node->first_attribute->name, "b");
    EXPECT_STREQ(node->first_attribute->next->value, "1");
    EXPECT_EQ(node->first_attribute->next->next, nullptr);
}

TEST(XmlPool, AllocateStringCopiesAsAsked)
{
    xml_pool_t pool;
    // A length of 0 copies the whole NUL-terminated string.
    char* with_nul = pool.allocate_string("abc", 0);
    EXPECT_STREQ(with_nul, "abc");
    char* exact = pool.allocate_string("xyz!", 3);
    // Exactly three bytes were reserved: the next allocation starts at the next 8-byte boundary.
    EXPECT_EQ(std::memcmp(exact, "xyz", 3), 0);
    char* next = pool.allocate_string(nullptr, 1);
    EXPECT_EQ(next, exact + 8);
}

TEST(XmlPool, EraseNodePopsTheArenaBack)
{
    xml_pool_t pool;
    xml_node_t* first = pool.allocate_node();
    xml_node_t* second = pool.allocate_node();
    pool.allocate_node_value(second, "text", 4);
    // The value allocated after the node goes with it, so the next node lands at the same address.
    pool.erase_node(second);
    EXPECT_EQ(pool.allocate_node(), second);

    // Erasing the first node of a later block drops that block and every later one.
    std::string big(20000, 'y');
    pool.allocate_string(big.data(), big.size());
    xml_node_t* in_third = pool.allocate_node();
    pool.allocate_string(big.data(), big.size());
    xml_pool_t::header_t* first_block = pool.first_block();
    // The chain is a standard block, a 20000-byte block, a standard block starting with in_third,
    // and another 20000-byte block. After the erase, the current block is two steps after the
    // first block, with nothing after it.
    pool.erase_node(in_third);
    EXPECT_EQ(pool.current_block()->next, nullptr);
    EXPECT_EQ(pool.current_block()->previous->previous, first_block);
    EXPECT_EQ(pool.allocate_node(), in_third);
    // Nodes before the erased one are untouched.
    EXPECT_EQ(first->type, 1);

    // An address held by no block leaves the arena unchanged.
    xml_node_t outside{};
    xml_pool_t::header_t* current = pool.current_block();
    pool.erase_node(&outside);
    EXPECT_EQ(pool.current_block(), current);
}

TEST(XmlPool, ShiftOutHandsTheChainOver)
{
    xml_pool_t pool;
    xml_node_t* kept = pool.allocate_node();
    pool.allocate_node_name(kept, "kept", 4);
    // The caller now owns the chain; its contents stay readable until it is passed to
    // free_allocated_space.
    xml_pool_t::header_t* chain = pool.shift_out_allocated_space();
    EXPECT_EQ(pool.first_block(), nullptr);
    xml_node_t* fresh = pool.allocate_node();
    EXPECT_NE(pool.first_block(), chain);
    EXPECT_NE(fresh, kept);
    EXPECT_STREQ(kept->name, "kept");
    pool.free_allocated_space(chain);
}

// These are globals so the capture-less allocator lambdas can reach them.
int g_allocs = 0;
int g_frees = 0;

TEST(XmlPool, CustomAllocatorServesEveryBlock)
{
    {
        xml_pool_t pool;
        pool.set_allocator([](std::size_t n) -> void* { ++g_allocs; return ::operator new(n); },
                           [](void* p) { ++g_frees; ::operator delete(p); });
        // 1000 nodes need more than one block. The pool's destructor returns each block through
        // the custom free, so the two counts match.
        for (int i = 0; i < 1000; ++i)
            pool.allocate_node();
    }
    EXPECT_GT(g_allocs, 1);
    EXPECT_EQ(g_allocs, g_frees);
}

} // namespace
