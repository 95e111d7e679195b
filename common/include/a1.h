#pragma once

#include <string>
#include <unordered_set>

#include "common/include/range.h"

namespace xq {

using range_set_t = std::unordered_set<range_t, range_t::hash>;

// Column letters and row digits; empty when outside the limits.
std::string to_a1(int32_t row, int32_t col);
// Leading letters of the text as a column number (not checked against the limits).
int32_t string_to_column(const char* text);
// The first run of digits in the text as a row number (not checked against the limits).
int32_t string_to_row(const char* text);
void string_to_ref(const char* text, coord_t& ref);
// "A1" or "A1:B2"; every field of the result starts at zero. An empty text gives zeros.
void string_to_range(const char* text, range_t& range);
std::string to_range_string(const range_t& range);
std::string to_a1_range_string(const range_t& range);
// Ranges separated by white space.
void string_to_cell_range_set(const char* text, range_set_t& ranges);

} // namespace xq
