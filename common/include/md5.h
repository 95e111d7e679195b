#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

// MD5 message digest (RFC 1321) over bytes given in pieces or over a file stream.
class md5_t {
public:
    static constexpr char HEX[] = "0123456789abcdef";
    static const unsigned char PADDING[64];

    md5_t();
    md5_t(const void* bytes, std::size_t length);
    explicit md5_t(std::ifstream& in);

    void reset();
    void update(const void* bytes, std::size_t length);
    void update(const unsigned char* bytes, std::size_t length);
    // Reads the stream to its end and closes it; a stream already failed adds nothing.
    void update(std::ifstream& in);

    // The 16 digest bytes of everything given so far; further updates continue the same message.
    const unsigned char* digest();
    std::string to_string();

    static std::string bytesToHexString(const unsigned char* bytes, std::size_t length);

private:
    void final();
    static void transform(uint32_t state[4], const unsigned char block[64]);
    static void encode(unsigned char* out, const uint32_t* in, std::size_t length);
    static void decode(uint32_t* out, const unsigned char* in, std::size_t length);

    uint32_t m_state[4];
    uint32_t m_count[2]; // bits given so far, low word first
    unsigned char m_buffer[64];
    unsigned char m_digest[16];
    bool m_finished;
};
