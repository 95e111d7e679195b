#pragma once

#include <cstdint>
#include <utility>

#include "common/include/runtime_message.h"

namespace xq::mta::detail {

// Puts the reason of a refused edit on the last-message channel; false.
inline bool refuse(const char* message)
{
    runtime_message::get().add_msg(message);
    return false;
}

// Smaller line first.
inline void order(int32_t& first, int32_t& last)
{
    if (last < first)
        std::swap(first, last);
}

} // namespace xq::mta::detail
