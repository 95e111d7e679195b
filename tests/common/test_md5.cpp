/*
 * Checks md5_t against known digests of short texts. It also checks that feeding bytes in pieces
 * gives the same digest and that to_string can be called mid-message with more bytes added after
 * it. Hashing from an input stream and the hex formatter are covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/include/md5.h"

namespace {

TEST(Md5, Rfc1321Suite)
{
    const struct {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        md5_t md5(c.text.data(), c.text.size());
        EXPECT_EQ(md5.to_string(), c.hex) << c.text;
        // A second to_string call gives the same text, so reading the digest leaves the state as
        // it was.
        EXPECT_EQ(md5.to_string(), c.hex) << "second call";
    }
}

TEST(Md5, PiecesGiveTheSameDigest)
{
    std::string message;
    for (int i = 0; i < 1000; ++i)
        message += static_cast<char>(i * 7 + 3);
    const std::string whole = md5_t(message.data(), message.size()).to_string();
    // Piece sizes 63, 64 and 65 fall before, on and after the 64-byte MD5 block, and none of them
    // divides 1000, so the last piece is short.
    for (std::size_t piece : {1u, 63u, 64u, 65u}) {
        md5_t md5;
        for (std::size_t at = 0; at < message.size(); at += piece)
            md5.update(message.data() + at, std::min(piece, message.size() - at));
        EXPECT_EQ(md5.to_string(), whole) << piece;
    }
}

TEST(Md5, DigestThenMoreBytesContinuesTheMessage)
{
    md5_t md5("a", 1);
    EXPECT_EQ(md5.to_string(), "0cc175b9c0f1b6a831c399e269772661");
    md5.update("bc", 2);
    // The digest of "a" followed by "bc" equals the digest of "abc", so to_string leaves the
    // message open for more bytes.
    EXPECT_EQ(md5.to_string(), "900150983cd24fb0d6963f7d28e17f72");
    md5.reset();
    EXPECT_EQ(md5.to_string(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, FileStream)
{
    const auto path = std::filesystem::temp_directory_path() / ("xq_md5_" + std::to_string(getpid()));
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(3000, 'x') << "abc";
    }
    std::ifstream in(path, std::ios::binary);
    md5_t from_file(in);
    // The stream constructor closes the stream once it has read it.
    EXPECT_FALSE(in.is_open());
    const std::string expected = std::string(3000, 'x') + "abc";
    EXPECT_EQ(from_file.to_string(), md5_t(expected.data(), expected.size()).to_string());
    std::filesystem::remove(path);

    std::ifstream missing(path, std::ios::binary);
    // A stream that failed to open hashes as empty input.
    EXPECT_EQ(md5_t(missing).to_string(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, HexText)
{
    const unsigned char bytes[] = {0x00, 0xff, 0x1a, 0xa1};
    EXPECT_EQ(md5_t::bytesToHexString(bytes, 4), "00ff1aa1");
    // Output is lowercase with two digits per byte; zero bytes give an empty string.
    EXPECT_EQ(md5_t::bytesToHexString(bytes, 0), "");
}

} // namespace
