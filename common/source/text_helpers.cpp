/*
 * Small text helpers that work on raw bytes: they trim ASCII blanks, count characters and UTF-16
 * units in UTF-8 text, and upper- or lower-case a C string in place. None of them checks that the
 * UTF-8 is valid; each classifies bytes by their high bits alone.
 */
#include "common/include/text_helpers.h"

#include <cctype>
#include <cstring>

namespace xq {

std::size_t measure(const char* text) noexcept
{
    return std::strlen(text);
}

std::string_view trim_blanks(std::string_view text) noexcept
{
    // A plain loop: every loaded cell value passes here, mostly without a blank.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && blank(text[first]))
        ++first;
    if (first == end)
        return {};
    // This loop needs no bound: the first loop stopped on a non-blank byte, so this one stops at
    // that byte at the latest.
    while (blank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

std::size_t utf8_strlen(std::string_view text) noexcept
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Steps by the length that the lead byte announces, without looking at continuation bytes;
        // a stray byte counts as one character. For example, C3 A9 21 ("é!") counts 2.
        if (lead < 0x80)
            i += 1;
        else if ((lead & 0xE0) == 0xC0)
            i += 2;
        else if ((lead & 0xF0) == 0xE0)
            i += 3;
        else if ((lead & 0xF8) == 0xF0)
            i += 4;
        else
            i += 1;
    }
    return count;
}

std::size_t utf16_length(std::string_view text) noexcept
{
    std::size_t units = 0;
    for (const char c : text) {
        // Counts only non-continuation bytes: "a😀" is 61 F0 9F 98 80, which gives 1 + 2 = 3 units.
        const auto byte = static_cast<unsigned char>(c);
        // A lead byte starts a character; a four-byte one needs a surrogate pair.
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

char* strupr(char* text) noexcept
{
    // A null pointer comes back unchanged. Each byte goes through unsigned char because
    // std::toupper and std::tolower take only unsigned char values or EOF.
    if (text)
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return text;
}

char* strlwr(char* text) noexcept
{
    if (text)
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return text;
}

} // namespace xq
