#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/include/ziputil/zip_archive.h"
#include "common/zip_test_support.h"

// Books holding names that differ in case only, which the library refuses to make: a book is
// made with the second name of each pair spelt apart (Qqtx for aB), and its package copied with
// those names put back.
namespace spelt_apart {

// Each name as the book spelt apart holds it, and as the book of pairs does.
using second_names = std::vector<std::pair<std::string, std::string>>;

inline std::string paired(std::string text, const second_names& names)
{
    for (const auto& [apart, pair] : names)
        for (std::size_t at = text.find(apart); at != std::string::npos; at = text.find(apart, at + pair.size()))
            text.replace(at, apart.size(), pair);
    return text;
}

inline void write_pairs(const std::filesystem::path& from, const std::filesystem::path& to, const second_names& names)
{
    xq::zip_archive zip;
    zip.open_zip_file(from.string());
    zip_test::entry_list entries;
    for (const auto& entry : zip.entries())
        entries.emplace_back(entry.name, paired(zip_test::read_buffered(zip, entry.name), names));
    zip.close_zip_file();
    zip_test::write_zip(to, entries);
}

} // namespace spelt_apart
