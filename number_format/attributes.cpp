/*
 * Parses the bracketed attributes of a format-code section (a colour, a condition, a "$" locale or
 * currency text and a DBNum switch) and tests a condition against a number. Each parse returns
 * nothing when the text is not of its kind, so a caller can try them in turn; only a condition
 * with characters after its number raises an error.
 */
#include "number_format/attributes.h"

#include <array>
#include <cmath>
#include <fast_float/fast_float.h>

#include "common/include/float_range.h"
#include "common/include/general_error.h"
#include "common/include/ascii.h"

namespace xq::numfmt {

namespace {

constexpr std::array<std::string_view, 8> color_names = {"black", "blue", "cyan", "green",
                                                         "magenta", "red", "white", "yellow"};
constexpr int32_t max_color_number = 56;

// Reads the digits at the front of text, saturating so that long runs of digits cannot overflow.
int64_t read_saturated(std::string_view text, size_t& used)
{
    int64_t value = 0;
    used = 0;
    // Past INT32_MAX the value stops growing but digits are still counted, so used covers the
    // whole run and the result stays within int64_t.
    while (used < text.size() && is_digit(text[used])) {
        if (value <= INT32_MAX)
            value = value * 10 + (text[used] - '0');
        ++used;
    }
    return value;
}


} // namespace

std::optional<color_t> color_t::parse(std::string_view text)
{
    // Named colours match whole and in any case and take index i+1, so "Red" gives index 6 with
    // number 0.
    for (size_t i = 0; i < color_names.size(); ++i)
        if (iequals(text, color_names[i]))
            return color_t{static_cast<int32_t>(i + 1), 0};
    constexpr std::string_view prefix = "color";
    // Otherwise "Color" plus digits, in any case: "Color10" gives index 0, number 10, while
    // "Color", "Color0" and "Color57" give nothing.
    if (text.size() <= prefix.size() || !istarts_with(text, prefix))
        return std::nullopt;
    size_t used = 0;
    int64_t number = read_saturated(text.substr(prefix.size()), used);
    if (used == 0 || number < 1 || number > max_color_number)
        return std::nullopt;
    return color_t{0, static_cast<int32_t>(number)};
}

std::optional<condition_t> condition_t::parse(std::string_view text)
{
    condition_op op = condition_op::never;
    size_t op_length = 1;
    // Two-character operators are tested first so that ">=100" is not read as ">" before "=100".
    if (text.starts_with(">=")) {
        op = condition_op::greater_equal;
        op_length = 2;
    } else if (text.starts_with("<=")) {
        op = condition_op::less_equal;
        op_length = 2;
    } else if (text.starts_with("<>")) {
        op = condition_op::not_equal;
        op_length = 2;
    } else if (text.starts_with('=')) {
        op = condition_op::equal;
    } else if (text.starts_with('>')) {
        op = condition_op::greater;
    } else if (text.starts_with('<')) {
        op = condition_op::less;
    } else {
        return std::nullopt;
    }
    std::string_view rest = text.substr(op_length);
    if (rest.empty())
        return std::nullopt;
    // fast_float refuses the leading "+" that a condition may carry.
    if (rest.size() > 1 && rest.front() == '+' && rest[1] != '+' && rest[1] != '-')
        rest.remove_prefix(1);
    double value = 0;
    auto [end, ec] = fast_float::from_chars(rest.data(), rest.data() + rest.size(), value);
    // On a parse failure nothing counts as read, so "=abc" reaches the throw below instead of
    // returning nothing.
    if (ec != std::errc())
        end = rest.data();
    std::string_view number = rest.substr(0, static_cast<size_t>(end - rest.data()));
    if (!number.empty() && double_out_of_range(number, value))
        return std::nullopt;
    if (number.size() != rest.size())
        throw numfmt_error("parsing error.");
    return condition_t{false, op, value};
}

bool condition_t::holds(double x) const
{
    // Equality allows a gap up to 1e-6: with value 100, x = 100.0000005 satisfies equal,
    // greater_equal and greater alike.
    constexpr double tolerance = 1e-6;
    const bool near = std::fabs(x - value) <= tolerance;
    switch (op) {
    case condition_op::equal: return near;
    case condition_op::greater: return x > value;
    case condition_op::greater_equal: return x > value || near;
    case condition_op::less: return x < value;
    case condition_op::less_equal: return x < value || near;
    case condition_op::not_equal: return std::fabs(x - value) > tolerance;
    case condition_op::always: return true;
    case condition_op::never: break;
    }
    return false;
}

std::optional<international_t> international_t::parse(std::string_view text)
{
    // Only the text after "$" is filled in: "$-409" gives text "-409", and the other fields keep
    // their defaults.
    if (!text.starts_with('$'))
        return std::nullopt;
    international_t result;
    result.text = std::string(text.substr(1));
    return result;
}

std::optional<switch_t> switch_t::parse(std::string_view text)
{
    // Exactly "DBNum" in any case plus one digit 1 to 4; subtracting 33 from the digit's ASCII
    // code maps '1' (49) to 16 and '4' (52) to 19.
    if (text.size() != 6 || !istarts_with(text, "dbnum") || text[5] < '1' || text[5] > '4')
        return std::nullopt;
    return switch_t{text[5] - 33};
}

} // namespace xq::numfmt
