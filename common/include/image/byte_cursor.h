#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace xq::img {

// Bounds-checked reader over picture bytes: a read never touches memory past the end.
class byte_cursor {
public:
    explicit byte_cursor(std::span<const unsigned char> bytes) : m_bytes(bytes) {}

    // Copies n bytes into out; when fewer remain, copies those, marks the end and fails.
    bool read(unsigned char* out, std::size_t n);
    // Moves to an absolute position; a position past the end makes the next read fail.
    void seek(uint64_t position);
    bool at_end() const { return m_at_end; }

private:
    std::span<const unsigned char> m_bytes;
    uint64_t m_position = 0;
    bool m_at_end = false;
};

// Fields of a block already read whole.
inline uint16_t le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t le32(const unsigned char* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline uint32_t be32(const unsigned char* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

} // namespace xq::img
