/*
 * Parses cell text as numbers under a given decimal symbol, thousands separator and group size,
 * and parses strict fractions such as "3/4" or "1 1/2". parse_number strips blanks, then enclosing
 * parentheses, then a currency text at one end, and passes the rest first to read_plain and then,
 * if group_size is at least 1, to read_grouped. Both readers rebuild the number with a dot as its
 * decimal point and let fast_float convert it, so no locale is involved. parse_fraction_strict
 * works separately, on whole numbers read by read_int64.
 */
#include "common/include/number_text.h"

#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <fast_float/fast_float.h>

#include "common/include/ascii.h"

namespace xq::parse {

namespace {

std::string_view trim_front(std::string_view s)
{
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trim_back(std::string_view s)
{
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// True for empty text too, so a number may end exactly at the end of its text.
bool only_space(std::string_view s)
{
    return trim_front(s).empty();
}

// Index after leading white space and one optional "+" or "-".
std::size_t skip_space_and_sign(std::string_view s, bool& negative)
{
    std::size_t i = 0;
    while (i < s.size() && is_blank(s[i]))
        ++i;
    // Only "-" sets the flag; "+" is skipped and leaves the value positive.
    negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    return i;
}

// Sign, digits, optional fraction and exponent. The number is converted as if its decimal
// symbol were a dot, correctly rounded, so that "0,3" and "0.3" give the same double.
bool read_plain(std::string_view s, char decimal_symbol, double& out)
{
    bool negative = false;
    std::size_t i = skip_space_and_sign(s, negative);
    const std::size_t n = s.size();

    // The sign is left out of this copy and applied at the end, so fast_float only ever sees
    // digits, a dot and an exponent.
    std::string number;
    bool any_digit = false;
    for (; i < n && is_digit(s[i]); ++i) {
        number += s[i];
        any_digit = true;
    }
    // Only the given symbol starts a fraction: with ',' as decimal symbol, "0,3" becomes "0.3",
    // while "0.3" stops at the dot and fails the trailing check.
    if (i < n && s[i] == decimal_symbol) {
        number += '.';
        for (++i; i < n && is_digit(s[i]); ++i) {
            number += s[i];
            any_digit = true;
        }
    }
    // A digit is needed before or after the decimal symbol, so a lone sign or symbol is refused
    // here.
    if (!any_digit)
        return false;

    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            number += s[i++];
        // "1e" and "1e+" are refused rather than read as 1.
        if (i >= n || !is_digit(s[i]))
            return false;
        for (; i < n && is_digit(s[i]); ++i)
            number += s[i];
    }
    // Anything after the number other than blanks, such as a thousands separator, makes this
    // reader fail so that read_grouped can try.
    if (!only_space(s.substr(i)))
        return false;
    double value = 0;
    const auto result = fast_float::from_chars(number.data(), number.data() + number.size(), value);
    // Out of range below is zero; above, as for a run of more than 308 digits, it is infinite
    // and refused rather than reaching a cell.
    const bool read = result.ec == std::errc() || result.ec == std::errc::result_out_of_range;
    if (!read || result.ptr != number.data() + number.size() || !std::isfinite(value))
        return false;
    // Negating after conversion keeps "-0.3" and "0.3" the same size.
    out = negative ? -value : value;
    return true;
}

// Digits in groups of `group_size` split by the separator, then an optional fraction.
bool read_grouped(std::string_view s, char decimal_symbol, char thousands_sep, int32_t group_size,
                  double& out)
{
    bool negative = false;
    std::size_t i = skip_space_and_sign(s, negative);
    const std::size_t n = s.size();

    // digits collects the number without separators; current counts the digits of the integer
    // group being read.
    std::string digits;
    std::vector<int64_t> groups;
    int64_t current = 0;
    bool in_fraction = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (is_digit(c)) {
            digits += c;
            if (!in_fraction)
                ++current;
        } else if (c == thousands_sep) {
            // A separator with no digits before it refuses ",123" and "1,,234"; one after the
            // decimal symbol refuses "1.234,5" when ',' separates.
            if (in_fraction || current == 0)
                return false;
            groups.push_back(current);
            current = 0;
        } else if (c == decimal_symbol) {
            if (in_fraction)
                return false;
            groups.push_back(current);
            current = 0;
            digits += '.';
            in_fraction = true;
        } else if (is_blank(c)) {
            // Blanks may only trail the number; "1 234" is refused.
            if (!only_space(s.substr(i)))
                return false;
            break;
        } else {
            return false;
        }
    }
    // The last integer group is closed here unless the decimal symbol already closed it.
    if (!in_fraction && current > 0)
        groups.push_back(current);

    // With ',' separating, '.' as decimal and group_size 3, "1,234,567.89" gives groups 1, 3, 3
    // and digits "1234567.89"; "12,34" gives 2, 2 and fails on the second group.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const bool leftmost = g == 0;
        if (leftmost ? (groups[g] < 1 || groups[g] > group_size) : groups[g] != group_size)
            return false;
    }
    // A fraction after an empty integer part leaves a leftmost group of 0, which is refused above.
    if (digits.empty() || digits == ".")
        return false;

    double value = 0;
    const auto result = fast_float::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || !std::isfinite(value))
        return false;
    out = negative ? -value : value;
    return true;
}

} // namespace

bool parse_number(double& value, std::string_view text, char decimal_symbol, bool paren_negative,
                  std::string_view currency, char thousands_sep, int32_t group_size)
{
    std::string_view s = trim_back(trim_front(text));
    if (s.empty())
        return false;

    bool negate = false;
    // Parentheses are stripped before any currency, so "($5)" reads as -5 while "$(5)" is refused.
    if (paren_negative && s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        s = trim_back(trim_front(s.substr(1, s.size() - 2)));
        negate = true;
        if (s.empty())
            return false;
    }

    if (!currency.empty() && currency.size() <= s.size()) {
        if (s.starts_with(currency)) {
            // Text that both starts and ends with the currency, including the currency alone, is
            // refused.
            if (s.ends_with(currency))
                return false;
            s = trim_front(s.substr(currency.size()));
        } else if (s.ends_with(currency)) {
            s = trim_back(s.substr(0, s.size() - currency.size()));
        }
        if (s.empty())
            return false;
    }

    // A sign inside parentheses, as in "(-5)", is refused rather than read twice.
    if (negate && (s.front() == '+' || s.front() == '-'))
        return false;

    double parsed = 0;
    // Grouped reading is tried only after plain reading fails, and never when group_size is below
    // 1.
    if (!read_plain(s, decimal_symbol, parsed)
        && (group_size < 1 || !read_grouped(s, decimal_symbol, thousands_sep, group_size, parsed)))
        return false;
    value = negate ? -parsed : parsed;
    return true;
}

namespace {

// A decimal integer with an optional "-", within the 64-bit signed range.
std::optional<int64_t> read_int64(std::string_view s, std::size_t& i)
{
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= s.size() || !is_digit(s[i]))
        return std::nullopt;
    // Accumulated towards the sign so that the most negative value is reachable.
    int64_t value = 0;
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    for (; i < s.size() && is_digit(s[i]); ++i) {
        const int digit = s[i] - '0';
        // The check comes before multiplying: value * 10 - digit stays at or above the minimum
        // exactly when value is at least (min + digit) / 10, whose division rounds toward zero.
        if (value < (min + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    // Without a sign the minimum itself has no positive counterpart, so "9223372036854775808" is
    // refused while "-9223372036854775808" is accepted.
    if (!negative) {
        if (value == min)
            return std::nullopt;
        value = -value;
    }
    return value;
}

bool only_blanks(std::string_view s)
{
    // Only the space character counts here.
    return s.find_first_not_of(' ') == std::string_view::npos;
}

// "/denominator" followed only by blanks; the denominator must not be zero.
std::optional<int64_t> read_denominator(std::string_view s, std::size_t& i)
{
    if (i >= s.size() || s[i] != '/')
        return std::nullopt;
    ++i;
    // read_int64 accepts a leading '-', so "1/-2" yields -0.5.
    const auto denominator = read_int64(s, i);
    if (!denominator || *denominator == 0 || !only_blanks(s.substr(i)))
        return std::nullopt;
    return denominator;
}

} // namespace

std::optional<double> parse_fraction_strict(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    // The sign is taken from the text, not from the whole part, because "-0 1/2" gives a whole
    // part of 0 that has lost its sign; with the flag the result is 0 - 0.5 = -0.5.
    const bool negative = text[i] == '-';
    const auto whole = read_int64(text, i);
    if (!whole)
        return std::nullopt;
    const double whole_value = static_cast<double>(*whole);
    // A whole number must end the text exactly; "5 " goes on to the mixed form and fails on the
    // missing numerator.
    if (i == text.size())
        return whole_value;

    if (text[i] == '/') {
        const auto denominator = read_denominator(text, i);
        if (!denominator)
            return std::nullopt;
        return whole_value / static_cast<double>(*denominator);
    }

    // Exactly one space separates the whole part from the numerator.
    if (text[i] != ' ')
        return std::nullopt;
    ++i;
    const auto numerator = read_int64(text, i);
    if (!numerator)
        return std::nullopt;
    const auto denominator = read_denominator(text, i);
    if (!denominator)
        return std::nullopt;
    const double fraction = static_cast<double>(*numerator) / static_cast<double>(*denominator);
    // "-1 1/2" is minus one and a half: the sign belongs to the mixed number as a whole.
    return negative ? whole_value - fraction : whole_value + fraction;
}

} // namespace xq::parse
