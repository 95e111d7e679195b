#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xqsheet/document/concrete_resolver/load_limits.h"

namespace xq {

class entry_prefetch;
class inflate_budget;
class zip_archive;

// Reads one archive entry in bounded pieces. An entry that inflates past the limits or the
// load's budget, or whose compressed data another entry read, fails with xq::loading_error as a
// possible zip bomb, before more than the one block inflated ahead is held.
class entry_reader {
public:
    entry_reader(zip_archive& archive, std::string_view name, const load_limits& limits, inflate_budget& budget);
    ~entry_reader();

    // At most room (> 0) bytes; 0 at the end of the entry, once its checksum has been checked.
    std::size_t read(char* buffer, std::size_t room);
    // The whole entry into a buffer of the size the directory declares, which the limits bound;
    // the bytes read must come to exactly that size.
    void read_all(char* buffer, std::uint64_t size);

    std::uint64_t declared_size() const noexcept { return m_declared; }
    // Refuses a declared size beyond what a part held as bytes may have.
    void check_raw_size() const;

private:
    [[noreturn]] void refuse() const;
    bool too_large(std::uint64_t inflated) const noexcept;

    zip_archive& m_archive;
    std::string m_name;
    load_limits m_limits;
    inflate_budget& m_budget;
    std::uint64_t m_compressed = 0;
    std::uint64_t m_declared = 0;
    std::uint64_t m_inflated = 0;
    std::unique_ptr<entry_prefetch> m_prefetch;
};

} // namespace xq
