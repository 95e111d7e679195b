#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "xqsheet/document/concrete_resolver/load_limits.h"

namespace xq {

// What one load may inflate in all. Entries of an archive may point at one block of compressed
// data, each passing its own limits; a budget of bytes in proportion to the archive's size, and
// the refusal of entries whose data ranges meet, bound the whole load.
class inflate_budget {
public:
    inflate_budget(const load_limits& limits, std::uint64_t archive_size);

    // The compressed data of an entry about to be read: refused when it starts at or overlaps
    // the data of another entry read in this load.
    void claim(std::string_view name, std::uint64_t start, std::uint64_t length);
    // Bytes an entry inflated; refused once the load has inflated more than its budget.
    void spend(std::uint64_t count);

private:
    struct range_t {
        std::uint64_t end;
        std::string name;
    };

    std::uint64_t m_left;
    // By start: the neighbours of a new range tell whether it meets one.
    std::map<std::uint64_t, range_t> m_ranges;
};

} // namespace xq
