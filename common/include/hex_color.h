#pragma once

#include <cstdint>

namespace xq {

// Eight upper-case hexadecimal digits of the low 32 bits, alpha first; writes no NUL.
int RGB2String(char* buffer, std::uint64_t value) noexcept;
// Eight hexadecimal digits to their value; upper-cases the text in place.
std::uint32_t HexStringToNumber(char* text) noexcept;

} // namespace xq
