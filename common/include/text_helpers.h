#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/include/xml/xml_node.h"

namespace xq {

// Byte-exact comparison; false when either side is null.
bool name_is(const char* a, const char* b) noexcept;
// Position of name among the first count names, or -1.
int get_value_sn(const char* name, const char* const* names, int count) noexcept;
// Value of the first attribute of that name, or null.
const char* get_attr_value(const char* name, const xml::sxml::node_attr_t* first) noexcept;
// Replaces each of the count names by its attribute's value (null when absent); returns how many were found.
std::uint32_t get_attr_value(const char** names, int count, const xml::sxml::node_attr_t* first) noexcept;
std::size_t measure(const char* text) noexcept;

// Eight upper-case hexadecimal digits of the low 32 bits, alpha first; writes no NUL.
int RGB2String(char* buffer, std::uint64_t value) noexcept;
// Eight hexadecimal digits to their value; upper-cases the text in place.
std::uint32_t HexStringToNumber(char* text) noexcept;

// The number of a relationship id ("rId7" gives 7); std::invalid_argument or std::out_of_range on failure.
int string_to_relationship_id(const std::string& text);

// 0 null, 1 fits int32, 2 integer beyond int32, 3 decimal with a point, 4 anything else.
int variant_type(const char* text) noexcept;
// 1 integral within int32, 2 integral beyond it, 3 not integral.
int type_of_double(double value) noexcept;
bool DoubleIsEqual(double a, double b) noexcept;
// "%f" without trailing zeros and decimal point.
std::string trim_double_string(double value);
// The text without the blanks, tabs and line breaks at either end.
std::string_view trim_blanks(std::string_view text) noexcept;

std::size_t utf8_strlen(std::string_view text) noexcept;
char* strupr(char* text) noexcept;
char* strlwr(char* text) noexcept;

// The legacy 16-bit password hash of sheet and workbook protection (ECMA-376); 0 for count <= 0.
std::uint16_t GetPasswordHash(const char* password, int count) noexcept;

} // namespace xq
