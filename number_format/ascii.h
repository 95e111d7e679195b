/*
 * Locale-independent ASCII helpers for format-code words: only A to Z are lowered, and the
 * case-insensitive checks expect their second word already in lower case.
 */
#pragma once

#include <string_view>

namespace xq::numfmt {

constexpr char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool is_ascii_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether text equals the lower-case word `lower`, ignoring ASCII case.
constexpr bool iequals(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (ascii_lower(text[i]) != lower[i])
            return false;
    return true;
}

constexpr bool istarts_with(std::string_view text, std::string_view lower)
{
    // A text shorter than the word never matches.
    return text.size() >= lower.size() && iequals(text.substr(0, lower.size()), lower);
}

} // namespace xq::numfmt
