#pragma once

#include <string_view>

namespace xq {

// fast_float reports no range error: an overflow comes back as an infinity and an underflow as
// zero. Given the digits that were read and the result, tells those apart from a written
// infinity and a written zero.
bool double_out_of_range(std::string_view number, double value);

} // namespace xq
