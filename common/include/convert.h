#pragma once

#include <cstdint>
#include <string_view>

#include "common/include/xml_space_enum.h"

namespace xq {

// Strict conversion of a whole text to a number: one leading "+", then "-" for signed types,
// nothing left over, and the value within range. With trim, white space around the text is
// dropped first. Failures raise std::invalid_argument quoting the text as given.
// Instantiated for int, long, unsigned short, unsigned char, unsigned long and double.
template <class T>
T to_number(std::string_view text, bool trim = false);

template <class T>
T to_number(const char* text, bool trim = false);

// Position of value in a comma-separated list of names (get_enum_value_position); raises
// std::runtime_error "invalid enumeration string value: \"...\"" when it is not listed.
std::int32_t enum_value_of(const char* list, std::string_view value);

namespace mta {

// Raises std::runtime_error "invalid enumeration string value: \"...\"" for other texts.
xml_space_enum get_xml_space_enum_value(std::string_view text);

} // namespace mta

} // namespace xq

// Position of name in a comma-separated list of names, -1 when absent or the list is null.
// Blanks in the list are ignored; an entry "___x" also matches the name x.
std::int32_t get_enum_value_position(const char* list, std::string_view name);
