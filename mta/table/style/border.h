#pragma once

#include <array>
#include <cstdint>

#include "mta/table/style/color.h"
#include "mta/table/style/style_enums.h"

namespace xq::mta {

struct border_side {
    border_style_enum style = border_style_enum::none;
    color_t color;

    bool operator==(const border_side&) const = default;
};

// The sides of a border, in the order they are stored and compared.
enum class border_index : int32_t { left = 0, right, top, bottom, horizontal, vertical, diagonal };

inline constexpr std::array<border_index, 7> all_border_sides = {
    border_index::left,       border_index::right,    border_index::top,     border_index::bottom,
    border_index::horizontal, border_index::vertical, border_index::diagonal,
};

// A border: seven sides and ten flag bits. The "present" bits say which sides an operation of
// the library set (so that a range's settings split into its cells take only those); the
// styles-part reader leaves them clear.
struct border_t {
    enum flag : uint16_t {
        diagonal_down = 1 << 0,
        diagonal_up = 1 << 1,
        outline = 1 << 2,
        left_present = 1 << 3,
        right_present = 1 << 4,
        top_present = 1 << 5,
        bottom_present = 1 << 6,
        horizontal_present = 1 << 7,
        vertical_present = 1 << 8,
        diagonal_present = 1 << 9,
    };

    border_side left;
    border_side right;
    border_side top;
    border_side bottom;
    border_side horizontal;
    border_side vertical;
    border_side diagonal;
    uint16_t flags = 0;

    border_side& side(border_index which);
    const border_side& side(border_index which) const;

    bool has(uint16_t flag_bits) const { return (flags & flag_bits) == flag_bits; }
    void set(uint16_t flag_bits, bool on = true);

    static uint16_t present_bit(border_index which)
    {
        return static_cast<uint16_t>(left_present << static_cast<int>(which));
    }
    bool is_present(border_index which) const { return has(present_bit(which)); }

    // The sides in order (style, then colour), then every flag bit; a border is always equal
    // to itself, even with a NaN tint.
    bool operator==(const border_t& other) const;
};

} // namespace xq::mta
