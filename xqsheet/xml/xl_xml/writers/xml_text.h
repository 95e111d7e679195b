#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/include/xml/xml_writer.h"

namespace xq {

// Text content and attribute values as every part writer writes them: the five XML special
// bytes as entities, a CR as "&#13;" (a raw one reads back as a line feed), control characters
// that XML forbids as _xHHHH_, a literal _xHHHH_ kept apart from such an escape by _x005F_, and
// each invalid UTF-8 sequence as U+FFFD, so that a part stays well-formed whatever bytes a caller
// stored. In an attribute a tab or line feed is a character reference too, which a reader keeps
// where it blanks the raw byte.
void write_text(xml::xml_writer& writer, std::string_view text);
void write_text_attr(xml::xml_writer& writer, std::string_view name, std::string_view text);

// A link target as a URI holds it: blanks, control and non-ASCII bytes, the characters
// " < > ^ ` { | } and a "%" that starts no escape are written as %HH; the rest is kept, so an
// encoded target stays as it is.
std::string percent_encoded(std::string_view target);

// Room for any double, integer or A1 reference the writers format on the stack.
using number_buffer = std::array<char, 32>;

// The fewest digits that read back as the same double, in the notation %g would choose:
// 1.5, 3000000000, 0.30000000000000004, 1e-07, 1e+20.
std::string_view shortest_number(number_buffer& buffer, double value) noexcept;
std::string_view integer_text(number_buffer& buffer, long long value) noexcept;
// The A1 text of a cell; empty outside the sheet's limits.
std::string_view a1_text(number_buffer& buffer, int row, int col) noexcept;

} // namespace xq
