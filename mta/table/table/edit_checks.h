#pragma once

#include <cstdint>
#include <utility>

namespace xq::mta::detail {

// Smaller line first.
inline void order(int32_t& first, int32_t& last)
{
    if (last < first)
        std::swap(first, last);
}

} // namespace xq::mta::detail
