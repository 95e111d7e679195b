#pragma once

#include <algorithm>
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

inline std::uint32_t le32(const std::string& s, std::size_t at)
{
    return le16(s, at) | le16(s, at + 2) << 16;
}

// Makes the central-directory records of the named entries point at the local entry of
// `source`, with its checksum and sizes: entries that share one block of compressed data. The
// names must be as long as source's, which the local header repeats.
inline void share_entry_data(const std::filesystem::path& p, const std::string& source,
                             const std::vector<std::string>& names)
{
    std::string zip = read_file(p);
    const std::size_t end_record = zip.rfind(std::string("PK\x05\x06", 4));
    const std::size_t directory = le32(zip, end_record + 16);
    auto records = [&](auto&& visit) {
        for (std::size_t at = directory; le32(zip, at) == 0x02014b50;
             at += 46 + le16(zip, at + 28) + le16(zip, at + 30) + le16(zip, at + 32))
            visit(at, zip.substr(at + 46, le16(zip, at + 28)));
    };
    std::size_t shared = 0;
    records([&](std::size_t at, const std::string& name) {
        if (name == source)
            shared = at;
    });
    records([&](std::size_t at, const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            return;
        // Checksum and both sizes, then the local header's offset.
        zip.replace(at + 16, 12, zip, shared + 16, 12);
        zip.replace(at + 42, 4, zip, shared + 42, 4);
    });
    write_file(p, zip);
}

} // namespace zip_test
