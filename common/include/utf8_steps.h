#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace xq {

// One step through UTF-8 text: a character, or bytes that form none.
struct utf8_step_t {
    std::size_t length = 1; // bytes taken, at least one
    char32_t code = 0;      // the character, when valid
    bool valid = false;
};

// The character that starts at `at` (below the text's size); where the bytes form none, the
// maximal ill-formed subsequence there: the longest start of a well-formed sequence, or the one
// byte that starts none. Replacing each such run by one U+FFFD is the Unicode recommended
// practice that other programs follow: C0 AF gives two, ED A0 80 (a surrogate) three, E2 82
// before a blank one.
utf8_step_t utf8_step_at(std::string_view text, std::size_t at) noexcept;

// The text with each maximal ill-formed subsequence replaced by one U+FFFD.
std::string utf8_repaired(std::string_view text);

// Bytes in UTF-16, as XML tells it from their start (a byte-order mark, FF FE little-endian or
// FE FF big-endian, or else a first unit "<" with a zero byte beside it), as UTF-8 text without
// the mark; each lone surrogate and an odd last byte give one U+FFFD. None for other bytes.
std::optional<std::string> utf8_of_utf16(std::string_view bytes);

} // namespace xq
