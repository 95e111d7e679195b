/*
 * Translates public enum integers to and from model values through fixed tables. Each public_enum
 * holds a parameter name, an enum name, the first public value, a model table and a fallback.
 * to_model indexes the table by value minus first, reporting a message and returning nullopt when
 * the value is out of range, and from_model searches the same table backwards. Protection items
 * convert bit by bit through their own table.
 */
#include "api/public_enums.h"

#include <array>
#include <string>

#include "common/include/runtime_message.h"

namespace xq::api {

namespace {

// Builds a table where position i holds i, so public value first+i maps to model value i
// unchanged.
template <std::size_t N>
constexpr std::array<std::int32_t, N> identity()
{
    std::array<std::int32_t, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = static_cast<std::int32_t>(i);
    return values;
}

constexpr auto identity_3 = identity<3>();
constexpr auto identity_4 = identity<4>();
constexpr auto identity_5 = identity<5>();
constexpr auto identity_8 = identity<8>();
constexpr auto identity_10 = identity<10>();
// The error codes 1 to 9 are the model's error values 0 to 8.
constexpr auto error_values = identity<9>();
// The reordered ones, in public order.
constexpr std::array<std::int32_t, 14> border_styles{0, 1, 7, 13, 12, 2, 8, 3, 9, 4, 10, 11, 5, 6};
// With first 1, public 1 maps to model 2 and public 2 maps to model 1.
constexpr std::array<std::int32_t, 2> calc_modes{2, 1};
constexpr std::array<std::int32_t, 19> patterns{0, 1, 7, 2, 17, 11, 10, 6, 5, 3, 4, 9, 8, 15, 14, 12, 13, 16, 18};
constexpr std::array<std::int32_t, 10> totals_funcs{0, 8, 1, 2, 3, 4, 5, 6, 7, 9};

// Public bit i of SheetProtectEnum is model bit protect_bits[i].
constexpr std::array<std::uint32_t, 15> protect_bits{0x0001, 0x0002, 0x0004, 0x0008, 0x0400, 0x0800, 0x1000, 0x0020,
                                                      0x0040, 0x0080, 0x0100, 0x0200, 0x2000, 0x0010, 0x4000};

} // namespace

const public_enum border_index{"index", "BorderIndexEnum", 0, identity_10, 0};
const public_enum border_style{"style", "BorderStyleEnum", 0, border_styles, 0};
const public_enum calc_type{"type", "CalcTypeEnum", 1, calc_modes, 0};
const public_enum col_width_unit{"unit", "ColWidthUnitEnum", 0, identity_3, 0};
const public_enum error_code{"code", "ErrorCodeEnum", 1, error_values, 7};
const public_enum h_align{"h_alignment", "HAlignEnum", 0, identity_8, 0};
const public_enum page_orient{"orientation", "PageOrientEnum", 0, identity_3, 0};
const public_enum pattern_type{"pattern", "PatternTypeEnum", 0, patterns, 0};
const public_enum print_error{"way", "PrintErrorEnum", 0, identity_4, 3};
const public_enum row_height_unit{"unit", "RowHeightUnitEnum", 0, identity_3, 0};
const public_enum sheet_state{"state", "SheetStateEnum", 0, identity_3, 0};
const public_enum totals_func{"func", "TotalsFuncEnum", 0, totals_funcs, 0};
const public_enum underline{"underline", "UnderlineEnum", 0, identity_5, 0};
const public_enum v_align{"v_alignment", "VAlignEnum", 0, identity_5, 0};
const public_enum vert_align_run{"v_alignRun", "VertAlignRunEnum", 0, identity_3, 0};

std::optional<std::int32_t> to_model(const public_enum& type, int value)
{
    // The unsigned subtraction makes any value below first wrap to a huge offset, so a single
    // bound check rejects both ends. For example, calc_type with value 0 wraps and is rejected,
    // while value 2 gives offset 1 and model 1. For error_code, value 3 gives offset 2 and model
    // 2.
    const unsigned offset = static_cast<unsigned>(value) - static_cast<unsigned>(type.first);
    if (offset < type.model.size())
        return type.model[offset];
    runtime_message::get().add_msg(std::string(type.parameter) + ": Invalid parameter value. Please refer to enum " +
                                   type.name + " in enum.h");
    return std::nullopt;
}

// Linear search, so the first matching position wins; a value absent from the table returns the
// fallback. For example, model 2 under error_code is found at i=2 and returns 1+2=3.
int from_model(const public_enum& type, std::int32_t value)
{
    for (std::size_t i = 0; i < type.model.size(); ++i) {
        if (type.model[i] == value)
            return type.first + static_cast<int>(i);
    }
    return type.fallback;
}

// Two specific values are mapped directly to fixed model sets before the per-bit loop runs.
std::uint32_t protect_items_to_model(int value)
{
    if (value == 0x0FFF)
        return 0xFFFC;
    if (value == 0x7FFF)
        return 0xFFFF;
    std::uint32_t items = 0;
    // Each set public bit i ORs in protect_bits[i], so value 0x10 (bit 4) gives 0x0400. Bits 15
    // and above have no table entry and are dropped.
    for (std::size_t bit = 0; bit < protect_bits.size(); ++bit) {
        if (static_cast<unsigned>(value) & (1u << bit))
            items |= protect_bits[bit];
    }
    return items;
}

// Keeps only the low 15 bits of the stored item set.
std::uint32_t stored_protect_items(std::uint32_t items)
{
    return items & 0x7FFF;
}

} // namespace xq::api
