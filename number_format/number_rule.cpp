/*
 * Turns the tokens of one number section into a number_rule_t in two passes: classify rewrites
 * points, percents and commas in place and counts placeholders, then regroup builds the final
 * token order, inserting group separators and padding the integer part when grouping is on. parse
 * then adds one scaling marker if any comma scales, and turns the counts into a percent factor and
 * a scaling divisor. exponential_rule_t::parse splits at the first exponent token and parses each
 * side as its own number rule, so a percent or comma counts only on the side where it is written.
 */
#include "number_format/number_rule.h"

#include <algorithm>
#include <cmath>

namespace xq::numfmt {

namespace {

constexpr int32_t group_size = 3;
// Under grouping, an integer part with fewer written placeholders than this is padded with "#" up
// to four.
constexpr int32_t min_grouped_integer_digits = 4;

// First pass: classifies points, percent signs and commas, and counts the placeholders.
void classify(number_rule_t& rule, token_list& tokens, int32_t& percents, int32_t& scalings)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        token_t& t = tokens[i];
        if (t.is_symbol(symbol_kind::decimal_point)) {
            t = token_t::make(token_kind::decimal_point_marker);
            ++rule.decimal_points;
        } else if (t.is_symbol(symbol_kind::percent)) {
            t = token_t::literal("%");
            ++percents;
        } else if (t.is_symbol(symbol_kind::thousands_separator)) {
            // A comma groups only with a digit token on each side; a leading or trailing one, as
            // in "0,", scales by a thousand instead.
            const bool between_digits = i > 0 && i + 1 < tokens.size() && tokens[i - 1].is_digit() &&
                                        tokens[i + 1].is_digit();
            if (between_digits) {
                t = token_t::make(token_kind::group_separator);
                rule.grouping = true;
            } else {
                t = token_t::make(token_kind::scaling_marker);
                ++scalings;
            }
        } else if (t.is_digit()) {
            ++rule.total_digits;
            if (rule.decimal_points == 0)
                ++rule.integer_digits;
        }
    }
}

// Second pass, right to left: drops brackets and, with grouping, inserts a separator after every three
// integer placeholders and pads a short integer part with "#".
token_list regroup(number_rule_t& rule, token_list& tokens)
{
    // first_point is tokens.size() when there is no point, so every digit counts as an integer
    // digit.
    const auto first_point = std::find_if(tokens.begin(), tokens.end(), [](const token_t& t) {
        return t.kind == token_kind::decimal_point_marker;
    }) - tokens.begin();
    const int32_t written_integer_digits = rule.integer_digits;
    token_list reversed;
    reversed.reserve(tokens.size());
    int32_t seen = 0;
    auto push_integer_digit = [&](token_t t) {
        if (seen > 0 && seen % group_size == 0)
            reversed.push_back(token_t::make(token_kind::group_separator));
        reversed.push_back(std::move(t));
        ++seen;
    };
    for (auto i = static_cast<std::ptrdiff_t>(tokens.size()) - 1; i >= 0; --i) {
        token_t& t = tokens[static_cast<size_t>(i)];
        // Symbol tokens that classify left alone, such as brackets, are dropped here.
        if (t.kind == token_kind::symbol)
            continue;
        if (!(rule.grouping && i < first_point && t.is_digit())) {
            reversed.push_back(std::move(t));
            continue;
        }
        push_integer_digit(std::move(t));
        // This is reached right after the leftmost written integer placeholder, so the padding
        // goes to its left: "0,0" has two, gets two "#" and ends with integer_digits 4, while
        // three placeholders get one.
        if (seen == written_integer_digits && written_integer_digits < min_grouped_integer_digits) {
            const int32_t added = written_integer_digits == group_size ? 1 : 2;
            for (int32_t k = 0; k < added; ++k)
                push_integer_digit(token_t::digit(placeholder::hash));
            rule.integer_digits += added;
            rule.total_digits += added;
        }
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

} // namespace

std::unique_ptr<number_rule_t> number_rule_t::parse(token_list& tokens)
{
    // An empty side yields no rule, which also makes an exponential rule with an empty mantissa or
    // exponent fail.
    if (tokens.empty())
        return nullptr;
    auto rule = std::make_unique<number_rule_t>();
    int32_t percents = 0;
    int32_t scalings = 0;
    classify(*rule, tokens, percents, scalings);
    rule->tokens = regroup(*rule, tokens);
    if (scalings != 0) {
        auto& out = rule->tokens;
        auto at = out.end();
        if (!out.empty() && out.back().kind == token_kind::decimal_point_marker)
            --at;
        out.insert(at, token_t::make(token_kind::scaling_marker));
    }
    // "0%%" gives a factor of 10000 and "0,," a divisor of 1000000.
    rule->percent_factor = std::pow(100.0, percents);
    rule->scaling_divisor = std::pow(1000.0, scalings);
    return rule;
}

std::unique_ptr<exponential_rule_t> exponential_rule_t::parse(token_list& tokens)
{
    const auto split = std::find_if(tokens.begin(), tokens.end(),
                                    [](const token_t& t) { return t.kind == token_kind::exponent; });
    if (split == tokens.end())
        return nullptr;
    token_list mantissa(std::make_move_iterator(tokens.begin()), std::make_move_iterator(split));
    token_list exponent(std::make_move_iterator(split + 1), std::make_move_iterator(tokens.end()));
    auto rule = std::make_unique<exponential_rule_t>();
    // The exponent token lies in neither moved range, so its text is still intact here.
    rule->marker = split->text;
    rule->mantissa = number_rule_t::parse(mantissa);
    rule->exponent = number_rule_t::parse(exponent);
    if (!rule->mantissa || !rule->exponent)
        return nullptr;
    return rule;
}

} // namespace xq::numfmt
