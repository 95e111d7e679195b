/*
 * Checks piece_deflater, which takes writes of any size, compresses them into one raw deflate
 * stream handed to a callback, and keeps the CRC-32 and byte count of the input. It is given a
 * worker_pool or nullptr. The tests inflate its output with zlib and compare it with the input,
 * its crc32 and a one-pass compress2, and check that the bytes depend neither on the pool nor on
 * the write size. deflate_all is the single writer path: construct, write in chunks, finish, then
 * read crc() and size().
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "common/include/worker_pool.h"
#include "common/include/ziputil/piece_deflater.h"
#include "tests/common/zip_test_support.h"

namespace {

using xq::piece_deflater;
using xq::worker_pool;

// The sizes tried below sit just under, at and past multiples of this piece size.
constexpr std::size_t piece = piece_deflater::piece_size;

// Sheet-like text: repeats enough for dictionaries to matter, varies enough to be real.
std::string sheet_text(std::size_t n)
{
    std::string s;
    // Row numbers and values change with r, so the text is never one repeated run; resize then
    // cuts the last row to give exactly n bytes.
    for (int r = 1; s.size() < n; ++r)
        s += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
             std::to_string(r * 37 % 1000) + "</v></c></row>";
    s.resize(n);
    return s;
}

struct deflated {
    std::string bytes;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
};

// Writes `input` in pieces of `chunk` bytes, as the XML writer hands them over.
deflated deflate_all(const std::string& input, worker_pool* pool, std::size_t chunk = 4096)
{
    deflated out;
    // The callback appends to out, which lives until return, so the captured reference stays valid
    // for the deflater's whole life.
    piece_deflater deflater([&](const char* bytes, std::size_t length) { out.bytes.append(bytes, length); }, pool);
    for (std::size_t at = 0; at < input.size(); at += chunk)
        deflater.write(input.data() + at, std::min(chunk, input.size() - at));
    deflater.finish();
    out.crc = deflater.crc();
    out.size = deflater.size();
    return out;
}

// Inflates a raw deflate stream that must end exactly at its last byte.
std::string inflate_raw(const std::string& bytes)
{
    z_stream stream{};
    // Negative window bits make zlib expect raw deflate, with no zlib header or trailer.
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    std::string out;
    std::vector<char> buffer(1 << 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    // Z_OK means more output may follow; the loop ends on Z_STREAM_END or an error, and each pass
    // appends what the 64 KiB buffer received.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END);
    // No input left over proves that nothing follows the stream's end.
    EXPECT_EQ(stream.avail_in, 0u);
    inflateEnd(&stream);
    return out;
}

TEST(PieceDeflater, OneStreamAroundPieceBoundaries)
{
    worker_pool pool(3);
    const std::size_t window = piece_deflater::window;
    // The sizes cover empty, one byte, one under the window, one under, at and over a piece, past
    // two pieces plus a window, and one under three pieces.
    for (const std::size_t size : {std::size_t(0), std::size_t(1), window - 1, piece - 1, piece, piece + 1,
                                   2 * piece + window, 3 * piece - 1}) {
        SCOPED_TRACE(size);
        for (const bool random : {false, true}) {
            // Random bytes barely compress while sheet text compresses well, so both kinds of data
            // cross the boundaries.
            const std::string input = random ? zip_test::random_bytes(size) : sheet_text(size);
            // A chunk of 4093 bytes makes writes end at offsets that do not line up with round
            // sizes.
            const deflated out = deflate_all(input, &pool, 4093);
            EXPECT_EQ(inflate_raw(out.bytes), input);
            EXPECT_EQ(out.size, input.size());
            EXPECT_EQ(out.crc, crc32(0, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(input.size())));
        }
    }
}

TEST(PieceDeflater, PiecesCostLittleOverOnePass)
{
    const std::string input = sheet_text(6 * piece);
    // compressBound sizes the buffer; compress2 then lowers one_pass to the real length, which
    // includes the zlib header and trailer the raw stream lacks.
    uLong one_pass = compressBound(static_cast<uLong>(input.size()));
    std::string single(one_pass, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(single.data()), &one_pass,
                        reinterpret_cast<const Bytef*>(input.data()), static_cast<uLong>(input.size()),
                        Z_DEFAULT_COMPRESSION),
              Z_OK);
    // The pieced stream, built here with no pool, must stay within 1% of the one-pass size.
    EXPECT_LT(double(deflate_all(input, nullptr).bytes.size()), double(one_pass) * 1.01);
}

// The bytes never depend on the number of threads or the size of the writes.
TEST(PieceDeflaterThreads, SameBytesForAnyThreadCount)
{
    const std::string input = sheet_text(5 * piece + 12345);
    const std::string alone = deflate_all(input, nullptr).bytes;
    // A pool with zero threads is a separate case from nullptr, and both must give the same bytes.
    worker_pool none(0);
    worker_pool one(1);
    worker_pool four(4);
    EXPECT_EQ(none.threads(), 0u);
    // Write sizes of 1 MiB, 777 bytes, the 4096 default and 64 KiB are paired with different
    // pools, so neither changes the output.
    EXPECT_EQ(deflate_all(input, &none, 1 << 20).bytes, alone);
    EXPECT_EQ(deflate_all(input, &one, 777).bytes, alone);
    EXPECT_EQ(deflate_all(input, &four).bytes, alone);
    EXPECT_EQ(deflate_all(input, &worker_pool::shared(), 65536).bytes, alone);
}

// Two streams deflated at once on one pool, as two documents saved on two threads.
TEST(PieceDeflaterThreads, TwoWritersShareOnePool)
{
    worker_pool pool(2);
    const std::string first = sheet_text(4 * piece + 1);
    const std::string second = zip_test::random_bytes(3 * piece);
    deflated a, b;
    // The other thread fills b while this one fills a; join comes before either is read.
    std::thread other([&] { b = deflate_all(second, &pool); });
    a = deflate_all(first, &pool);
    other.join();
    EXPECT_EQ(inflate_raw(a.bytes), first);
    EXPECT_EQ(inflate_raw(b.bytes), second);
}

// A writer given up half-way (a failed save) leaves nothing running that still needs it.
TEST(PieceDeflaterThreads, AbandonedWriterWaitsForItsPieces)
{
    worker_pool pool(2);
    const std::string input = sheet_text(6 * piece);
    // Four rounds on one pool: each deflater is destroyed without finish right after 6 pieces of
    // input were written, and the test must end without a crash or hang.
    for (int i = 0; i < 4; ++i) {
        piece_deflater deflater([](const char*, std::size_t) {}, &pool);
        deflater.write(input.data(), input.size());
    }
}

} // namespace
