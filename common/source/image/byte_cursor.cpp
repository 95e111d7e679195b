/*
 * Reads forward through a byte span from a position that can be set.
 */
#include "common/include/image/byte_cursor.h"

#include <algorithm>
#include <cstring>

namespace xq::img {

bool byte_cursor::read(unsigned char* out, std::size_t n)
{
    // After a seek past the end nothing is left to take. A short read copies what remains,
    // advances past it, marks the end and returns false.
    const uint64_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    const std::size_t take = static_cast<std::size_t>(std::min<uint64_t>(left, n));
    if (take > 0)
        std::memcpy(out, m_bytes.data() + m_position, take);
    m_position += take;
    if (take < n) {
        m_at_end = true;
        return false;
    }
    return true;
}

void byte_cursor::seek(uint64_t position)
{
    m_position = position;
    m_at_end = false;
}

} // namespace xq::img
