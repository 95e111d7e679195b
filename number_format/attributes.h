#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xq::numfmt {

// A section's colour: a named colour (index 1 black .. 8 yellow) or a numbered one (index 0, number 1..56).
struct color_t {
    int32_t index = 0;
    int32_t number = 0;

    static std::optional<color_t> parse(std::string_view text);
};

enum class condition_op : int32_t {
    never = 0,
    equal = 1,
    greater = 2,
    greater_equal = 3,
    less = 4,
    less_equal = 5,
    not_equal = 6,
    always = 7,
};

// A section's condition, such as [>=100].
struct condition_t {
    bool flag = false;
    condition_op op = condition_op::never;
    double value = 0;

    // Raises numfmt_error "parsing error." when characters follow the number.
    static std::optional<condition_t> parse(std::string_view text);
    bool holds(double x) const;
};

// A bracket whose text begins with "$": the locale or currency text after it.
struct international_t {
    std::string currency;
    std::string locale;
    std::string text;
    int64_t locale_id = 0;

    static std::optional<international_t> parse(std::string_view text);
};

// A DBNum switch: 16..19 for "DBNum1".."DBNum4".
struct switch_t {
    int32_t value = 0;

    static std::optional<switch_t> parse(std::string_view text);
};

} // namespace xq::numfmt
