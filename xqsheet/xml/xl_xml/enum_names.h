#pragma once

#include <cstdint>
#include <string_view>

// The names of the enumerations that parts write by name, in value order, as the comma-separated
// lists that both the readers search and the writers index. A name stored as "___double" is
// written "double": the marker keeps the C++ keyword out of generated names.
namespace xq::mta {

inline constexpr std::string_view ENUM_NAMES_OF_sheet_view_type_enum = "normal, pageBreakPreview, pageLayout";
inline constexpr std::string_view ENUM_NAMES_OF_pane_enum = "topLeft, topRight, bottomLeft, bottomRight";
inline constexpr std::string_view ENUM_NAMES_OF_pane_state_enum = "frozen, frozenSplit, split";
inline constexpr std::string_view ENUM_NAMES_OF_formula_type_enum = "normal, shared, array, dataTable";
inline constexpr std::string_view ENUM_NAMES_OF_calc_mode_enum = "auto, autoNoTable, manual";
inline constexpr std::string_view ENUM_NAMES_OF_sheet_state_enum = "visible, hidden, veryHidden";
inline constexpr std::string_view ENUM_NAMES_OF_pattern_type_enum =
    "none, solid, mediumGray, darkUp, darkDown, darkVertical, darkHorizontal, darkGray, darkGrid, darkTrellis, "
    "gray0625, gray125, lightUp, lightDown, lightVertical, lightHorizontal, lightTrellis, lightGray, lightGrid";
inline constexpr std::string_view ENUM_NAMES_OF_border_style_enum =
    "none, thin, dashed, dashDot, dashDotDot, dotted, hair, medium, mediumDashed, mediumDashDot, "
    "mediumDashDotDot, slantDashDot, ___double, thick";
inline constexpr std::string_view ENUM_NAMES_OF_font_family_enum =
    "unknown, Roman, Swiss, Modern, Script, Decorative";
inline constexpr std::string_view ENUM_NAMES_OF_gradient_type_enum = "linear, path";
inline constexpr std::string_view ENUM_NAMES_OF_h_align_enum =
    "general, left, center, right, fill, justify, centerContinuous, distributed";
inline constexpr std::string_view ENUM_NAMES_OF_v_align_enum = "bottom, center, top, justify, distributed";
// An empty cellComments is read as the empty last name, so that it is kept apart from "none"
// and, having no name, written as no attribute.
inline constexpr std::string_view ENUM_NAMES_OF_print_comments_enum = "none, asDisplayed, atEnd,";
inline constexpr std::string_view ENUM_NAMES_OF_print_error_enum = "blank, dash, displayed, NA";
inline constexpr std::string_view ENUM_NAMES_OF_orientation_enum = "___default, landscape, portrait";
inline constexpr std::string_view ENUM_NAMES_OF_page_order_enum = "downThenOver, overThenDown";
inline constexpr std::string_view ENUM_NAMES_OF_universal_measure_enum = "pt, pc, pi, mm, cm, in";
inline constexpr std::string_view ENUM_NAMES_OF_tabledef_type_enum = "worksheet, queryTable, xml";
inline constexpr std::string_view ENUM_NAMES_OF_totals_row_func_enum =
    "none, average, count, countNums, custom, min, max, stdDev, sum, var";
// Positions as the protection readers store them: MD2 is 0.
inline constexpr std::string_view ENUM_NAMES_OF_algorithm_name_enum =
    "MD2, MD4, MD5, RIPEMD-128, RIPEMD-160, SHA-1, SHA-256, SHA-384, SHA-512, WHIRLPOOL";

// The written name of value n of a list: empty for a value outside it.
constexpr std::string_view enum_name(std::string_view names, std::int64_t value) noexcept
{
    if (value < 0)
        return {};
    std::size_t start = 0;
    for (std::int64_t i = 0; i < value; ++i) {
        const std::size_t comma = names.find(',', start);
        if (comma == std::string_view::npos)
            return {};
        start = comma + 1;
    }
    while (start < names.size() && names[start] == ' ')
        ++start;
    std::string_view name = names.substr(start, names.find(',', start) - start);
    if (name.starts_with("___"))
        name.remove_prefix(3);
    return name;
}

} // namespace xq::mta
