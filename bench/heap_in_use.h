#pragma once

#include <malloc.h>

#include <cstdint>

namespace xq_bench {

// Bytes the heap hands out right now, small chunks and mapped ones alike; signed, so that a
// difference of two readings may show the heap shrinking.
inline std::int64_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

} // namespace xq_bench
