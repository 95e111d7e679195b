#pragma once

#include <optional>
#include <string>

#include "number_format/fraction_rule.h"
#include "number_format/number_rule.h"

namespace xq::numfmt {

// A number's magnitude as a section shows it, and whether the number shown is zero: the digits
// alone tell, not the denominator of "0/1" nor digits in literal text.
struct shown_magnitude {
    std::string text;
    bool zero = false;
};

// A number's magnitude through a section of digit placeholders, as spreadsheet programs show
// it: rounded half away from zero to the decimal placeholders, "0" showing a digit always, "#"
// only a significant one and "?" a space in its place, every digit beyond the placeholders
// given to the first, thousands grouped, percent and scaling applied. Empty where the section
// holds a token that is not rendered.
std::optional<shown_magnitude> digits_text(const number_rule_t& rule, double magnitude);
// Scientific: the mantissa's integer placeholders set the exponent ("##0.0E+0" keeps it a
// multiple of three), "E+" shows the exponent's sign always, "E-" a minus only.
std::optional<shown_magnitude> exponential_text(const exponential_rule_t& rule, double magnitude);
// A fraction with the closest numerator and denominator the placeholders allow, or over the
// fixed denominator written.
std::optional<shown_magnitude> fraction_text(const fraction_rule_t& rule, double magnitude);

} // namespace xq::numfmt
