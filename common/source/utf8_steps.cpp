/*
 * Decodes UTF-8 one character at a time against the strict ranges of well-formed UTF-8. On top of
 * that it builds a repair that replaces each ill-formed sequence with U+FFFD, and a converter from
 * UTF-16 bytes to UTF-8. A step reports how many bytes it consumed even when the sequence is bad,
 * so the repair moves past exactly the broken part and resumes on the next byte.
 */
#include "common/include/utf8_steps.h"

#include <utf8.h>

#include <iterator>

namespace xq {

namespace {

bool within(unsigned char byte, unsigned char low, unsigned char high) noexcept
{
    return byte >= low && byte <= high;
}

} // namespace

// The caller must keep at below text.size(), because the lead byte is read without a check.
utf8_step_t utf8_step_at(std::string_view text, std::size_t at) noexcept
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead, true};
    std::size_t length = 0;
    char32_t code = 0;
    // The range of the second byte narrows after E0, ED, F0 and F4: what lies outside would be
    // an overlong form, a surrogate or past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (within(lead, 0xC2, 0xDF)) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (within(lead, 0xE0, 0xEF)) {
        length = 3;
        code = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (within(lead, 0xF0, 0xF4)) {
        length = 4;
        code = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        // A missing or out-of-range byte k ends the step as invalid with length k, which covers
        // the lead and the good continuations. For example, E2 82 41 gives length 2, so 41 is read
        // afresh as its own character.
        if (at + k >= text.size() || !within(byte(k), low, high))
            return {k, 0, false};
        // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (byte(k) & 0x3Fu);
        // Only the first continuation byte has narrowed limits; every later one takes the full
        // 80..BF range.
        low = 0x80;
        high = 0xBF;
    }
    return {length, code, true};
}

std::string utf8_repaired(std::string_view text)
{
    std::string repaired;
    repaired.reserve(text.size() + 8);
    std::size_t at = 0;
    while (at < text.size()) {
        const utf8_step_t step = utf8_step_at(text, at);
        if (step.valid)
            repaired.append(text.substr(at, step.length));
        else
            repaired += "\xEF\xBF\xBD";
        // Each invalid step becomes one U+FFFD (EF BF BD in UTF-8), whatever its length.
        at += step.length;
    }
    return repaired;
}

// Needs either a byte order mark or a leading '<' to tell the byte order; anything else, or fewer
// than two bytes, gives nullopt. A byte order mark is skipped, while a leading '<' is kept as the
// first character.
std::optional<std::string> utf8_of_utf16(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    bool little = false;
    std::size_t at = 0;
    if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)) {
        little = byte(0) == 0xFF;
        at = 2;
    } else if ((bytes[0] == '<' && bytes[1] == 0) || (bytes[0] == 0 && bytes[1] == '<')) {
        little = bytes[0] == '<';
    } else {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t k) -> char32_t {
        // Assembles the 16-bit unit at byte offset k in the chosen order; little-endian 3C 00
        // gives 0x003C.
        return little ? byte(k) | (byte(k + 1) << 8) : (byte(k) << 8) | byte(k + 1);
    };
    constexpr char32_t replacement = 0xFFFD;
    std::string text;
    text.reserve(bytes.size() / 2 + bytes.size() / 8);
    auto out = std::back_inserter(text);
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t code = unit(at);
        // Units outside D800..DFFF are whole characters. A high surrogate followed by a low one
        // combines: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate of
        // either kind becomes U+FFFD.
        if (code < 0xD800 || code > 0xDFFF) {
            utf8::unchecked::append(code, out);
        } else if (code <= 0xDBFF && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) <= 0xDFFF) {
            utf8::unchecked::append(0x10000 + ((code - 0xD800) << 10) + (unit(at + 2) - 0xDC00), out);
            at += 2;
        } else {
            utf8::unchecked::append(replacement, out);
        }
    }
    // An odd final byte is half a unit and becomes one U+FFFD.
    if (at < bytes.size())
        utf8::unchecked::append(replacement, out);
    return text;
}

} // namespace xq
