#include "common/include/image/image_probe.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/include/image/byte_cursor.h"

namespace xq::img {

namespace {

using bytes_t = std::span<const unsigned char>;

// The information header at the cursor and its sizes.
bool probe_bmp_info(byte_cursor& cursor, rect_size<int>& size)
{
    unsigned char info[40];
    if (!cursor.read(info, sizeof info))
        return false;

    const uint32_t header_size = le32(info);
    if (header_size == 12) {
        size = {le16(info + 4), le16(info + 6)};
        return true;
    }
    if (header_size < 40)
        return false;
    const int32_t width = static_cast<int32_t>(le32(info + 4));
    const int32_t signed_height = static_cast<int32_t>(le32(info + 8));
    // Top-down bitmaps store their height negated; the most negative value has no magnitude.
    if (signed_height == std::numeric_limits<int32_t>::min())
        return false;
    const int32_t height = signed_height < 0 ? -signed_height : signed_height;

    if (header_size != 40 && header_size != 64 && header_size != 124) {
        const uint16_t planes = le16(info + 12);
        const uint16_t bits_per_pixel = le16(info + 14);
        const uint32_t image_size = le32(info + 20);
        const uint32_t colours_used = le32(info + 32);
        if (planes != 1 || colours_used != 0)
            return false;
        // 64-bit row size; the product with the height is compared by division so it cannot wrap.
        const int64_t row_bytes = 4 * ((int64_t{width} * bits_per_pixel + 31) / 32);
        if (row_bytes > 0 && height > 0 && static_cast<uint64_t>(row_bytes) > image_size / static_cast<uint32_t>(height))
            return false;
    }
    size = {width, height};
    return true;
}

bool probe_bmp(bytes_t bytes, rect_size<int>& size)
{
    byte_cursor cursor(bytes);
    unsigned char file_header[14];
    if (!cursor.read(file_header, sizeof file_header) || file_header[0] != 'B' || file_header[1] != 'M')
        return false;
    return probe_bmp_info(cursor, size);
}

// A bitmap without its file header has no signature at all, so it is tried after every type
// that has one.
bool probe_headerless_bmp(bytes_t bytes, rect_size<int>& size)
{
    byte_cursor cursor(bytes);
    return probe_bmp_info(cursor, size);
}

bool probe_png(bytes_t bytes, rect_size<int>& size)
{
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    byte_cursor cursor(bytes);
    unsigned char header[24];
    if (!cursor.read(header, sizeof header) || !std::equal(signature, signature + 8, header))
        return false;
    size = {static_cast<int>(be32(header + 16)), static_cast<int>(be32(header + 20))};
    return true;
}

bool probe_gif(bytes_t bytes, rect_size<int>& size)
{
    byte_cursor cursor(bytes);
    unsigned char header[13];
    if (!cursor.read(header, sizeof header) || header[0] != 'G' || header[1] != 'I' || header[2] != 'F'
        || header[3] != '8')
        return false;
    size = {le16(header + 6), le16(header + 8)};
    return true;
}

bool probe_tiff(bytes_t bytes, rect_size<int>& size)
{
    byte_cursor cursor(bytes);
    unsigned char header[8];
    if (!cursor.read(header, sizeof header) || header[0] != 'I' || header[1] != 'I' || le16(header + 2) != 42)
        return false;
    cursor.seek(le32(header + 4));
    unsigned char count[2];
    if (!cursor.read(count, sizeof count))
        return false;
    uint32_t width = 0;
    uint32_t height = 0;
    for (uint16_t i = 0, n = le16(count); i < n && (width == 0 || height == 0); ++i) {
        unsigned char entry[12];
        if (!cursor.read(entry, sizeof entry))
            return false;
        const uint16_t tag = le16(entry);
        if (tag == 256)
            width = le32(entry + 8);
        else if (tag == 257)
            height = le32(entry + 8);
    }
    size = {static_cast<int>(width), static_cast<int>(height)};
    return true;
}

bool probe_icon(bytes_t bytes, rect_size<int>& size)
{
    byte_cursor cursor(bytes);
    unsigned char header[6];
    if (!cursor.read(header, sizeof header) || le16(header) != 0)
        return false;
    const uint16_t resource_type = le16(header + 2);
    if (resource_type != 1 && resource_type != 2)
        return false;
    if (le16(header + 4) == 0) {
        size = {0, 0};
        return true;
    }
    unsigned char entry[16];
    if (!cursor.read(entry, sizeof entry))
        return false;
    size = {entry[0] == 0 ? 256 : entry[0], entry[1] == 0 ? 256 : entry[1]};
    return true;
}

// Metafiles have no pixels: their size is the one they are drawn at, 96 pixels an inch.
int pixels_of(int64_t units, int64_t units_per_inch)
{
    const int64_t pixels = (units < 0 ? -units : units) * 96 / units_per_inch;
    return static_cast<int>(std::min<int64_t>(pixels, std::numeric_limits<int32_t>::max()));
}

// An enhanced metafile opens with its header record, type 1, signed " EMF" at byte 40. The
// frame, in hundredths of a millimetre, is the size it is drawn at; without one the bounds
// in device pixels serve.
bool probe_emf(bytes_t bytes, rect_size<int>& size)
{
    byte_cursor cursor(bytes);
    unsigned char header[44];
    if (!cursor.read(header, sizeof header) || le32(header) != 1 || le32(header + 40) != 0x464d4520)
        return false;
    const auto field = [&](int at) { return int64_t{static_cast<int32_t>(le32(header + at))}; };
    const int64_t frame_width = field(32) - field(24);
    const int64_t frame_height = field(36) - field(28);
    if (frame_width != 0 && frame_height != 0)
        size = {pixels_of(frame_width, 2540), pixels_of(frame_height, 2540)};
    else
        size = {pixels_of(field(16) - field(8) + 1, 96), pixels_of(field(20) - field(12) + 1, 96)};
    return true;
}

// A Windows metafile: with the placeable header its bounding box and units an inch give its
// size; a bare one (type 1 or 2, nine words of header, version 1 or 3) tells none.
bool probe_wmf(bytes_t bytes, rect_size<int>& size)
{
    byte_cursor cursor(bytes);
    unsigned char header[22];
    if (!cursor.read(header, 18))
        return false;
    if (le32(header) != 0x9ac6cdd7) {
        const uint16_t type = le16(header);
        const uint16_t version = le16(header + 4);
        if ((type != 1 && type != 2) || le16(header + 2) != 9 || (version != 0x100 && version != 0x300))
            return false;
        size = {0, 0};
        return true;
    }
    if (!cursor.read(header + 18, 4))
        return false;
    const auto word = [&](int at) { return int64_t{static_cast<int16_t>(le16(header + at))}; };
    const int64_t per_inch = le16(header + 14) ? le16(header + 14) : 1440;
    size = {pixels_of(word(10) - word(6), per_inch), pixels_of(word(12) - word(8), per_inch)};
    return true;
}

} // namespace

image_type_enum probe_image(std::span<const unsigned char> bytes, rect_size<int>& size)
{
    using probe_t = bool (*)(bytes_t, rect_size<int>&);
    static constexpr struct {
        image_type_enum type;
        probe_t probe;
    } probes[] = {
        {image_type_enum::bmp, probe_bmp}, {image_type_enum::jpeg, probe_jpeg},
        {image_type_enum::png, probe_png}, {image_type_enum::gif, probe_gif},
        {image_type_enum::tiff, probe_tiff}, {image_type_enum::icon, probe_icon},
        {image_type_enum::emf, probe_emf}, {image_type_enum::wmf, probe_wmf},
        {image_type_enum::bmp, probe_headerless_bmp},
    };
    for (const auto& [type, probe] : probes) {
        if (probe(bytes, size))
            return type;
    }
    return image_type_enum::none;
}

} // namespace xq::img
