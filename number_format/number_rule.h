#pragma once

#include <memory>
#include <string>

#include "number_format/rule_base.h"

namespace xq::numfmt {

// Digit placeholders with an optional decimal point, grouping, percent and scaling.
class number_rule_t : public rule_base_t {
public:
    number_rule_t() : rule_base_t(format_type::number, {}) {}

    static std::unique_ptr<number_rule_t> parse(token_list& tokens);

    int32_t decimal_points = 0;
    int32_t integer_digits = 0;
    int32_t total_digits = 0;
    bool grouping = false;
    double percent_factor = 1;
    double scaling_divisor = 1;
};

// Scientific notation: a mantissa and an exponent, each a number rule.
class exponential_rule_t : public rule_base_t {
public:
    exponential_rule_t() : rule_base_t(format_type::exponential, {}) {}

    static std::unique_ptr<exponential_rule_t> parse(token_list& tokens);

    // "E+", "E-", "e+" or "e-" as written.
    std::string marker;
    std::unique_ptr<number_rule_t> mantissa;
    std::unique_ptr<number_rule_t> exponent;
};

} // namespace xq::numfmt
