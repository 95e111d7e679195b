#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace picture_test {

// The smallest bytes the probe takes for a PNG of the given size; the tag makes pictures of
// equal size differ.
inline std::vector<unsigned char> png(std::uint32_t width, std::uint32_t height, unsigned char tag = 0)
{
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(v >> shift));
    bytes.push_back(tag);
    return bytes;
}

// A baseline JPEG header up to the start of scan: enough for the header reader.
inline std::vector<unsigned char> jpeg(std::uint16_t width, std::uint16_t height)
{
    std::vector<unsigned char> bytes{0xff, 0xd8, 0xff, 0xc0, 0x00, 0x0b, 0x08};
    for (const std::uint16_t v : {height, width}) {
        bytes.push_back(static_cast<unsigned char>(v >> 8));
        bytes.push_back(static_cast<unsigned char>(v & 0xff));
    }
    bytes.insert(bytes.end(), {0x01, 0x01, 0x11, 0x00});
    bytes.insert(bytes.end(), {0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00});
    bytes.insert(bytes.end(), {0x00, 0x00, 0xff, 0xd9});
    return bytes;
}

// Writes the bytes to a file of that name in the test's temporary folder; answers its path.
inline std::string write_file(const std::string& name, const std::vector<unsigned char>& bytes)
{
    // Test cases run side by side in their own processes: each writes its own copy.
    const std::string path =
        (std::filesystem::path(testing::TempDir()) / (std::to_string(::getpid()) + "-" + name)).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace picture_test
