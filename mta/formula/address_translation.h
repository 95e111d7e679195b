#pragma once

#include <cstdint>
#include <string>

namespace xq::mta::formula {

// Bijective base 26: 1 is A, 27 is AA, 16384 is XFD; empty below 1.
std::string to_column_name(int32_t col);

} // namespace xq::mta::formula
