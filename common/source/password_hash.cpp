/*
 * Computes a 16-bit hash of the first count bytes of a password, last byte first, rotating a
 * 15-bit value left by one bit before each byte, then folding in the length and a fixed constant;
 * a count of zero or less gives 0.
 */
#include "common/include/password_hash.h"

namespace xq {

std::uint16_t GetPasswordHash(const char* password, int count) noexcept
{
    if (count <= 0)
        return 0;
    std::uint32_t hash = 0;
    for (int i = count - 1; i >= 0; --i) {
        hash = ((hash >> 14) & 1) | ((hash << 1) & 0x7FFF);
        hash ^= static_cast<unsigned char>(password[i]);
    }
    hash = ((hash >> 14) & 1) | ((hash << 1) & 0x7FFF);
    hash ^= static_cast<std::uint32_t>(count);
    hash ^= 0xCE4B;
    return static_cast<std::uint16_t>(hash);
}

} // namespace xq
