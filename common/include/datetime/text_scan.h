#pragma once

#include <cstddef>
#include <string_view>

namespace xq::detail::datetime {

// ASCII classes, independent of the C locale and safe for any char value.
constexpr bool is_digit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr bool is_letter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The white space of the "C" locale.
constexpr bool is_blank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline void advance(std::string_view& text, std::size_t& consumed, std::size_t count) noexcept
{
    text.remove_prefix(count);
    consumed += count;
}

inline void skip_blanks(std::string_view& text, std::size_t& consumed) noexcept
{
    std::size_t count = 0;
    while (count < text.size() && is_blank(text[count]))
        ++count;
    advance(text, consumed, count);
}

} // namespace xq::detail::datetime
