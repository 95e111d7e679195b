#pragma once

#include <memory>

#include "number_format/number_rule.h"

namespace xq::numfmt {

// A fraction: an optional integer part, a numerator and a denominator, each a number rule. The
// denominator is either placeholders or a fixed number written in the code.
class fraction_rule_t : public rule_base_t {
public:
    fraction_rule_t() : rule_base_t(format_type::fraction, {}) {}

    static std::unique_ptr<fraction_rule_t> parse(token_list& tokens);
    static void get_numerator(token_list& tokens, token_list& integer_part, token_list& numerator);
    static bool get_denominator(token_list& tokens, int32_t& placeholders, int32_t& fixed_denominator,
                                int32_t& reserved_tokens);

    std::unique_ptr<number_rule_t> integer_part;
    std::unique_ptr<number_rule_t> numerator;
    std::unique_ptr<number_rule_t> denominator;
    int32_t fixed_denominator = 0;
};

} // namespace xq::numfmt
