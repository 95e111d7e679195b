/*
 * Checks a row or column count and returns it signed.
 */
#include "mta/table/utils/line_count.h"

#include "common/include/runtime_message.h"

namespace xq::mta {

bool accept_line_count(uint64_t count, int64_t& accepted)
{
    // Counts from 2^63 up turn negative here, so they are refused as well.
    const auto signed_count = static_cast<int64_t>(count);
    if (signed_count < 1)
        return refuse("The number of rows or columns must be at least 1.");
    accepted = signed_count;
    return true;
}

} // namespace xq::mta
