/*
 * Builds minimal image headers byte by byte, little-endian through put16 and put32, and loads them
 * into image_t from memory and from files. The tests check the detected type, the pixel size, the
 * stored byte count and the MD5 digest. Every truncated prefix must load only when a type is
 * found, malformed or contradictory headers must be refused, and so must inputs of 2^32 bytes.
 * Copies own their buffers, and a moved-from image is left empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/include/image/image.h"
#include "common/include/md5.h"
#include "support/picture_bytes.h"

namespace {

using bytes_t = std::vector<unsigned char>;
using xq::img::image_t;
using type = xq::img::image_type_enum;
using picture_test::jpeg;

void put16(bytes_t& b, uint32_t v)
{
    // Low byte first, so put16(b, 0x0102) appends 0x02 and then 0x01; put32 writes its low half
    // first the same way.
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(bytes_t& b, uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

void put32be(bytes_t& b, uint32_t v)
{
    // The big-endian counterpart, used only for the big-endian TIFF header.
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(v >> shift));
}

bytes_t png_1x1()
{
    return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
            0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
            0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
            0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
}

// Icon directory with one entry; a size byte of 0 means 256.
bytes_t icon(unsigned char width, unsigned char height, uint16_t resource_type = 1)
{
    // The directory is two zero bytes, the resource type and an image count of 1, followed by one
    // 16-byte entry.
    bytes_t b;
    put16(b, 0);
    put16(b, resource_type);
    put16(b, 1);
    b.insert(b.end(), {width, height, 0, 0});
    put16(b, 1);        // planes
    put16(b, 32);       // bits per pixel
    // The stated data size is 40 plus 4 bytes per pixel, so 16 by 16 gives 1064.
    put32(b, 40 + 4 * width * height);
    // The offset 22 is the 6-byte directory plus the 16-byte entry, which is just past the bytes
    // built here.
    put32(b, 22);
    return b;
}

bytes_t gif(uint16_t width, uint16_t height)
{
    // The 6-byte signature, then width and height little-endian, then three zero bytes and the ';'
    // trailer.
    bytes_t b{'G', 'I', 'F', '8', '9', 'a'};
    put16(b, width);
    put16(b, height);
    b.insert(b.end(), {0, 0, 0, ';'});
    return b;
}

// Headers whose first 40 bytes also pass as a bitmap information header without its file
// header (one plane, no palette count, zero bits per pixel).
bytes_t gif_with_colour_table()
{
    bytes_t b = gif(10, 20);
    // Keeps the signature and both size fields; three more bytes make a 13-byte header, followed
    // by 6 table bytes and 30 zero bytes before the trailer.
    b.resize(10);
    b.insert(b.end(), {0x80, 0, 1});
    b.resize(13 + 6 + 30, 0);
    b.push_back(';');
    return b;
}

bytes_t jfif_with_comment()
{
    bytes_t b{0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    // A comment segment whose length field 0x12 counts its own 2 bytes plus the 16 zero bytes
    // added next.
    b.insert(b.end(), {0xff, 0xfe, 0x00, 0x12});
    b.resize(b.size() + 0x10, 0);
    const bytes_t frame = jpeg(64, 48);
    // The first two bytes of jpeg(64, 48) are left out, so its remaining bytes follow the comment
    // directly.
    b.insert(b.end(), frame.begin() + 2, frame.end());
    return b;
}

// 24-bit bitmap information header followed by its pixel rows.
bytes_t bmp_info(int32_t width, int32_t height, uint32_t header_size = 40, uint32_t image_size = 0,
                 uint16_t planes = 1, uint32_t colours_used = 0)
{
    // Negating in 64 bits keeps INT32_MIN from overflowing; it becomes 2147483648 rows.
    const uint32_t rows = static_cast<uint32_t>(height < 0 ? -int64_t{height} : height);
    // Rows are padded to 4 bytes: width 3 needs 9 bytes and gets 12, so a 3 by 2 image has an
    // image size of 24.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    bytes_t b;
    put32(b, header_size);
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));
    put16(b, planes);
    put16(b, 24);
    put32(b, 0);
    put32(b, image_size ? image_size : stride * rows);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, colours_used);
    put32(b, 0);
    // A header size under 40 still writes all 40 bytes, with only the size field saying 30; larger
    // sizes such as 108 or 124 are zero-filled up to that size.
    b.resize(header_size < 40 ? 40 : header_size, 0);
    // Pixel rows are appended only for small positive sizes, so the huge-dimension cases carry a
    // header only.
    if (width > 0 && rows < 100)
        b.resize(b.size() + stride * rows, 0x7f);
    return b;
}

bytes_t bmp_file(bytes_t info)
{
    bytes_t b{'B', 'M'};
    // The file-size field counts the 14-byte file header plus the info bytes; the pixel offset 54
    // is 14 plus 40 even when the header is longer.
    put32(b, static_cast<uint32_t>(14 + info.size()));
    put32(b, 0);
    put32(b, 54);
    b.insert(b.end(), info.begin(), info.end());
    return b;
}

bytes_t tiff(bool little_endian, uint32_t width, uint32_t height)
{
    bytes_t b;
    if (little_endian) {
        // Byte-order mark and 42, first directory at offset 8, then three 12-byte entries of type
        // 4 and count 1, then a zero next-directory offset.
        b = {'I', 'I', 42, 0};
        put32(b, 8);
        put16(b, 3);
        for (auto [tag, value] : {std::pair<uint32_t, uint32_t>{254, 0}, {256, width}, {257, height}}) {
            put16(b, tag);
            put16(b, 4);
            put32(b, 1);
            put32(b, value);
        }
        put32(b, 0);
    } else {
        // The big-endian header is written as it appears in the file, with two entries, each one's
        // value added by put32be.
        b = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2, 1, 0, 0, 4, 0, 0, 0, 1};
        put32be(b, width);
        b.insert(b.end(), {1, 1, 0, 4, 0, 0, 0, 1});
        put32be(b, height);
        put32be(b, 0);
    }
    return b;
}

// An enhanced metafile's header record: bounds in device pixels, frame in hundredths of a
// millimetre (2540 an inch), then the signature and the rest of a minimal header.
bytes_t emf(int32_t bounds_right, int32_t bounds_bottom, int32_t frame_right, int32_t frame_bottom)
{
    bytes_t b;
    // Record type 1 and size 88, then the bounds and frame rectangles as left, top, right, bottom,
    // which puts the signature at byte 40.
    put32(b, 1);
    put32(b, 88);
    for (int32_t v : {0, 0, bounds_right, bounds_bottom, 0, 0, frame_right, frame_bottom})
        put32(b, static_cast<uint32_t>(v));
    put32(b, 0x464d4520);
    b.resize(88, 0);
    return b;
}

// A placeable Windows metafile: bounding box in units of which `per_inch` make an inch, then
// the bare metafile header.
bytes_t wmf(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t per_inch)
{
    bytes_t b;
    // The placeable part is 22 bytes: key, handle, box, units per inch, reserved field and
    // checksum; the bare header follows.
    put32(b, 0x9ac6cdd7);
    put16(b, 0);
    for (int16_t v : {left, top, right, bottom})
        put16(b, static_cast<uint16_t>(v));
    put16(b, per_inch);
    put32(b, 0);
    put16(b, 0);
    for (uint16_t v : {1, 9, 0x300})
        put16(b, v);
    b.resize(40, 0);
    return b;
}

// The metafile without its placeable header, which tells no size.
bytes_t bare_wmf()
{
    const bytes_t placeable = wmf(0, 0, 1, 1, 1);
    // Dropping the 22-byte placeable part leaves the bare header at offset 0, with its version
    // field at bytes 4 and 5.
    return bytes_t(placeable.begin() + 22, placeable.end());
}

struct probed {
    type kind;
    int width;
    int height;
};

probed probe(const bytes_t& bytes)
{
    // The load result is not checked; a refused load shows as a none type with a zero size.
    image_t image;
    image.load_from_memory(bytes.data(), bytes.size());
    return {image.get_type(), image.get_image_rect().width, image.get_image_rect().height};
}

struct fixture {
    const char* name;
    bytes_t bytes;
    type kind;
    int width;
    int height;
};

std::vector<fixture> fixtures()
{
    // The metafile sizes are physical sizes at 96 pixels an inch: a 2540 by 1270 frame is 1 by 0.5
    // inches, so 96 by 48, and a 2880 by 1440 box at 1440 units an inch is 2 by 1 inches, so 192
    // by 96.
    return {
        {"png 1x1", png_1x1(), type::png, 1, 1},
        {"ico 16x16", icon(16, 16), type::icon, 16, 16},
        {"gif 10x20", gif(10, 20), type::gif, 10, 20},
        {"jpeg 640x480", jpeg(640, 480), type::jpeg, 640, 480},
        {"bmp 3x2 with file header", bmp_file(bmp_info(3, 2)), type::bmp, 3, 2},
        {"bmp 3x2 without file header", bmp_info(3, 2), type::bmp, 3, 2},
        {"bmp 3x2 top-down", bmp_file(bmp_info(3, -2)), type::bmp, 3, 2},
        {"bmp 3x2 v4 header", bmp_file(bmp_info(3, 2, 108)), type::bmp, 3, 2},
        {"tiff 640x480", tiff(true, 640, 480), type::tiff, 640, 480},
        {"emf one inch by half an inch", emf(99, 49, 2540, 1270), type::emf, 96, 48},
        {"wmf 2 by 1 inches", wmf(0, 0, 2880, 1440, 1440), type::wmf, 192, 96},
    };
}

TEST(Image, FixturesGiveTypeAndSize)
{
    for (const auto& f : fixtures()) {
        image_t image;
        ASSERT_TRUE(image.load_from_memory(f.bytes.data(), f.bytes.size())) << f.name;
        EXPECT_EQ(image.get_type(), f.kind) << f.name;
        EXPECT_EQ(image.get_image_rect(), (xq::rect_size<int>{f.width, f.height})) << f.name;
        // get_data_size is the whole input length, not just the header part that was parsed.
        EXPECT_EQ(image.get_data_size(), f.bytes.size()) << f.name;
        EXPECT_EQ(image.get_digest(), md5_t(f.bytes.data(), f.bytes.size()).to_string()) << f.name;
    }
}

// Every prefix of every fixture sits in a buffer of exactly its length, so the sanitizers
// catch any read past the end.
TEST(Image, TruncatedFixturesNeverReadPastTheEnd)
{
    for (const auto& f : fixtures()) {
        for (std::size_t length = 1; length < f.bytes.size(); ++length) {
            // A heap array of exactly this length, rather than the vector, whose capacity may run
            // past its size.
            auto prefix = std::make_unique<unsigned char[]>(length);
            std::copy_n(f.bytes.begin(), length, prefix.get());
            image_t image;
            const bool loaded = image.load_from_memory(prefix.get(), length);
            // Loading must succeed exactly when a type was recognised, for every prefix.
            EXPECT_EQ(loaded, image.get_type() != type::none) << f.name << " " << length;
        }
    }
    // Fixed-offset fields past the end mean "not recognised".
    bytes_t png = png_1x1();
    EXPECT_EQ(probe(bytes_t(png.begin(), png.begin() + 23)).kind, type::none);
    // 24 bytes is the shortest png prefix that is recognised; 23 is refused.
    EXPECT_EQ(probe(bytes_t(png.begin(), png.begin() + 24)).kind, type::png);
    bytes_t gif_bytes = gif(10, 20);
    // A 12-byte gif prefix already holds both size fields, yet it is still refused.
    EXPECT_EQ(probe(bytes_t(gif_bytes.begin(), gif_bytes.begin() + 12)).kind, type::none);
}

TEST(Image, HeaderVariants)
{
    const struct {
        const char* name;
        bytes_t bytes;
        type kind;
        int width;
        int height;
    } cases[] = {
        {"icon width byte 0", icon(0, 0), type::icon, 256, 256},
        {"cursor", icon(32, 48, 2), type::icon, 32, 48},
        {"icon resource type 3", icon(16, 16, 3), type::none, 0, 0},
        {"icon without images", {0, 0, 1, 0, 0, 0}, type::icon, 0, 0},
        {"big-endian tiff", tiff(false, 640, 480), type::none, 0, 0},
        {"tiff without size entries", {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0}, type::tiff, 0, 0},
        {"tiff directory past the end", {'I', 'I', 42, 0, 0xff, 0xff, 0xff, 0xff, 0, 0}, type::none, 0, 0},
        {"bmp core header", [] {
             bytes_t b;
             // A 12-byte core header: size 12, then 16-bit width, height, planes and bit count,
             // zero-filled to 60 bytes.
             put32(b, 12);
             put16(b, 5);
             put16(b, 7);
             put16(b, 1);
             put16(b, 24);
             b.resize(60, 0);
             return bmp_file(b);
         }(), type::bmp, 5, 7},
        {"bmp v5 header", bmp_file(bmp_info(3, 2, 124)), type::bmp, 3, 2},
        {"bmp header size 30", bmp_file(bmp_info(3, 2, 30)), type::none, 0, 0},
        {"bmp v4 image size too small", bmp_file(bmp_info(3, 2, 108, 23)), type::none, 0, 0},
        {"bmp v4 two planes", bmp_file(bmp_info(3, 2, 108, 0, 2)), type::none, 0, 0},
        {"bmp v4 palette count", bmp_file(bmp_info(3, 2, 108, 0, 1, 16)), type::none, 0, 0},
        // 32-bit arithmetic would wrap the required size below the stated one
        {"bmp v4 huge dimensions", bmp_file(bmp_info(0x7fffffff, 0x7fffffff, 108, 0xffffffff)), type::none, 0, 0},
        {"bmp most negative height", bmp_file(bmp_info(3, INT32_MIN)), type::none, 0, 0},
        {"jpeg without start of scan", bytes_t{0xff, 0xd8, 0xff, 0xc0, 0x00, 0x0b, 0x08, 0x01, 0xe0, 0x02, 0x80,
                                               0x01, 0x01, 0x11, 0x00, 0xff, 0xd9}, type::none, 0, 0},
        {"four bytes of text", {'t', 'e', 'x', 't'}, type::none, 0, 0},
        // Each is its own type, never a bitmap without its file header.
        {"gif89a with a colour table", gif_with_colour_table(), type::gif, 10, 20},
        {"jfif with a comment", jfif_with_comment(), type::jpeg, 64, 48},
        {"emf without a frame takes its bounds", emf(199, 99, 0, 0), type::emf, 200, 100},
        {"emf without its signature", [] {
             bytes_t b = emf(99, 49, 2540, 1270);
             // Byte 40 is the first byte of the signature.
             b[40] = 'X';
             return b;
         }(), type::none, 0, 0},
        {"wmf box drawn right to left, no units an inch", wmf(1440, 720, 0, 0, 0), type::wmf, 96, 48},
        {"bare wmf", bare_wmf(), type::wmf, 0, 0},
        {"bare wmf of version 2", [] {
             bytes_t b = bare_wmf();
             // Sets the bare header's version field, bytes 4 and 5, to 0x0200.
             b[4] = 0;
             b[5] = 2;
             return b;
         }(), type::none, 0, 0},
    };
    // Expected sizes follow from the builders: an icon size byte of 0 reads as 256, and an emf
    // without a frame takes its inclusive bounds, so 199 and 99 give 200 by 100. The reversed wmf
    // box with a units field of 0 gives 96 by 48, as 1440 units an inch would. A v4 image size of
    // 23 falls short of the 24 that 3 by 2 needs.
    for (const auto& c : cases) {
        const probed p = probe(c.bytes);
        EXPECT_EQ(p.kind, c.kind) << c.name;
        EXPECT_EQ(p.width, c.width) << c.name;
        EXPECT_EQ(p.height, c.height) << c.name;
    }
}

TEST(Image, LoadFromFile)
{
    // The directory name carries the process id so that parallel runs do not collide.
    const auto dir = std::filesystem::temp_directory_path() / ("xq_image_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const bytes_t& bytes) {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    };

    image_t from_file;
    ASSERT_TRUE(from_file.load_from_file(write("a.gif", gif(10, 20))));
    image_t from_memory;
    const bytes_t bytes = gif(10, 20);
    ASSERT_TRUE(from_memory.load_from_memory(bytes.data(), bytes.size()));
    // Loading from a file and loading the same bytes from memory give images that are equal under
    // operator==.
    EXPECT_TRUE(from_file == from_memory);

    image_t image;
    EXPECT_FALSE(image.load_from_file(write("short", {0, 0, 1})));
    EXPECT_FALSE(image.load_from_file(write("text", {'t', 'e', 'x', 't'})));
    EXPECT_FALSE(image.load_from_file((dir / "missing").string()));
    // After the failed loads the image holds no data and no type.
    EXPECT_EQ(image.get_data(), nullptr);
    EXPECT_EQ(image.get_type(), type::none);
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(image.load_from_memory(nullptr, 10));
    EXPECT_FALSE(image.load_from_memory(bytes.data(), 0));
    // A length of 2^32 is refused; it would not fit the 32-bit size that get_data reports.
    EXPECT_FALSE(image.load_from_memory(bytes.data(), std::size_t{1} << 32));
}

TEST(Image, FileOfFourGibibytesIsRefused)
{
    // Sparse: refused from its length, not counted in 32 bits and read.
    const auto path = std::filesystem::temp_directory_path() / ("xq_image_huge_" + std::to_string(getpid()));
    const bytes_t bytes = gif(10, 20);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    std::error_code error;
    // resize_file extends the gif bytes to 2^32 bytes; where the file system cannot do this, the
    // test is skipped.
    std::filesystem::resize_file(path, uint64_t{1} << 32, error);
    if (error) {
        std::filesystem::remove(path);
        GTEST_SKIP() << "no sparse 4 GiB file here: " << error.message();
    }
    image_t image;
    EXPECT_FALSE(image.load_from_file(path.string()));
    std::filesystem::remove(path);
}

TEST(Image, EqualityCopyAndMove)
{
    const bytes_t bytes = png_1x1();
    image_t a;
    image_t b;
    ASSERT_TRUE(a.load_from_memory(bytes.data(), bytes.size()));
    ASSERT_TRUE(b.load_from_memory(bytes.data(), bytes.size()));
    EXPECT_TRUE(a == b);

    bytes_t changed = bytes;
    // Flipping one bit of the last byte is enough to make the two images unequal.
    changed.back() ^= 1;
    image_t c;
    ASSERT_TRUE(c.load_from_memory(changed.data(), changed.size()));
    EXPECT_FALSE(a == c);

    image_t copy(a);
    EXPECT_TRUE(copy == a);
    // The copy holds the same bytes in a buffer of its own.
    EXPECT_NE(copy.get_data(), a.get_data());

    image_t moved(std::move(copy));
    EXPECT_TRUE(moved == a);
    // The moved-from image is left with no data and a size of 0.
    EXPECT_EQ(copy.get_data(), nullptr);
    EXPECT_EQ(copy.get_data_size(), 0u);

    const unsigned char* data = nullptr;
    uint32_t size = 0;
    // The two-output form of get_data gives the pointer and a 32-bit size.
    moved.get_data(data, size);
    EXPECT_EQ(size, bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data));
}

} // namespace
