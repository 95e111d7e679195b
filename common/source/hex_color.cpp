/*
 * Converts colour values to and from hexadecimal text.
 */
#include "common/include/hex_color.h"

#include "common/include/text_helpers.h"
#include "common/include/xml/xml_byte_classes.h"

namespace xq {

int RGB2String(char* buffer, std::uint64_t value) noexcept
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // Writes the low 32 bits as eight capital hex digits into buffer[0..7], most significant digit
    // first: 0xFF8000 gives "00FF8000".
    for (int i = 7; i >= 0; --i) {
        buffer[i] = digits[value & 0xF];
        value >>= 4;
    }
    return 0;
}

std::uint32_t HexStringToNumber(char* text) noexcept
{
    // Upper-cases text in place, then reads at most eight digits and stops at the first byte the
    // table maps to 255.
    strupr(text);
    std::uint32_t value = 0;
    for (int i = 0; i < 8 && text[i]; ++i) {
        const std::uint8_t digit = xml::sxml::lookup_digits[static_cast<unsigned char>(text[i])];
        if (digit == 255)
            break;
        value = value << 4 | digit;
    }
    return value;
}

} // namespace xq
