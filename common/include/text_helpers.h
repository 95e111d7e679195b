#pragma once

#include <cstddef>
#include <string_view>

namespace xq {

std::size_t measure(const char* text) noexcept;
// The text without the blanks, tabs and line breaks at either end.
std::string_view trim_blanks(std::string_view text) noexcept;
std::size_t utf8_strlen(std::string_view text) noexcept;
char* strupr(char* text) noexcept;
char* strlwr(char* text) noexcept;

} // namespace xq
