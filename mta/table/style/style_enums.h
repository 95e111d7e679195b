/*
 * Declares the value sets of borders, fills, gradients, fonts, text runs and cell alignment, each
 * an enum class over int32_t with consecutive values from 0. The records shown default to the 0
 * value of each, such as pattern none and gradient linear. Beside three of them stands a
 * comma-separated name list whose nth name goes with value n; font_scheme_enum::major is 2, the
 * third name.
 */
#pragma once

#include <cstdint>

// Enumerations of the styles part. The numbers are the positions in the library's own name
// lists (not the schema's order): readers store a name's position, writers index by the value.
namespace xq::mta {

// Values 0 to 13; double_ carries an underscore because double is a C++ keyword.
enum class border_style_enum : int32_t {
    none = 0,
    thin,
    dashed,
    dash_dot,
    dash_dot_dot,
    dotted,
    hair,
    medium,
    medium_dashed,
    medium_dash_dot,
    medium_dash_dot_dot,
    slant_dash_dot,
    double_,
    thick,
};

// Values 0 to 18; as writers index by value, a new enumerator needs its name at the same position
// in the library's list.
enum class pattern_type_enum : int32_t {
    none = 0,
    solid,
    medium_gray,
    dark_up,
    dark_down,
    dark_vertical,
    dark_horizontal,
    dark_gray,
    dark_grid,
    dark_trellis,
    gray0625,
    gray125,
    light_up,
    light_down,
    light_vertical,
    light_horizontal,
    light_trellis,
    light_gray,
    light_grid,
};

enum class gradient_type_enum : int32_t {
    linear = 0,
    path,
};

inline constexpr const char* underline_names = "none, single, singleAccounting, ___double, doubleAccounting";
enum class underline_enum : int32_t {
    none = 0,
    single,
    single_accounting,
    double_,
    double_accounting,
};

enum class font_family_enum : int32_t {
    unknown = 0,
    roman,
    swiss,
    modern,
    script,
    decorative,
};

inline constexpr const char* font_scheme_names = "none, minor, major";
enum class font_scheme_enum : int32_t {
    none = 0,
    minor,
    major,
};

inline constexpr const char* v_align_run_names = "baseline, subscript, superscript";
enum class v_align_run_enum : int32_t {
    baseline = 0,
    subscript,
    superscript,
};

enum class h_align_enum : int32_t {
    general = 0,
    left,
    center,
    right,
    fill,
    justify,
    center_continuous,
    distributed,
};

enum class v_align_enum : int32_t {
    bottom = 0,
    center,
    top,
    justify,
    distributed,
};

} // namespace xq::mta
