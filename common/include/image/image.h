#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/include/image/image_type.h"
#include "common/include/rect.h"

namespace xq::img {

// The bytes of one picture with its recognised kind, pixel size and MD5 text.
// Pictures of 4 GiB or more are refused.
class image_t {
public:
    image_t() = default;
    image_t(const image_t& other);
    image_t(image_t&& other) noexcept;
    image_t& operator=(const image_t& other);
    image_t& operator=(image_t&& other) noexcept;
    virtual ~image_t();

    // Both give false, leaving the image empty, when the bytes are missing, unreadable or no
    // known picture.
    bool load_from_file(const std::string& path);
    bool load_from_memory(const void* bytes, std::size_t length);

    image_type_enum get_type() const { return m_type; }
    rect_size<int> get_image_rect() const { return m_size; }
    uint32_t get_data_size() const { return m_byte_count; }
    const unsigned char* get_data() const { return m_bytes.get(); }
    unsigned char* get_data() { return m_bytes.get(); }
    void get_data(const unsigned char*& data, uint32_t& size) const;
    const std::string& get_digest() const { return m_digest; }

    bool operator==(const image_t& other) const;

private:
    bool take_bytes(std::unique_ptr<unsigned char[]> bytes, uint32_t count);
    void clear();

    std::unique_ptr<unsigned char[]> m_bytes;
    uint32_t m_byte_count = 0;
    image_type_enum m_type = image_type_enum::none;
    std::string m_digest;
    rect_size<int> m_size;
};

} // namespace xq::img
