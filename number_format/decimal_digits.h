#pragma once

#include <string>

namespace xq::numfmt {

// A non-negative finite number as the decimal digits spreadsheet programs keep of it: 15
// significant digits, so that 1.005 rounds to two places as 1.01 and not as its binary value.
struct decimal_t {
    std::string digits; // significant digits without trailing zeros; empty for zero
    int exponent = 0; // the number is 0.digits times ten to this power
};

decimal_t to_decimal(double magnitude);

// The number rounded half away from zero to `places` decimal places: the integer digits
// (empty for a zero integer part) and exactly `places` fraction digits.
struct fixed_t {
    std::string integer;
    std::string fraction;
};

fixed_t to_fixed(const decimal_t& number, int places);

} // namespace xq::numfmt
