#pragma once

#include <algorithm>
#include <random>
#include <vector>

namespace xq_bench {

// The rows 1..count in an order drawn the same on every run.
inline std::vector<int> shuffled_rows(int count)
{
    std::vector<int> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(rows.begin(), rows.end(), std::mt19937(12345));
    return rows;
}

} // namespace xq_bench
