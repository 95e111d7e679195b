/*
 * Renders a number in at most 11 characters, either plain or scientific, both built from its
 * 15-digit decimal form. Plain is chosen unless it overflows the width or, for numbers below 1,
 * keeps fewer significant digits.
 */
#include "number_format/general_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "number_format/decimal_digits.h"

namespace xq::numfmt {

namespace {

constexpr int width = 11;

// The digits with trailing fraction zeros and a bare point dropped.
std::string plain(const fixed_t& number)
{
    std::string out = number.integer.empty() ? "0" : number.integer;
    const std::size_t last = number.fraction.find_last_not_of('0');
    if (last != std::string::npos)
        out.append(1, '.').append(number.fraction, 0, last + 1);
    return out;
}

std::size_t significant_digits(const std::string& text)
{
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : digits.size() - first;
}

std::string scientific(const decimal_t& number, int room)
{
    int power = number.exponent - 1;
    // "d", "." and "E+" take four characters.
    const int places = std::max(0, room - 4 - (std::abs(power) >= 100 ? 3 : 2));
    fixed_t mantissa = to_fixed(decimal_t{number.digits, 1}, places);
    // Rounding 9.99999... up gives a two-digit mantissa; it becomes 1 at the next power.
    if (mantissa.integer.size() > 1) {
        mantissa = fixed_t{"1", ""};
        ++power;
    }
    // Built by appending: GCC 12 warns falsely about inserting into a short string.
    std::string out = plain(mantissa);
    out += power < 0 ? "E-" : "E+";
    if (power > -10 && power < 10)
        out += '0';
    return out += std::to_string(std::abs(power));
}

} // namespace

std::string general_text(double value)
{
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return "#NUM!";
    const std::string sign = value < 0 ? "-" : "";
    const int room = width - static_cast<int>(sign.size());
    const decimal_t number = to_decimal(value < 0 ? -value : value);
    const std::string exponential = scientific(number, room);
    if (number.exponent > width)
        return sign + exponential;
    // One character goes to the point: 123.456789012345 keeps 7 places and shows as 123.456789
    // once trailing zeros are dropped.
    const int places = room - std::max(number.exponent, 1) - 1;
    const fixed_t fixed = to_fixed(number, places);
    // Rounding can push the integer past the room, as with 99999999999.6, which becomes 12 digits.
    if (static_cast<int>(fixed.integer.size()) > room)
        return sign + exponential;
    const std::string shown = plain(fixed);
    // 0.0000123456789 shows plain as 0.000012346, five significant digits against six in 1.23457,
    // so scientific wins.
    if (number.exponent <= 0 && significant_digits(shown) < significant_digits(exponential.substr(0, exponential.find('E'))))
        return sign + exponential;
    return sign + shown;
}

} // namespace xq::numfmt
