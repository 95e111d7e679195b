#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace xq {

// The letters-then-digits form of a cell reference read from the front of a text.
struct a1_scan_t {
    std::int64_t col = 0; // the letters as a column number, 0 without letters
    std::int64_t row = 0; // the digits as a row number, 0 without digits
    std::size_t letters = 0;
    std::size_t digits = 0;
    bool col_absolute = false; // a "$" before the letters
    bool row_absolute = false; // a "$" before the digits
    std::size_t length = 0;    // the characters read
};

// Reads letters (either case), then digits. A number that reaches the cap stops there, its
// remaining characters unread, so no run is long enough to overflow and a caller that needs
// the whole text sees it was not all read. With dollars, a "$" is read before the letters and
// before the digits when they follow it.
a1_scan_t scan_a1(std::string_view text, std::int64_t cap, bool dollars = false) noexcept;

} // namespace xq
