#pragma once

#include <cstdint>

namespace xq::mta {

// A count of rows or columns arrives as an unsigned number, so a negative count has wrapped
// to a huge one. Counts below 1 are refused with the last message before anything changes;
// the accepted count is handed back as a signed 64-bit number for the arithmetic that follows.
bool accept_line_count(uint64_t count, int64_t& accepted);

} // namespace xq::mta
