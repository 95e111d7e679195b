#include "common/include/worker_pool.h"

#include <algorithm>
#include <system_error>

#include <sched.h>

namespace xq {

worker_pool::worker_pool(unsigned threads)
{
    for (unsigned i = 0; i < threads; ++i) {
        try {
            m_threads.emplace_back([this] { run__(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

worker_pool::~worker_pool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

namespace {

// The cores this process may run on (a container or taskset allows fewer than the machine has).
unsigned usable_cores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

} // namespace

worker_pool& worker_pool::shared()
{
    static worker_pool pool(std::min(std::max(usable_cores(), 1u) - 1, 4u));
    return pool;
}

bool worker_pool::submit(std::function<void()> task)
{
    if (m_threads.empty())
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
    return true;
}

void worker_pool::run__()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

void pool_task::offer(const std::shared_ptr<pool_task>& task, worker_pool* pool)
{
    // The task itself is used only once claimed: its owner then waits for it before letting it
    // go, and the worker touches only the shared progress once the work is done.
    if (pool)
        pool->submit([at = task->m_progress, claimed = task.get()] {
            if (!claim_(*at))
                return;
            claimed->work();
            finish_(*at);
        });
}

bool pool_task::claim_(progress& at)
{
    std::lock_guard lock(at.mutex);
    if (at.state != state_t::pending)
        return false;
    at.state = state_t::running;
    return true;
}

void pool_task::finish_(progress& at) noexcept
{
    // Woken under the lock: a waiter that sees the task done may let it go at once.
    std::lock_guard lock(at.mutex);
    at.state = state_t::done;
    at.finished.notify_all();
}

bool pool_task::claim()
{
    return claim_(*m_progress);
}

void pool_task::run() noexcept
{
    work();
    finish_(*m_progress);
}

bool pool_task::done()
{
    std::lock_guard lock(m_progress->mutex);
    return m_progress->state == state_t::done;
}

void pool_task::wait()
{
    if (claim()) {
        run();
        return;
    }
    std::unique_lock lock(m_progress->mutex);
    m_progress->finished.wait(lock, [this] { return m_progress->state == state_t::done; });
}

} // namespace xq
