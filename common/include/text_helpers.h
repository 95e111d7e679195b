#pragma once

#include <cstddef>
#include <string_view>

namespace xq {

std::size_t measure(const char* text) noexcept;
// The text without the blanks, tabs and line breaks at either end.
std::string_view trim_blanks(std::string_view text) noexcept;
std::size_t utf8_strlen(std::string_view text) noexcept;
// The length of UTF-8 text in UTF-16 code units: what other programs count a text's length in.
std::size_t utf16_length(std::string_view text) noexcept;
char* strupr(char* text) noexcept;
char* strlwr(char* text) noexcept;

} // namespace xq
