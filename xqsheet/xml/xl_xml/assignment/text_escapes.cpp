/*
 * Decodes the _xHHHH_ escapes of cell and run text into UTF-8. escape_at recognises one escape at
 * the start of a view and yields its 16-bit unit. has_text_escape scans the text for any such
 * escape. decode_text_escapes walks the text once, copying plain bytes and appending each decoded
 * unit, or a joined surrogate pair, through utf8::append.
 */
#include "xqsheet/xml/xl_xml/assignment/text_escapes.h"

#include <cstdint>
#include <iterator>
#include <optional>

#include <utf8.h>

namespace xq {

namespace {

constexpr std::size_t escape_length = 7; // "_x" HHHH "_"

int hex_digit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The code unit of a well-formed escape at the start of the text.
std::optional<std::uint32_t> escape_at(std::string_view text) noexcept
{
    // Seven bytes must be present before any index is read, so text[6] never reaches past the end;
    // "_x41_" and "_x0041" both fail here.
    if (text.size() < escape_length || text[0] != '_' || text[1] != 'x' || text[6] != '_')
        return std::nullopt;
    std::uint32_t unit = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const int digit = hex_digit(text[i]);
        if (digit < 0)
            return std::nullopt;
        // Digits build the unit most significant first: "_x00E9_" gives 0x00E9, which is 233.
        unit = unit * 16 + static_cast<std::uint32_t>(digit);
    }
    return unit;
}

bool is_high_surrogate(std::uint32_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

bool has_text_escape(std::string_view text) noexcept
{
    // Each "_x" is tried in turn, searching from one byte past the last candidate, so in
    // "_x_x0041_" the failed candidate at 0 is skipped and the escape at 2 is found.
    for (std::size_t at = text.find("_x"); at != std::string_view::npos; at = text.find("_x", at + 1))
        if (escape_at(text.substr(at)))
            return true;
    return false;
}

std::string decode_text_escapes(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<std::uint32_t> unit = text[at] == '_' ? escape_at(text.substr(at)) : std::nullopt;
        if (!unit) {
            result += text[at++];
            continue;
        }
        std::uint32_t code_point = *unit;
        std::size_t used = escape_length;
        if (is_high_surrogate(*unit)) {
            const std::optional<std::uint32_t> low = escape_at(text.substr(at + escape_length));
            if (!low || !is_low_surrogate(*low)) {
                result += text[at++];
                continue;
            }
            // A high escape followed by a low one joins into one code point: 0xD83D and 0xDE00
            // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both escapes, 14 bytes in all,
            // are consumed.
            code_point = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
            used += escape_length;
        } else if (is_low_surrogate(*unit)) {
            result += text[at++];
            continue;
        }
        utf8::append(code_point, std::back_inserter(result));
        at += used;
    }
    return result;
}

} // namespace xq
