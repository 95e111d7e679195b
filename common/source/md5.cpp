/*
 * Computes an MD5 digest incrementally. update accepts bytes in any pieces: whole 64-byte blocks
 * go straight to transform, any remainder waits in m_buffer, and m_count tracks the message length
 * in bits. digest() pads while saving and restoring the running state, so more data may be added
 * afterwards, and it caches the result until the next update. to_string renders the digest as two
 * hex characters per byte.
 */
#include "common/include/md5.h"

#include <algorithm>
#include <cstring>

// One 0x80 byte followed by zeros: the run final appends before the length.
const unsigned char md5_t::PADDING[64] = {0x80};

namespace {

constexpr uint32_t sine_table[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr int shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t rotate_left(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

} // namespace

md5_t::md5_t()
{
    reset();
}

md5_t::md5_t(const void* bytes, std::size_t length)
{
    reset();
    update(bytes, length);
}

md5_t::md5_t(std::ifstream& in)
{
    reset();
    update(in);
}

void md5_t::reset()
{
    // MD5's fixed starting state. reset also clears the bit count, the buffer and the cached
    // digest.
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_count[0] = m_count[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_digest, 0, sizeof m_digest);
    m_finished = false;
}

void md5_t::update(const void* bytes, std::size_t length)
{
    update(static_cast<const unsigned char*>(bytes), length);
}

void md5_t::update(const unsigned char* bytes, std::size_t length)
{
    m_finished = false;
    if (length == 0)
        return;
    // m_count holds the length in bits, low word first, and used is the number of bytes waiting in
    // m_buffer. For example, after 70 bytes bits is 560 and used is 6.
    const uint64_t bits = (uint64_t{m_count[1]} << 32 | m_count[0]);
    std::size_t used = (bits >> 3) & 63;
    const uint64_t new_bits = bits + (uint64_t{length} << 3);
    m_count[0] = static_cast<uint32_t>(new_bits);
    m_count[1] = static_cast<uint32_t>(new_bits >> 32);

    // A partial block is topped up first and hashed only once it reaches 64 bytes. The rest then
    // goes in whole blocks straight from the caller's memory.
    if (used > 0) {
        const std::size_t take = std::min(length, 64 - used);
        std::memcpy(m_buffer + used, bytes, take);
        bytes += take;
        length -= take;
        used += take;
        if (used < 64)
            return;
        transform(m_state, m_buffer);
    }
    for (; length >= 64; bytes += 64, length -= 64)
        transform(m_state, bytes);
    if (length > 0)
        std::memcpy(m_buffer, bytes, length);
}

void md5_t::update(std::ifstream& in)
{
    if (in.fail())
        return;
    char chunk[1024];
    // Reads 1024-byte chunks until the end of the file and then closes the stream. A stream that
    // has already failed is left untouched.
    while (in) {
        in.read(chunk, sizeof chunk);
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        update(chunk, static_cast<std::size_t>(got));
    }
    in.close();
}

const unsigned char* md5_t::digest()
{
    // Any update clears m_finished, so the next call after more data recomputes the digest.
    if (!m_finished) {
        final();
        m_finished = true;
    }
    return m_digest;
}

std::string md5_t::to_string()
{
    return bytesToHexString(digest(), sizeof m_digest);
}

std::string md5_t::bytesToHexString(const unsigned char* bytes, std::size_t length)
{
    std::string text;
    text.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 15];
    }
    return text;
}

void md5_t::final()
{
    // Padding goes through the running state; it is put back so the message may go on.
    uint32_t saved_state[4];
    uint32_t saved_count[2];
    unsigned char saved_buffer[64];
    std::memcpy(saved_state, m_state, sizeof m_state);
    std::memcpy(saved_count, m_count, sizeof m_count);
    std::memcpy(saved_buffer, m_buffer, sizeof m_buffer);

    unsigned char length_bytes[8];
    encode(length_bytes, m_count, 8);
    const std::size_t used = (m_count[0] >> 3) & 63;
    // Padding brings the data to 56 bytes within a block, so the 8 length bytes end it on a
    // 64-byte boundary. With used 10 the pad is 46 bytes; with used 60 it is 60 bytes, which runs
    // into a second block.
    const std::size_t pad = used < 56 ? 56 - used : 120 - used;
    update(PADDING, pad);
    update(length_bytes, 8);
    encode(m_digest, m_state, 16);

    std::memcpy(m_state, saved_state, sizeof m_state);
    std::memcpy(m_count, saved_count, sizeof m_count);
    std::memcpy(m_buffer, saved_buffer, sizeof m_buffer);
}

void md5_t::transform(uint32_t state[4], const unsigned char block[64])
{
    uint32_t words[16];
    decode(words, block, 64);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // There are four rounds of 16 steps. round picks the mixing function f and the order g in
    // which message words are used, and the rotation comes from shifts[round][i % 4].
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int g;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        const uint32_t next = b + rotate_left(a + f + sine_table[i] + words[g], shifts[round][i % 4]);
        // The registers rotate each step: the new value goes into b and the others shift one place
        // along.
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void md5_t::encode(unsigned char* out, const uint32_t* in, std::size_t length)
{
    // Little-endian: byte i is byte i % 4 of word i / 4, and decode is its inverse.
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<unsigned char>(in[i / 4] >> (8 * (i % 4)));
}

void md5_t::decode(uint32_t* out, const unsigned char* in, std::size_t length)
{
    for (std::size_t i = 0; i < length / 4; ++i)
        out[i] = uint32_t{in[4 * i]} | uint32_t{in[4 * i + 1]} << 8 | uint32_t{in[4 * i + 2]} << 16
                 | uint32_t{in[4 * i + 3]} << 24;
}
