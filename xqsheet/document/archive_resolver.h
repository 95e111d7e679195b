#pragma once

namespace xq {

// Loads and saves one package format for a document.
class archive_resolver {
public:
    archive_resolver() = default;
    virtual ~archive_resolver() = default;

    archive_resolver(const archive_resolver&) = delete;
    archive_resolver& operator=(const archive_resolver&) = delete;

    virtual void load(const char* path, bool light) = 0;
    virtual void save(const char* path) = 0;
};

} // namespace xq
