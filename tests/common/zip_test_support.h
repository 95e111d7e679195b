#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/include/ziputil/zip_archive.h"

namespace zip_test {

// A fresh folder for one test, removed with the fixture.
struct scratch_dir {
    std::filesystem::path path;

    scratch_dir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xq_zip_XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~scratch_dir() { std::filesystem::remove_all(path); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(path))
            found.push_back(e.path().filename().string());
        return found;
    }
};

inline std::string read_file(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// Bytes deflate cannot shrink, so a payload reaches the disk at its full size.
inline std::string random_bytes(std::size_t n, unsigned seed = 1)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen());
    return s;
}

using entry_list = std::vector<std::pair<std::string, std::string>>;

inline void write_zip(const std::filesystem::path& p, const entry_list& entries)
{
    xq::zip_archive zip;
    zip.create_zip_file(p.string());
    for (const auto& [name, bytes] : entries) {
        zip.add_file_to_zip(name);
        zip.write_file_stream(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        zip.close_file_in_zip();
    }
    zip.close_zip_file();
}

// The loader's way: buffered requests of 8192 bytes until 0 comes back.
inline std::string read_buffered(xq::zip_archive& zip, const std::string& name)
{
    std::string out;
    char buffer[8192];
    while (int n = zip.read(name, buffer, sizeof buffer, false))
        out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

inline std::uint32_t le16(const std::string& s, std::size_t at)
{
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

inline void put_le32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(v >> (8 * i));
}

} // namespace zip_test
