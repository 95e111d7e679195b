/*
 * Helpers that move a text view forward and count what they consume, so a parser's position and
 * its running total stay in step.
 */
#pragma once

#include <cstddef>
#include <string_view>

#include "common/include/ascii.h"

namespace xq::detail::datetime {

inline void advance(std::string_view& text, std::size_t& consumed, std::size_t count) noexcept
{
    text.remove_prefix(count);
    consumed += count;
}

inline void skip_blanks(std::string_view& text, std::size_t& consumed) noexcept
{
    std::size_t count = 0;
    // The size check stops at the view's end, so a rest that is all blanks is consumed without
    // reading past it.
    while (count < text.size() && is_blank(text[count]))
        ++count;
    advance(text, consumed, count);
}

} // namespace xq::detail::datetime
