#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/entries/fuzz_entries.h"
#include "xqcells/xqcells.h"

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

// Saves a new document in a folder of its own and releases it. A document whose every change was
// accepted must save: a failure there is a finding.
inline void save_and_release(xq_document* doc, bool must_save)
{
    const private_folder_t folder;
    const bool saved = doc_save(doc, folder.path("saved.xlsx").c_str()) == 1;
    doc_release(doc);
    if (must_save && !saved)
        std::abort();
}

} // namespace xq_fuzz
