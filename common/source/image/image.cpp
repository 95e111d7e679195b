/*
 * Holds one image's bytes together with the type, pixel size and MD5 hex digest that are derived
 * from them. Both load paths clear the image first and end in take_bytes, so a failed load leaves
 * the image empty. Copies duplicate the bytes, and a move leaves the source cleared.
 */
#include "common/include/image/image.h"

#include <cstring>
#include <fstream>
#include <limits>

#include "common/include/image/image_probe.h"
#include "common/include/md5.h"

namespace xq::img {

namespace {

constexpr uint64_t max_byte_count = std::numeric_limits<uint32_t>::max();

} // namespace

image_t::image_t(const image_t& other)
    : m_byte_count(other.m_byte_count), m_type(other.m_type), m_digest(other.m_digest), m_size(other.m_size)
{
    if (other.m_bytes) {
        m_bytes = std::make_unique_for_overwrite<unsigned char[]>(m_byte_count);
        std::memcpy(m_bytes.get(), other.m_bytes.get(), m_byte_count);
    }
}

image_t::image_t(image_t&& other) noexcept
    : m_bytes(std::move(other.m_bytes)), m_byte_count(other.m_byte_count), m_type(other.m_type),
      m_digest(std::move(other.m_digest)), m_size(other.m_size)
{
    other.clear();
}

image_t& image_t::operator=(const image_t& other)
{
    // The copy is made into a temporary that is then moved in, so a copy that throws leaves this
    // object unchanged.
    if (this != &other)
        *this = image_t(other);
    return *this;
}

image_t& image_t::operator=(image_t&& other) noexcept
{
    if (this != &other) {
        m_bytes = std::move(other.m_bytes);
        m_byte_count = other.m_byte_count;
        m_type = other.m_type;
        m_digest = std::move(other.m_digest);
        m_size = other.m_size;
        other.clear();
    }
    return *this;
}

image_t::~image_t() = default;

bool image_t::load_from_file(const std::string& path)
{
    clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // Files of three bytes or fewer and files over the 32-bit limit are refused. A failed tellg
    // gives -1, which the same test refuses.
    if (length <= 3 || static_cast<uint64_t>(length) > max_byte_count)
        return false;
    in.seekg(0, std::ios::beg);
    auto bytes = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(length));
    if (!in.read(reinterpret_cast<char*>(bytes.get()), length) || in.gcount() != length)
        return false;
    return take_bytes(std::move(bytes), static_cast<uint32_t>(length));
}

bool image_t::load_from_memory(const void* bytes, std::size_t length)
{
    clear();
    if (bytes == nullptr || length == 0 || length > max_byte_count)
        return false;
    auto copy = std::make_unique_for_overwrite<unsigned char[]>(length);
    std::memcpy(copy.get(), bytes, length);
    return take_bytes(std::move(copy), static_cast<uint32_t>(length));
}

bool image_t::take_bytes(std::unique_ptr<unsigned char[]> bytes, uint32_t count)
{
    // probe_image may write m_size even when it fails, so the failure path clears the image. The
    // refused bytes are freed when the parameter goes out of scope.
    m_type = probe_image({bytes.get(), count}, m_size);
    if (m_type == image_type_enum::none) {
        clear();
        return false;
    }
    m_bytes = std::move(bytes);
    m_byte_count = count;
    m_digest = md5_t(m_bytes.get(), m_byte_count).to_string();
    return true;
}

void image_t::clear()
{
    m_bytes.reset();
    m_byte_count = 0;
    m_type = image_type_enum::none;
    m_digest.clear();
    m_size = {};
}

void image_t::get_data(const unsigned char*& data, uint32_t& size) const
{
    data = m_bytes.get();
    size = m_byte_count;
}

bool image_t::operator==(const image_t& other) const
{
    // Sizes, type and digest are compared before the bytes themselves. Two empty images have null
    // buffers and skip the memcmp.
    return m_byte_count == other.m_byte_count && m_type == other.m_type && m_size == other.m_size
           && m_digest == other.m_digest
           && (m_byte_count == 0 || std::memcmp(m_bytes.get(), other.m_bytes.get(), m_byte_count) == 0);
}

} // namespace xq::img
