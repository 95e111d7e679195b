#include "mta/formula/address_translation.h"

#include <limits>

#include "common/include/a1_scanner.h"
#include "common/include/ascii.h"
#include "common/include/limits.h"

namespace xq::mta::formula {

namespace {

constexpr int64_t max32 = std::numeric_limits<int32_t>::max();

// Stored form of a relative row or column: the formula's own position is 1, the one
// before it is the sheet size. A target past the sheet stays past it. Empty when it does not
// fit 32 bits.
std::optional<int32_t> relative_position(int64_t target, int64_t origin, int64_t size)
{
    int64_t stored = target >= origin ? target - origin + 1 : size - origin + target + 1;
    if (target > size)
        stored = std::max(stored, size + 1);
    if (stored < std::numeric_limits<int32_t>::min() || stored > max32)
        return std::nullopt;
    return static_cast<int32_t>(stored);
}

// Stored form of an offset from the formula's own position; offsets reaching a whole
// sheet size or more cannot be told apart and are refused.
std::optional<int32_t> relative_offset(int64_t offset, int64_t size)
{
    if (offset >= size || offset <= -size)
        return std::nullopt;
    return static_cast<int32_t>(offset >= 0 ? offset + 1 : size + offset + 1);
}

struct r1c1_part {
    bool present = false;
    bool relative = false;
    int64_t value = 0;
};

// One R or C part starting at pos: the letter, an optional "[", an optional sign, digits
// and the "]" after a "[". Advances pos; empty when the text does not fit.
std::optional<r1c1_part> read_r1c1_part(std::string_view text, size_t& pos, char letter)
{
    r1c1_part part;
    if (pos >= text.size() || (text[pos] != letter && text[pos] != letter + ('a' - 'A')))
        return part;
    ++pos;
    part.present = true;
    if (pos < text.size() && text[pos] == '[') {
        part.relative = true;
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const size_t digits_start = pos;
    for (; pos < text.size() && is_digit(text[pos]); ++pos) {
        part.value = part.value * 10 + (text[pos] - '0');
        if (part.value > max32)
            return std::nullopt;
    }
    if (pos == digits_start)
        return std::nullopt;
    if (part.relative) {
        if (pos >= text.size() || text[pos] != ']')
            return std::nullopt;
        ++pos;
    }
    if (negative)
        part.value = -part.value;
    return part;
}

// Stored value of one R1C1 part; a missing part is the origin's own row or column.
std::optional<int32_t> r1c1_position(const r1c1_part& part, int64_t size, uint8_t& absolute)
{
    if (!part.present)
        return relative_offset(0, size);
    if (part.relative)
        return relative_offset(part.value, size);
    if (part.value < 1)
        return std::nullopt;
    absolute = 1;
    return static_cast<int32_t>(part.value);
}

} // namespace

bool within_sheet(const ref_t& ref)
{
    return ref.row <= Limits::get().last_row && ref.col <= Limits::get().last_col;
}

std::optional<ref_t> a1_to_address(std::string_view text, const coord_t& origin)
{
    const a1_scan_t scan = scan_a1(text, max32 + 1, true);
    if (scan.length != text.size() || scan.col == 0 || scan.row == 0 || scan.col > max32 || scan.row > max32)
        return std::nullopt;
    const int64_t col = scan.col;
    const int64_t row = scan.row;
    const bool col_abs = scan.col_absolute;
    const bool row_abs = scan.row_absolute;

    const Limits& limits = Limits::get();
    ref_t ref;
    ref.mark = 1;
    ref.row_abs = row_abs;
    ref.col_abs = col_abs;
    std::optional<int32_t> stored_row = row_abs ? static_cast<int32_t>(row)
                                                : relative_position(row, origin.row, limits.last_row);
    std::optional<int32_t> stored_col = col_abs ? static_cast<int32_t>(col)
                                                : relative_position(col, origin.col, limits.last_col);
    if (!stored_row || !stored_col)
        return std::nullopt;
    ref.row = *stored_row;
    ref.col = *stored_col;
    return ref;
}

std::optional<int32_t> relative_to_absolute(int32_t stored, int32_t origin, int32_t size)
{
    if (stored < 1 || stored > size)
        return std::nullopt;
    // Stored 1 is the origin itself, so the sheet's last row is not folded onto 0.
    const int64_t n = size;
    const int64_t offset = ((static_cast<int64_t>(stored) - 1 + static_cast<int64_t>(origin) - 1) % n + n) % n;
    return static_cast<int32_t>(offset + 1);
}

// Offsets are stored as written, so the origin itself plays no part.
std::optional<ref_t> r1c1_to_address(std::string_view text, const coord_t&)
{
    size_t pos = 0;
    const auto row_part = read_r1c1_part(text, pos, 'R');
    if (!row_part)
        return std::nullopt;
    const auto col_part = read_r1c1_part(text, pos, 'C');
    if (!col_part || !col_part->present || pos != text.size())
        return std::nullopt;

    const Limits& limits = Limits::get();
    ref_t ref;
    ref.mark = 1;
    const auto stored_row = r1c1_position(*row_part, limits.last_row, ref.row_abs);
    const auto stored_col = r1c1_position(*col_part, limits.last_col, ref.col_abs);
    if (!stored_row || !stored_col)
        return std::nullopt;
    ref.row = *stored_row;
    ref.col = *stored_col;
    return ref;
}

} // namespace xq::mta::formula
