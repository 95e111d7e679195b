#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "fuzz/entries/fuzz_entries.h"

namespace xq_fuzz {

// A file of the input bytes, removed when done: the archive reads only from disk.
struct temp_file_t {
    std::string path;

    explicit temp_file_t(bytes_t bytes)
    {
        path = (std::filesystem::temp_directory_path() / "xq_fuzz_zip_XXXXXX").string();
        const int fd = ::mkstemp(path.data());
        if (fd < 0)
            std::abort();
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
            if (n <= 0)
                std::abort();
            at += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    ~temp_file_t() { std::remove(path.c_str()); }
};

} // namespace xq_fuzz
