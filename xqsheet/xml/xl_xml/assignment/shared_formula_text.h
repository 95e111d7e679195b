#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xq {

// The text of a shared formula as it reads in a cell rows and columns away from its master:
// each relative row or column of an A1 reference (cells, and whole columns or rows such as
// A:B and 1:2) moves by the offset; absolute parts, string literals, quoted sheet names,
// bracketed parts and names stay as written. A reference moved off the sheet becomes "#REF!".
std::string shift_formula_text(std::string_view master, std::int32_t rows, std::int32_t columns);

} // namespace xq
