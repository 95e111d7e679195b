/*
 * Builds a date-time rule from one section's tokens: date and time parts move over and record
 * whether the section shows a date, a time or both, a decimal point followed by zeros becomes a
 * fraction-of-second part, and other tokens pass through.
 */
#include "number_format/datetime_rule.h"

namespace xq::numfmt {

namespace {

constexpr int32_t max_second_decimals = 3;

bool is_elapsed(dt_part p)
{
    return p == dt_part::elapsed_hours || p == dt_part::elapsed_minutes || p == dt_part::elapsed_seconds;
}

bool is_twelve_hour_marker(dt_part p)
{
    // Relies on the a/p parts and ampm lying together from ampm_a_p to ampm in dt_part.
    return p >= dt_part::ampm_a_p && p <= dt_part::ampm;
}

} // namespace

std::unique_ptr<rule_base_t> datetime_rule_t::parse(token_list& tokens)
{
    if (tokens.empty())
        return nullptr;
    auto rule = std::make_unique<datetime_rule_t>();
    token_list& out = rule->tokens;
    bool elapsed_seen = false;
    bool has_date = false;
    bool has_time = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        token_t& t = tokens[i];
        if (t.is_digit())
            return make_error_rule(tokens);
        if (t.kind == token_kind::date_part || t.kind == token_kind::time_part) {
            const dt_part p = t.get_part();
            if (is_twelve_hour_marker(p))
                rule->twelve_hour = true;
            if (is_elapsed(p)) {
                // Two elapsed parts, such as "[h]:[mm]", give no rule.
                if (elapsed_seen)
                    return nullptr;
                elapsed_seen = true;
            }
            (t.kind == token_kind::date_part ? has_date : has_time) = true;
            out.push_back(std::move(t));
        } else if (t.is_symbol(symbol_kind::decimal_point)) {
            size_t zeros = 0;
            // Counts the zero placeholders right after the point: "ss.00" gives a fraction part of
            // width 2 and skips both zeros, while "ss.0000" gives an error rule.
            while (i + 1 + zeros < tokens.size() && tokens[i + 1 + zeros].is_digit(placeholder::zero))
                ++zeros;
            if (zeros == 0) {
                out.push_back(token_t::literal("."));
                continue;
            }
            if (zeros > max_second_decimals)
                return make_error_rule(tokens);
            out.push_back(token_t::part(token_kind::time_part, dt_part::fraction_of_second,
                                        static_cast<int32_t>(zeros)));
            has_time = true;
            i += zeros;
        } else {
            out.push_back(std::move(t));
        }
    }
    // Parts of both kinds, or none at all, give datetime.
    rule->type = has_date && !has_time ? format_type::date
                 : has_time && !has_date ? format_type::time
                                         : format_type::datetime;
    return rule;
}

} // namespace xq::numfmt
