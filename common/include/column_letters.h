#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xq {

// 1 to 26 for a letter of either case, 0 for any other byte.
int32_t column_letter_value(char c);

// Bijective base 26: 1 is A, 27 is AA, 16384 is XFD; empty below 1.
std::string to_column_name(int32_t col);

// Letters (either case) to a column number; the empty text is 0. Empty result for any
// other byte and for a number past 32 bits.
std::optional<int32_t> to_column_num(std::string_view text);

} // namespace xq
