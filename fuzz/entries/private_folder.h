#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/entries/fuzz_entries.h"

namespace xq_fuzz {

// A folder of this input's own, removed with everything in it when done: the public interface
// reads and writes only named files, and a folder per input keeps their names apart.
class private_folder_t {
public:
    private_folder_t()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xq_fuzz_api_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~private_folder_t()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    private_folder_t(const private_folder_t&) = delete;
    private_folder_t& operator=(const private_folder_t&) = delete;

    std::string path(const char* name) const { return (m_path / name).string(); }

    // Writes the bytes as the named file and gives its path.
    std::string write(const char* name, bytes_t bytes) const
    {
        const std::string file = path(name);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            std::abort();
        return file;
    }

private:
    std::filesystem::path m_path;
};

} // namespace xq_fuzz
