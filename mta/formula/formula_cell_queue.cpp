#include "mta/formula/formula_cell_queue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>

#include "mta/formula/formula_cell.h"

namespace xq::mta::formula {

namespace {

// The work shared by the launcher thread and the calling thread during one run.
class interpreter_queue {
public:
    interpreter_queue(std::size_t count, std::size_t limit, const std::function<void(std::size_t)>& task)
        : m_count(count), m_limit(limit), m_task(task)
    {
    }

    // On the launcher thread: starts the tasks in order while there is room and no stop.
    void launch()
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopped || m_in_flight < m_limit; });
            if (m_stopped)
                break;
            try {
                m_futures.push_back(std::async(std::launch::async, m_task, i));
            } catch (...) {
                // A task that cannot be started ends the run like a failed one.
                m_launch_error = std::current_exception();
                break;
            }
            ++m_in_flight;
            m_changed.notify_all();
        }
        std::lock_guard lock(m_mutex);
        m_launcher_done = true;
        m_changed.notify_all();
    }

    // On the calling thread: takes the results in order until all are in or one failed.
    std::exception_ptr take_all()
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            std::future<void> next;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_futures.empty() || m_launcher_done; });
                if (m_futures.empty())
                    return m_launch_error;
                next = std::move(m_futures.front());
                m_futures.pop_front();
            }
            std::exception_ptr failure;
            try {
                next.get();
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard lock(m_mutex);
            --m_in_flight;
            if (failure)
                m_stopped = true;
            m_changed.notify_all();
            if (failure)
                return failure;
        }
        return nullptr;
    }

private:
    const std::size_t m_count;
    const std::size_t m_limit;
    const std::function<void(std::size_t)>& m_task;
    // Started tasks not yet taken; destroying one waits for its task.
    std::deque<std::future<void>> m_futures;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Futures queued plus the one being waited for.
    std::size_t m_in_flight = 0;
    bool m_stopped = false;
    bool m_launcher_done = false;
    std::exception_ptr m_launch_error;
};

} // namespace

std::size_t queue_limit(std::size_t thread_count)
{
    if (thread_count != 0)
        return thread_count;
    return std::max<std::size_t>(std::thread::hardware_concurrency(), 2);
}

void run_in_order(std::size_t count, std::size_t limit, const std::function<void(std::size_t)>& task)
{
    interpreter_queue queue(count, std::max<std::size_t>(limit, 1), task);
    std::thread launcher([&queue] { queue.launch(); });
    const std::exception_ptr failure = queue.take_all();
    launcher.join();
    if (failure)
        std::rethrow_exception(failure);
}

class formula_cell_queue_t::impl {
public:
    impl(const std::vector<formula_cell*>& cells, std::size_t thread_count)
        : cells(cells), thread_count(thread_count)
    {
    }

    std::vector<formula_cell*> cells;
    std::size_t thread_count;
};

formula_cell_queue_t::formula_cell_queue_t(std::vector<formula_cell*>&& cells, std::size_t thread_count)
    : m_impl(std::make_unique<impl>(cells, thread_count))
{
}

formula_cell_queue_t::~formula_cell_queue_t() = default;

void formula_cell_queue_t::calc()
{
    const std::vector<formula_cell*>& cells = m_impl->cells;
    run_in_order(cells.size(), queue_limit(m_impl->thread_count), [&cells](std::size_t i) { cells[i]->interpret(); });
}

} // namespace xq::mta::formula
