/*
 * Decodes UTF-16 bytes into UTF-8 as they arrive: decode pairs bytes into units by the chosen
 * endianness, unit__ joins surrogate pairs, and finish settles what is left over.
 */
#include "csv/utf16_decoder.h"

#include <iterator>

#include <utf8.h>

namespace xq::mta::csv {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_high_surrogate(std::uint16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(std::uint16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void append(char32_t code_point, std::string& out)
{
    utf8::append(code_point, std::back_inserter(out));
}

} // namespace

std::optional<utf16_decoder> utf16_decoder::for_mark(std::string_view start)
{
    if (start.size() < 2)
        return std::nullopt;
    const auto first = static_cast<unsigned char>(start[0]);
    const auto second = static_cast<unsigned char>(start[1]);
    if (first == 0xFF && second == 0xFE)
        return utf16_decoder(false);
    if (first == 0xFE && second == 0xFF)
        return utf16_decoder(true);
    return std::nullopt;
}

void utf16_decoder::decode(std::string_view bytes, std::string& out)
{
    // Two bytes yield at most three UTF-8 bytes.
    out.reserve(out.size() + bytes.size() * 3 / 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte without its partner waits in m_odd_byte, even across calls.
        if (!m_odd_byte) {
            m_odd_byte = byte;
            continue;
        }
        const unsigned high = m_big_endian ? *m_odd_byte : byte;
        const unsigned low = m_big_endian ? byte : *m_odd_byte;
        m_odd_byte.reset();
        unit__(static_cast<std::uint16_t>(high << 8 | low), out);
    }
}

void utf16_decoder::finish(std::string& out)
{
    // A single U+FFFD stands for a half unit, a waiting surrogate, or both.
    if (m_high != 0 || m_odd_byte)
        append(replacement, out);
    m_high = 0;
    m_odd_byte.reset();
}

void utf16_decoder::unit__(std::uint16_t unit, std::string& out)
{
    // A high surrogate and a low one make one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600.
    if (m_high != 0) {
        const std::uint16_t high = m_high;
        m_high = 0;
        if (is_low_surrogate(unit)) {
            append(0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{unit} - 0xDC00), out);
            return;
        }
        // A lone high surrogate becomes U+FFFD, and the current unit is then read on its own.
        append(replacement, out);
    }
    if (is_high_surrogate(unit))
        m_high = unit;
    else
        append(is_low_surrogate(unit) ? replacement : char32_t{unit}, out);
}

} // namespace xq::mta::csv
