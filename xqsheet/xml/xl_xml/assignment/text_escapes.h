#pragma once

#include <string>
#include <string_view>

namespace xq {

// Whether the text holds anything decode_text_escapes would change.
bool has_text_escape(std::string_view text) noexcept;

// Cell and run text with its _xHHHH_ escapes replaced by the UTF-16 code unit they name, read
// left to right, so "_x005F_x0041_" gives "_x0041_". A surrogate pair written as two escapes
// gives its one character; a lone surrogate and any sequence other than "_x", four hex digits
// and "_" stay as written.
std::string decode_text_escapes(std::string_view text);

} // namespace xq
