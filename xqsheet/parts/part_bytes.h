#pragma once

#include <cstdint>
#include <memory>

namespace xq {

// The raw bytes of a part carried as bytes. Image parts showing one picture hold the same
// buffer; it is released once, by the last holder.
class part_bytes {
public:
    part_bytes() = default;
    // Fails with xq::xqsheet_error when the size is beyond what a part may hold or cannot be had.
    explicit part_bytes(std::uint64_t size);

    char* data() noexcept { return m_bytes.get(); }
    const char* data() const noexcept { return m_bytes.get(); }
    std::uint64_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return !m_bytes; }
    bool same_buffer(const part_bytes& other) const noexcept { return m_bytes == other.m_bytes; }

    // A ZIP entry is read into a part in one 32-bit read, so no part holds more.
    static constexpr std::uint64_t max_size = UINT32_MAX;

private:
    std::shared_ptr<char[]> m_bytes;
    std::uint64_t m_size = 0;
};

} // namespace xq
