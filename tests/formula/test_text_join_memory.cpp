#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "interpreter_support.h"

// Every operator new of this test program goes through a counter of the bytes alive, so a test
// can measure what an evaluation holds at its peak. An address-space limit would do the same
// without a counter, but the sanitizers cannot run under one.
namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
// Past this many live bytes an allocation fails, so a runaway evaluation ends quickly.
constexpr std::size_t ceiling = std::size_t{256} << 20;

void* counted_new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (counting.load(std::memory_order_relaxed)) {
        const std::size_t now = live += malloc_usable_size(p);
        std::size_t seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        if (now > ceiling) {
            live -= malloc_usable_size(p);
            std::free(p);
            throw std::bad_alloc();
        }
    }
    return p;
}

void counted_delete(void* p) noexcept
{
    if (p && counting.load(std::memory_order_relaxed))
        live -= std::min(live.load(), malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(std::size_t size)
{
    return counted_new(size);
}

void* operator new[](std::size_t size)
{
    return counted_new(size);
}

void operator delete(void* p) noexcept
{
    counted_delete(p);
}

void operator delete[](void* p) noexcept
{
    counted_delete(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    counted_delete(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    counted_delete(p);
}

namespace {

using namespace xq::mta::formula;

// The most the evaluation may hold beyond what it held before, per join.
constexpr std::size_t bytes_per_join = 200;

void expect_linear_join(const std::string& formula, const std::string& expected, std::size_t joins)
{
    interpreter_fixture f;
    f.parsed(formula);
    live = 0;
    peak = 0;
    counting = true;
    const auto& value = f.run();
    counting = false;
    ASSERT_TRUE(value && std::holds_alternative<std::string>(*value));
    EXPECT_EQ(std::get<std::string>(*value), expected);
    EXPECT_LT(peak.load(), joins * bytes_per_join) << "peak of " << peak.load() << " bytes";
}

TEST(TextJoinMemory, ChainOfJoinsHoldsOnlyItsResult)
{
    constexpr std::size_t joins = 100000;
    std::string formula = "1";
    for (std::size_t i = 0; i < joins; ++i)
        formula += "&1";
    expect_linear_join(formula, std::string(joins + 1, '1'), joins);
}

TEST(TextJoinMemory, JoinsOfJoinsHoldOnlyTheirResult)
{
    // Parenthesised chains joined again, and texts of several characters.
    constexpr std::size_t groups = 20000;
    std::string formula = "\"ab\"";
    std::string expected = "ab";
    for (std::size_t i = 0; i < groups; ++i) {
        formula += "&(\"x\"&2&3)";
        expected += "x23";
    }
    expect_linear_join(formula, expected, groups * 3);
}

} // namespace
