#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace xq::mta::formula {

class formula_cell;

// The number of tasks that may be in flight: the thread count, or for 0 the hardware's thread
// count with a floor of 2.
std::size_t queue_limit(std::size_t thread_count);

// Runs task(0) .. task(count - 1), each on a thread of its own, with at most `limit` started
// and not yet taken at any time, and takes the results in index order; so with a limit of 1
// the tasks run one after another in order. After a failure no further task is started; the
// tasks already running are waited for, and the first failure in index order is rethrown.
void run_in_order(std::size_t count, std::size_t limit, const std::function<void(std::size_t)>& task);

// Interprets a batch of formula cells, given in calculation order, on worker threads; the
// cells are not owned and must outlive every calc.
class formula_cell_queue_t {
public:
    // A thread count of 0 lets the hardware decide.
    formula_cell_queue_t(std::vector<formula_cell*>&& cells, std::size_t thread_count);
    ~formula_cell_queue_t();
    formula_cell_queue_t(const formula_cell_queue_t&) = delete;
    formula_cell_queue_t& operator=(const formula_cell_queue_t&) = delete;

    // Returns when every started task has ended; rethrows the first failure in order, after
    // which no further cell is started.
    void calc();

private:
    class impl;
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta::formula
