#pragma once

#include <string>
#include <string_view>

#include "common/include/xml/xml_writer.h"

// How texts travel inside the parts, in both directions: the _xHHHH_ escapes, line ends and
// character references that every reader decodes and every writer encodes.
namespace xq {

// Whether the text holds anything decode_text_escapes would change.
bool has_text_escape(std::string_view text) noexcept;

// Text with its _xHHHH_ escapes replaced by the UTF-16 code unit they name, read left to
// right, so "_x005F_x0041_" gives "_x0041_". A surrogate pair written as two escapes gives its
// one character; a lone surrogate and any sequence other than "_x", four hex digits and "_"
// stay as written.
std::string decode_text_escapes(std::string_view text);
// A text as a part holds it (an attribute value or element text) with its escapes decoded;
// empty for null. Every reader of a text goes through it, so that no save adds an _x005F_.
std::string decoded_text(const char* text);

// Text content and attribute values as every part writer writes them: the five XML special
// bytes as entities, a CR as "&#13;" (a raw one reads back as a line feed), control characters
// that XML forbids as _xHHHH_ (U+FFFE and U+FFFF too), a literal _xHHHH_ kept apart from such an
// escape by _x005F_, and each maximal ill-formed UTF-8 subsequence as one U+FFFD, so that a part
// stays well-formed whatever bytes a caller stored. In an attribute a tab or line feed is a character reference too, which a reader keeps
// where it blanks the raw byte.
void write_text(xml::xml_writer& writer, std::string_view text);
void write_text_attr(xml::xml_writer& writer, std::string_view name, std::string_view text);
// The text of a shared or inline string item: the same, but a CR as _x000D_.
void write_string_item_text(xml::xml_writer& writer, std::string_view text);

// Whether the text begins or ends with a blank, which a reader trims unless xml:space says
// to preserve it.
bool needs_preserve(std::string_view text) noexcept;
// xml:space="preserve" for such a text, before the start tag closes.
void write_space_attr(xml::xml_writer& writer, std::string_view text);
// <name>text</name>, with xml:space="preserve" where the text needs it.
void write_text_element(xml::xml_writer& writer, std::string_view name, std::string_view text);

// A link target as a URI holds it: blanks, control and non-ASCII bytes, the characters
// " < > ^ ` { | } and a "%" that starts no escape are written as %HH; the rest is kept, so an
// encoded target stays as it is.
std::string percent_encoded(std::string_view target);

} // namespace xq
