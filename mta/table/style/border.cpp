/*
 * Maps each border_index to its border_t member through a table of member pointers, and uses that
 * mapping both to reach a side and to compare two borders side by side before their flag bits.
 */
#include "mta/table/style/border.h"

#include <cstddef>

namespace xq::mta {

namespace {

// Entries follow border_index order, so left (0) selects left and diagonal (6) selects diagonal.
constexpr std::array<border_side border_t::*, 7> side_members = {
    &border_t::left,       &border_t::right,    &border_t::top,      &border_t::bottom,
    &border_t::horizontal, &border_t::vertical, &border_t::diagonal,
};

} // namespace

border_side& border_t::side(border_index which)
{
    return this->*side_members[static_cast<std::size_t>(which)];
}

const border_side& border_t::side(border_index which) const
{
    return this->*side_members[static_cast<std::size_t>(which)];
}

void border_t::set(uint16_t flag_bits, bool on)
{
    // Sets or clears every bit of the mask at once; the casts bring the int results of | and ~
    // back to 16 bits.
    flags = on ? static_cast<uint16_t>(flags | flag_bits) : static_cast<uint16_t>(flags & ~flag_bits);
}

bool border_t::operator==(const border_t& other) const
{
    // The identity check makes a border equal to itself even when a side's tint is NaN, which the
    // colour comparison alone would reject.
    if (this == &other)
        return true;
    for (border_index which : all_border_sides) {
        if (!(side(which) == other.side(which)))
            return false;
    }
    return flags == other.flags;
}

} // namespace xq::mta
