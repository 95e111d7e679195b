#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/include/range.h"

namespace xq::mta::formula {

// An A1 address relative to the formula's cell at origin; parts without "$" are stored
// in the relative form. Sizes past the sheet are accepted, numbers past 32 bits are not.
std::optional<ref_t> a1_to_address(std::string_view text, const coord_t& origin);

// Whether a position in the stored form above lies on the sheet: the stored form of one past its
// end, relative or not, lies past its size.
bool within_sheet(const ref_t& ref);

// R<n>C<n> with absolute numbers, R[<k>]C[<k>] with offsets from the origin, or a C part alone
// (the origin's own row); the result has the form a1_to_address gives.
std::optional<ref_t> r1c1_to_address(std::string_view text, const coord_t& origin);

// The row (size 1048576) or column (size 16384) that a stored relative position denotes from the
// formula's own one: the inverse of the stored form above. Empty when the position lies past the
// sheet, which no cell of the sheet may be folded onto.
std::optional<int32_t> relative_to_absolute(int32_t stored, int32_t origin, int32_t size);

} // namespace xq::mta::formula
