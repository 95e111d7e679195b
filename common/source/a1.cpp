/*
 * Converts between row and column numbers and A1 text: single cells, colon-joined ranges and
 * blank-separated lists of ranges. Letters and digits are read with a cap, so overlong runs are
 * refused rather than wrapped. Unreadable text throws std::runtime_error.
 */
#include "common/include/a1.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "common/include/a1_scanner.h"
#include "common/include/ascii.h"
#include "common/include/column_letters.h"
#include "common/include/limits.h"

namespace xq {

namespace {

[[noreturn]] void wrong_range(const char* text)
{
    throw std::runtime_error(std::string("string_to_cell_range(): Wrong range string: ") + text);
}

} // namespace

// Either coordinate outside Limits gives an empty string; row 3, column 28 gives "AB3".
std::string to_a1(int32_t row, int32_t col)
{
    const Limits& limits = Limits::get();
    if (!limits.valid_row(row) || !limits.valid_col(col))
        return {};
    return to_column_name(col) + std::to_string(row);
}

int32_t string_to_column(const char* text)
{
    // Letter runs that pass 16 bits are refused rather than wrapped into a valid column.
    constexpr int64_t max16 = std::numeric_limits<uint16_t>::max();
    // Letters stop being added once the value reaches 65,536, so it never overflows before the
    // test. Text without letters gives 0, which is refused too.
    const int64_t value = scan_a1(text, max16 + 1).col;
    if (value == 0 || value > max16)
        throw std::runtime_error(std::string("Wrong cell reference: ") + text);
    return static_cast<int32_t>(value);
}

int32_t string_to_row(const char* text)
{
    const char* p = text;
    // Everything before the first digit is skipped, so "AB12" gives 12. std::stoi reads just the
    // digit run and throws when it does not fit an int.
    while (*p && !is_digit(*p))
        ++p;
    if (!*p)
        throw std::runtime_error(std::string("Wrong row identifier: ") + text);
    return std::stoi(p);
}

void string_to_ref(const char* text, coord_t& ref)
{
    ref.col = string_to_column(text);
    ref.row = string_to_row(text);
}

void string_to_range(const char* text, range_t& range)
{
    range.first = ref_t();
    range.first.mark = 0;
    range.last = range.first;

    // The first cell is read strictly; sums past 32 bits are refused, never wrapped.
    constexpr int64_t max32 = std::numeric_limits<int32_t>::max();
    const a1_scan_t first = scan_a1(text, max32 + 1);
    if (first.col > max32 || first.row > max32)
        wrong_range(text);
    range.first.col = static_cast<int32_t>(first.col);
    range.first.row = static_cast<int32_t>(first.row);
    const char* p = text + first.length;

    // A lone cell is a one-cell range: last repeats first.
    if (*p == '\0') {
        range.last.row = range.first.row;
        range.last.col = range.first.col;
        return;
    }
    if (*p != ':')
        wrong_range(text);
    ++p;
    // After the colon the column must fit 16 bits, unlike the first cell's 32.
    range.last.col = string_to_column(p);
    range.last.row = string_to_row(p);
}

std::string to_range_string(const range_t& range)
{
    return to_a1(range.first.row, range.first.col) + ":" + to_a1(range.last.row, range.last.col);
}

std::string to_a1_range_string(const range_t& range)
{
    return to_column_name(range.first.col) + std::to_string(range.first.row) + ":"
        + to_column_name(range.last.col) + std::to_string(range.last.row);
}

void string_to_cell_range_set(const char* text, range_set_t& ranges)
{
    // Tokens are split on blanks and parsed in order. A bad token throws, leaving the ranges
    // inserted before it.
    ranges.clear();
    static constexpr const char* blanks = " \t\n\r\v\f";
    std::string piece;
    const char* p = text;
    while (*p) {
        p += std::strspn(p, blanks);
        size_t len = std::strcspn(p, blanks);
        if (len == 0)
            break;
        piece.assign(p, len);
        range_t range;
        string_to_range(piece.c_str(), range);
        ranges.insert(range);
        p += len;
    }
}

} // namespace xq
