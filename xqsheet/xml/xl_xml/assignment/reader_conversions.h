#pragma once

#include <cstdint>
#include <string_view>

#include "xqsheet/core/components/include/worksheet_data.h"

namespace xq {

// True for "1" and for "true" in any letter case; every other text is false.
bool string_to_boolean(const char* text) noexcept;

// A number followed directly by one of the units "pt, pc, pi, mm, cm, in" ("210mm"). A text
// without a number raises std::invalid_argument "stod", one beyond the double range
// std::out_of_range "stod", any other unit the invalid-enumeration error naming it.
void str_to_universal_measure(const char* text, universal_measure& measure);

// Position of a hashing algorithm in "MD2, MD4, MD5, RIPEMD-128, RIPEMD-160, SHA-1, SHA-256,
// SHA-384, SHA-512, WHIRLPOOL"; the names are accepted with and without their hyphen, as
// writers spell them either way. -1 when unlisted.
std::int32_t hash_algorithm_position(std::string_view name) noexcept;

} // namespace xq
