#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace xq {

// A few threads running queued tasks. Starting a thread may fail (a process limit, a sandbox):
// the pool then has fewer threads or none, and a caller whose task was not queued runs the work
// itself, so nothing depends on the pool having threads.
class worker_pool {
public:
    explicit worker_pool(unsigned threads);
    ~worker_pool();

    worker_pool(const worker_pool&) = delete;
    worker_pool& operator=(const worker_pool&) = delete;

    // The process-wide pool, started on first use: one thread fewer than the usable cores, at most four
    // (more only costs memory: the work it takes keeps up with one writer at that count).
    static worker_pool& shared();

    // Queues the task; false (nothing queued) when the pool has no thread.
    bool submit(std::function<void()> task);
    unsigned threads() const noexcept { return static_cast<unsigned>(m_threads.size()); }

private:
    void run__();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

// One piece of work whose result one thread needs: a worker runs it, or the thread itself when
// it needs the result before any worker took it. So the work gets done with or without threads.
// The owner that offered a task claims it or waits for it before it lets the task go.
class pool_task {
public:
    virtual ~pool_task() = default;

    // Offers the task to the pool's workers; without a pool or a thread it waits for wait().
    static void offer(const std::shared_ptr<pool_task>& task, worker_pool* pool);

    // Takes a task nobody started; true means the caller must run() it.
    bool claim();
    void run() noexcept;
    bool done();
    // Runs the task here if nobody started it, else waits until it is done.
    void wait();

protected:
    virtual void work() noexcept = 0;

private:
    enum class state_t { pending, running, done };
    // Where the task stands. A queued offer holds this and not the task, so the task and the
    // memory it holds go when the owner lets it go, not whenever a worker comes round to it.
    struct progress {
        std::mutex mutex;
        std::condition_variable finished;
        state_t state = state_t::pending;
    };

    static bool claim_(progress& at);
    // Marks the task done and wakes whoever waits for it.
    static void finish_(progress& at) noexcept;

    std::shared_ptr<progress> m_progress = std::make_shared<progress>();
};

} // namespace xq
