#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace xq::mta::csv {

// Writes a file through a temporary one in the same folder that replaces the target only once
// everything was written and closed, so a failed save leaves an existing file as it was.
// Only a regular file, or none, is replaced.
class replacing_file {
public:
    replacing_file() = default;
    ~replacing_file();
    replacing_file(const replacing_file&) = delete;
    replacing_file& operator=(const replacing_file&) = delete;

    // False, with "Failed to open file.", when the target is not a regular file or the
    // temporary file cannot be made.
    bool open(const std::filesystem::path& target);
    // Failures are collected and reported by commit.
    void write(std::string_view data);
    // Flushes, closes and renames; false with "Failed to write file." on any failure.
    bool commit();

private:
    void discard__();

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

} // namespace xq::mta::csv
