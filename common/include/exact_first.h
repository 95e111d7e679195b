#pragma once

#include <iterator>
#include <string_view>

#include "common/include/name_rules.h"

namespace xq {

// The element whose name is spelt exactly as `name`, else the first whose name equals it ignoring
// case, else `last`. A loaded file may hold names that differ in case only; each keeps what it
// was spelt for, and another spelling finds the first of them.
template <std::forward_iterator It, class Name>
It find_exact_first(It first, It last, std::string_view name, Name name_of)
{
    It other = last;
    for (; first != last; ++first) {
        const std::string_view held = name_of(*first);
        if (held == name)
            return first;
        if (other == last && equal_ignoring_case(held, name))
            other = first;
    }
    return other;
}

} // namespace xq
