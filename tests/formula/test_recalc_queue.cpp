/*
 * Tests run_in_order, which runs a count of indexed tasks with at most a limit running at once,
 * and queue_limit, which maps a thread count to such a limit. A recorder logs start and finish
 * order under a mutex and tracks the peak number of tasks running together. From that log the
 * tests check ordering with one thread, that every task runs exactly once, that the cap holds, and
 * which exception is rethrown when tasks fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "mta/formula/formula_cell_queue.h"

namespace {

using xq::mta::formula::queue_limit;
using xq::mta::formula::run_in_order;

// Records which tasks ran, in what order, and how many ran at once.
struct recorder {
    std::mutex mutex;
    std::vector<size_t> started;
    std::vector<size_t> finished;
    std::atomic<int> running{0};
    std::atomic<int> most{0};

    void run(size_t i)
    {
        {
            std::lock_guard lock(mutex);
            started.push_back(i);
        }
        // running counts live tasks. The loop raises most to now unless another thread already
        // stored a larger value; a failed compare_exchange_weak reloads seen and retries.
        const int now = ++running;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        // The 2 ms pause lets tasks overlap, so a limit above one can actually be reached.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --running;
        std::lock_guard lock(mutex);
        finished.push_back(i);
    }
};

TEST(RecalcQueue, LimitFollowsThreadCount)
{
    EXPECT_EQ(queue_limit(1), 1u);
    EXPECT_EQ(queue_limit(3), 3u);
    // Zero means a default of at least two and at least the hardware concurrency.
    EXPECT_GE(queue_limit(0), 2u);
    EXPECT_GE(queue_limit(0), static_cast<size_t>(std::thread::hardware_concurrency()));
}

TEST(RecalcQueueThreads, EmptyBatchReturns)
{
    // With zero tasks the callback must not be called, whatever the limit.
    for (size_t limit : {1u, 2u, 8u})
        run_in_order(0, limit, [](size_t) { ADD_FAILURE() << "no task expected"; });
}

TEST(RecalcQueueThreads, OneThreadRunsTasksInOrder)
{
    recorder r;
    run_in_order(8, 1, [&r](size_t i) { r.run(i); });
    const std::vector<size_t> expected{0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(r.started, expected);
    EXPECT_EQ(r.finished, expected);
    // With a limit of 1, tasks start and finish in index order and never overlap.
    EXPECT_EQ(r.most.load(), 1);
}

TEST(RecalcQueueThreads, EveryTaskRunsOnceWithinTheLimit)
{
    recorder r;
    run_in_order(30, 3, [&r](size_t i) { r.run(i); });
    // With three workers finishing order is free, so only the sorted set and the peak are checked.
    std::sort(r.finished.begin(), r.finished.end());
    ASSERT_EQ(r.finished.size(), 30u);
    for (size_t i = 0; i < 30; ++i)
        EXPECT_EQ(r.finished[i], i);
    EXPECT_LE(r.most.load(), 3);
}

// The third of five tasks fails: its exception comes out after the first two finished, and
// the run ends although the launcher may be waiting for room.
TEST(RecalcQueueThreads, FailureIsRethrownWithoutHanging)
{
    for (size_t limit : {1u, 2u, 5u}) {
        SCOPED_TRACE(limit);
        recorder r;
        try {
            run_in_order(5, limit, [&r](size_t i) {
                r.run(i);
                if (i == 2)
                    throw std::runtime_error("task 3 failed");
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "task 3 failed");
        }
        std::lock_guard lock(r.mutex);
        EXPECT_NE(std::find(r.finished.begin(), r.finished.end(), 0u), r.finished.end());
        EXPECT_NE(std::find(r.finished.begin(), r.finished.end(), 1u), r.finished.end());
        // With one thread nothing starts after task 2 fails, so exactly 0, 1 and 2 started.
        if (limit == 1) {
            EXPECT_EQ(r.started, (std::vector<size_t>{0, 1, 2}));
        }
    }
}

// Of two failures the earlier in order is the one reported, even when it ends last.
TEST(RecalcQueueThreads, FirstFailureInOrderWins)
{
    try {
        // Task 1 sleeps 20 ms so that task 3 throws first in time, yet task 1's exception is the
        // one rethrown.
        run_in_order(4, 4, [](size_t i) {
            if (i == 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                throw std::runtime_error("second");
            }
            if (i == 3)
                throw std::runtime_error("fourth");
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
}

} // namespace
