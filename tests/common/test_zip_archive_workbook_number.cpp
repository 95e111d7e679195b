/*
 * Checks that each constructed workbook_part_t takes the next sheet number from one counter shared
 * by all threads. Two workbooks built in turn get consecutive numbers. Then four threads build
 * 2000 each, and the test checks that every thread's numbers rise, that no number repeats, and
 * that together they fill the next 8000 numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "xqsheet/parts/internal/include/workbook_part.h"

namespace {

// Workbooks built on several threads at once never share a number, and numbers are not reused.
TEST(WorkbookPartNumber, UniqueAcrossThreads)
{
    const int first = xq::workbook_part_t().get_sheet_id();
    EXPECT_GE(first, 1);
    EXPECT_EQ(xq::workbook_part_t().get_sheet_id(), first + 1);

    constexpr int threads = 4, per_thread = 2000;
    std::vector<std::vector<int>> taken(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&taken, t] {
            for (int i = 0; i < per_thread; ++i)
                taken[t].push_back(xq::workbook_part_t().get_sheet_id());
        });
    for (auto& w : workers)
        w.join();

    std::vector<int> all;
    for (const auto& numbers : taken) {
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        all.insert(all.end(), numbers.begin(), numbers.end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // The two workbooks built first used first and first + 1, so the threaded numbers start at
    // first + 2 and, with 4 × 2000 = 8000 of them, end at first + 8001.
    EXPECT_EQ(all.front(), first + 2);
    EXPECT_EQ(all.back(), first + 1 + threads * per_thread);
}

} // namespace
