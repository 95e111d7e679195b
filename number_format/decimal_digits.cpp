/*
 * Turns a double into the 15 significant decimal digits spreadsheet programs keep, then rounds
 * those digits rather than the binary value. Zero, negative and NaN input give the empty decimal,
 * which to_fixed turns into an empty integer part and zero fraction digits.
 */
#include "number_format/decimal_digits.h"

#include <cstdio>
#include <cstdlib>

namespace xq::numfmt {

decimal_t to_decimal(double magnitude)
{
    decimal_t out;
    if (!(magnitude > 0))
        return out;
    char text[32];
    // Fourteen digits after the point plus the leading one give 15 significant digits: 1.005
    // prints as 1.00500000000000e+00.
    std::snprintf(text, sizeof text, "%.14e", magnitude);
    // "d.dddddddddddddde+XX"
    out.digits.push_back(text[0]);
    const char* at = text + 2;
    for (; *at >= '0' && *at <= '9'; ++at)
        out.digits.push_back(*at);
    // at stands on the 'e'; atoi reads the signed power, and one more gives the 0.digits form, so
    // 1.005 becomes digits 1005 with exponent 1.
    out.exponent = std::atoi(at + 1) + 1;
    while (!out.digits.empty() && out.digits.back() == '0')
        out.digits.pop_back();
    return out;
}

fixed_t to_fixed(const decimal_t& number, int places)
{
    fixed_t out;
    const std::string& digits = number.digits;
    if (number.exponent > 0) {
        const auto whole = static_cast<std::size_t>(number.exponent);
        out.integer = digits.substr(0, whole);
        out.integer.append(whole > digits.size() ? whole - digits.size() : 0, '0');
        if (whole < digits.size())
            out.fraction = digits.substr(whole);
    } else if (!digits.empty()) {
        out.fraction.assign(static_cast<std::size_t>(-number.exponent), '0');
        out.fraction += digits;
    }
    const auto kept = static_cast<std::size_t>(places < 0 ? 0 : places);
    if (out.fraction.size() > kept) {
        // Only the first dropped digit decides. The carry runs through the fraction, then the
        // integer, and may add a leading 1: 9.995 to two places is 10.00, and 0.996 is integer 1
        // with fraction 00.
        const bool up = out.fraction[kept] >= '5';
        out.fraction.resize(kept);
        if (up) {
            bool carry = true;
            for (auto i = out.fraction.size(); carry && i-- > 0;)
                carry = (out.fraction[i] = out.fraction[i] == '9' ? '0' : static_cast<char>(out.fraction[i] + 1)) == '0';
            for (auto i = out.integer.size(); carry && i-- > 0;)
                carry = (out.integer[i] = out.integer[i] == '9' ? '0' : static_cast<char>(out.integer[i] + 1)) == '0';
            if (carry)
                out.integer.insert(out.integer.begin(), '1');
        }
    }
    out.fraction.append(kept - out.fraction.size(), '0');
    return out;
}

} // namespace xq::numfmt
