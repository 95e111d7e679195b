/*
 * Implements the arithmetic operators of formulas on token values, along with the text-to-number
 * parser they use. Each public operator calls operate, which hands both operands to dispatch with
 * a scalar callback and a fallback that throws the unsupported message. combine_scalars turns text
 * operands into numbers and computes in double. It returns a number, a date-time when either side
 * was one, or an error value when the result is not finite or a text does not parse.
 */
#include "mta/formula/formula_operation.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fast_float/fast_float.h>

#include "common/include/float_range.h"
#include "common/include/text_helpers.h"

#include "mta/formula/operation_rules.h"

namespace xq {

// Parses the whole trimmed text as a general-format double. An empty text, trailing characters, or
// a value that double_out_of_range rejects gives nullopt, so " 2.5 " gives 2.5 and "2.5x" gives
// nothing.
std::optional<double> s_to_d(std::string_view text)
{
    text = trim_blanks(text);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, ec] = fast_float::from_chars(text.data(), last, value, fast_float::chars_format::general);
    if (ec != std::errc() || end != last || double_out_of_range(text, value))
        return std::nullopt;
    return value;
}

} // namespace xq

namespace xq::mta::formula {

namespace detail {

token_value_t value_or_err(double x)
{
    // Infinity and NaN both fail this comparison, so a division by zero or an overflowing product
    // becomes outside_domain.
    if (std::fabs(x) <= std::numeric_limits<double>::max())
        return token_value_t(std::in_place_index<0>, x);
    return token_value_t(std::in_place_index<11>, err::formula_error_enum::outside_domain);
}

token_value_t matrix_op(op_t, const token_value_t&, const token_value_t& second)
{
    const auto& shape = std::get<matrix_t>(second).size();
    return token_value_t(std::in_place_index<10>, shape.row, shape.column);
}

void throw_unsupported()
{
    throw std::runtime_error("unsupported parameter combination");
}

} // namespace detail

namespace {

using namespace detail;
using datetime_t = datetime_base_t<1900, true>;

token_value_t error_value(err::formula_error_enum code)
{
    return token_value_t(std::in_place_index<11>, code);
}

// Any op other than the five arithmetic ones throws the unsupported message.
double arithmetic(op_t op, double a, double b)
{
    switch (op) {
    case op_t::plus: return a + b;
    case op_t::sub: return a - b;
    case op_t::mul: return a * b;
    case op_t::div: return a / b;
    case op_t::pow: return std::pow(a, b);
    default: break;
    }
    throw_unsupported();
}

// The date-time r days after serial day 0: the product with the day length rounded to the
// nearest nanosecond, ties to even. Code 6 when r is not finite or the tick count cannot
// hold the result.
token_value_t datetime_of(double r)
{
    constexpr double tick_span = 0x1p64; // beyond every tick count plus the serial shift
    // The number of ticks that r days make, before rounding.
    const double p = r * static_cast<double>(datetime_t::day_length);
    if (!(std::fabs(p) < tick_span))
        return error_value(err::formula_error_enum::outside_domain);
    double n = std::floor(p);
    const double rest = p - n;
    // Rounds half to even by hand: a rest of 0.5 on an odd floor goes up, so 2.5 ticks become 2
    // and 3.5 become 4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(n, 2.0) != 0))
        n += 1;
    // Computed in 128 bits, because n can reach 2^64 and subtracting the shift must not overflow
    // before the range check.
    const __int128 ticks = static_cast<__int128>(n) - datetime_t::serial_shift;
    if (ticks < std::numeric_limits<std::int64_t>::min() || ticks > std::numeric_limits<std::int64_t>::max())
        return error_value(err::formula_error_enum::outside_domain);
    return token_value_t(std::in_place_index<3>, static_cast<std::int64_t>(ticks));
}

// A number, boolean or date-time operand as a double; a text was converted before.
template <class T>
double as_double(const T& v)
{
    if constexpr (std::is_same_v<T, datetime_t>)
        return v.to_serial();
    else
        return static_cast<double>(v);
}

// Text of a text pair: the empty text counts as 0 only there.
std::optional<double> pair_text(std::string_view text)
{
    // Example: "" - "3" is 0 - 3 = -3, while "" - 3 reaches s_to_d and gives incompatible_type.
    if (text.empty())
        return 0.0;
    return s_to_d(text);
}

template <class L, class R>
token_value_t combine_scalars(op_t op, const L& a, const R& b)
{
    constexpr bool left_text = std::is_same_v<L, std::string_view>;
    constexpr bool right_text = std::is_same_v<R, std::string_view>;
    if constexpr (left_text && right_text) {
        const auto x = pair_text(a);
        // The right text is parsed only if the left one parsed.
        const auto y = x ? pair_text(b) : std::nullopt;
        if (!y)
            return error_value(err::formula_error_enum::incompatible_type);
        return value_or_err(arithmetic(op, *x, *y));
    } else if constexpr (left_text) {
        const auto number = s_to_d(a);
        // A text beside a non-text is parsed and combined again as scalars, so "2" + TRUE is 2 + 1
        // = 3.
        return number ? combine_scalars(op, *number, b) : error_value(err::formula_error_enum::incompatible_type);
    } else if constexpr (right_text) {
        const auto number = s_to_d(b);
        return number ? combine_scalars(op, a, *number) : error_value(err::formula_error_enum::incompatible_type);
    } else {
        const double r = arithmetic(op, as_double(a), as_double(b));
        // Any date-time operand makes the result a date-time, so a date plus 1 is one day later.
        if constexpr (std::is_same_v<L, datetime_t> || std::is_same_v<R, datetime_t>)
            return datetime_of(r);
        else
            return value_or_err(r);
    }
}

token_value_t operate(op_t op, const token_value_t& left, const token_value_t& right)
{
    // The second callback throws the unsupported message whenever dispatch calls it.
    return dispatch(
        op, left, right, [op](const auto& a, const auto& b) { return combine_scalars(op, a, b); },
        []() -> token_value_t { throw_unsupported(); });
}

} // namespace

// The five operators share operate and differ only in op.
token_value_t plus_op(const token_value_t& left, const token_value_t& right)
{
    return operate(op_t::plus, left, right);
}

token_value_t sub_op(const token_value_t& left, const token_value_t& right)
{
    return operate(op_t::sub, left, right);
}

token_value_t mul_op(const token_value_t& left, const token_value_t& right)
{
    return operate(op_t::mul, left, right);
}

token_value_t div_op(const token_value_t& left, const token_value_t& right)
{
    return operate(op_t::div, left, right);
}

token_value_t pow_op(const token_value_t& left, const token_value_t& right)
{
    return operate(op_t::pow, left, right);
}

} // namespace xq::mta::formula
