#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xq::mta::csv {

// Turns UTF-16 text, fed in pieces of any size, into UTF-8. A unit split between two pieces is
// completed by the next one; an unpaired surrogate becomes U+FFFD, so the output is always
// valid UTF-8.
class utf16_decoder {
public:
    // The decoder for text that starts with a UTF-16 byte-order mark (FF FE: little-endian,
    // FE FF: big-endian); none for anything else. The mark itself is decoded like any unit.
    static std::optional<utf16_decoder> for_mark(std::string_view start);

    // Appends the UTF-8 of the bytes to out.
    void decode(std::string_view bytes, std::string& out);
    // Ends the input: a half unit or a high surrogate left over becomes U+FFFD.
    void finish(std::string& out);

private:
    explicit utf16_decoder(bool big_endian) : m_big_endian(big_endian) {}
    void unit__(std::uint16_t unit, std::string& out);

    bool m_big_endian;
    std::optional<unsigned char> m_odd_byte;
    // A high surrogate waiting for its low half; 0 when none waits.
    std::uint16_t m_high = 0;
};

} // namespace xq::mta::csv
