#pragma once

#include <ranges>
#include <string_view>

#include "common/include/name_rules.h"

namespace xq {

// Among items whose names a lookup ignoring case may take for one (a loaded file can hold "Ab" and
// "aB"), the one a name means: the first of exactly its spelling, else the first equal to it
// ignoring case; the end when none is. name_of gives an item's name.
template <std::ranges::forward_range Range, class NameOf>
std::ranges::iterator_t<Range> find_spelling(Range& items, std::string_view name, NameOf name_of)
{
    auto other_case = std::ranges::end(items);
    for (auto it = std::ranges::begin(items); it != std::ranges::end(items); ++it) {
        const std::string_view candidate = name_of(*it);
        if (candidate == name)
            return it;
        if (other_case == std::ranges::end(items) && equal_ignoring_case(candidate, name))
            other_case = it;
    }
    return other_case;
}

} // namespace xq
