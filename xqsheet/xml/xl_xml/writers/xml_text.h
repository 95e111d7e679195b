#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace xq {

// Room for any double, integer or A1 reference the writers format on the stack.
using number_buffer = std::array<char, 32>;

// The fewest digits that read back as the same double, in the notation %g would choose:
// 1.5, 3000000000, 0.30000000000000004, 1e-07, 1e+20.
std::string_view shortest_number(number_buffer& buffer, double value) noexcept;
std::string_view integer_text(number_buffer& buffer, long long value) noexcept;
// "rId" and the number: the id of a relationship the writer numbers itself.
std::string relationship_id(std::uint64_t number);
// The A1 text of a cell; empty outside the sheet's limits.
std::string_view a1_text(number_buffer& buffer, int row, int col) noexcept;

} // namespace xq
