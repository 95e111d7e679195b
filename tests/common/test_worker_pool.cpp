#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "common/include/worker_pool.h"

namespace {

struct noted_task : xq::pool_task {
    void work() noexcept override { ran = true; }
    bool ran = false;
};

// Offers a task, waits for it, lets it go; whether it is gone then.
bool gone_with_its_owner(xq::worker_pool& pool)
{
    auto task = std::make_shared<noted_task>();
    const std::weak_ptr<noted_task> watch = task;
    xq::pool_task::offer(task, &pool);
    task->wait();
    EXPECT_TRUE(task->ran);
    task.reset();
    return watch.expired();
}

// A task's memory goes when its owner lets it go, whoever ran it: not later, when a worker comes
// round to the queued offer or leaves the task it ran.
TEST(PoolTaskThreads, ATaskGoesWithItsOwnerWhoeverRanIt)
{
    xq::worker_pool pool(1);
    {
        // The only worker is busy: the owner runs the task itself.
        std::promise<void> release;
        const std::shared_future<void> gate = release.get_future().share();
        pool.submit([gate] { gate.wait(); });
        EXPECT_TRUE(gone_with_its_owner(pool));
        release.set_value();
    }
    // The worker is free and runs it, or the owner does if it comes first.
    for (int round = 0; round < 200; ++round)
        ASSERT_TRUE(gone_with_its_owner(pool)) << "round " << round;
}

} // namespace
