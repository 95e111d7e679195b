#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xq {

// The prefix followed by the first number after `after` whose name `taken` does not reject.
// Counting on past names already held keeps a generated name unique even where the largest
// number read from the names is not the largest number they carry (one beyond 64 bits, say).
template <class Taken>
std::string next_numbered_name(std::string_view prefix, std::uint64_t after, Taken taken)
{
    std::string name;
    for (std::uint64_t number = after + 1;; ++number) {
        name.assign(prefix);
        name += std::to_string(number);
        if (!taken(name))
            return name;
    }
}

} // namespace xq
