/*
 * Splits a fraction section's tokens at the first fraction slash and builds a number rule for each
 * part. get_numerator divides the tokens before the slash into an optional integer part and the
 * numerator. get_denominator rewrites the tokens after it, folding written digits into literals,
 * and finds a fixed denominator when no placeholder is left. If any part fails, parse returns
 * nullptr, and the token list given to parse is moved from.
 */
#include "number_format/fraction_rule.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "common/include/ascii.h"

namespace xq::numfmt {

namespace {

bool ends_with_digit(const token_t& t)
{
    return t.kind == token_kind::literal && !t.text.empty() && is_digit(t.text.back());
}

// The run of digits ending at the last digit of text, saturated at INT32_MAX.
int32_t last_number(const std::string& text)
{
    auto last = text.find_last_of("0123456789");
    if (last == std::string::npos)
        return 0;
    size_t first = last;
    while (first > 0 && is_digit(text[first - 1]))
        --first;
    // For "ab12c34" the run is 34; the clamp at each step keeps the 64-bit value from overflowing,
    // and a saturated result tells get_denominator to look further left.
    int64_t value = 0;
    for (size_t i = first; i <= last; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
    return static_cast<int32_t>(value);
}

// A part of a fraction is a number rule without decimal point and without grouping.
std::unique_ptr<number_rule_t> whole_number(token_list& tokens)
{
    auto rule = number_rule_t::parse(tokens);
    if (rule && (rule->decimal_points != 0 || rule->grouping))
        return nullptr;
    return rule;
}

} // namespace

void fraction_rule_t::get_numerator(token_list& tokens, token_list& integer_part, token_list& numerator)
{
    const auto last_digit = std::find_if(tokens.rbegin(), tokens.rend(), [](const token_t& t) { return t.is_digit(); });
    if (last_digit == tokens.rend())
        return;
    auto run_start = last_digit.base() - 1;
    while (run_start != tokens.begin() && (run_start - 1)->is_digit())
        --run_start;
    const bool has_integer_part =
        std::any_of(tokens.begin(), run_start, [](const token_t& t) { return t.is_digit(); });
    auto numerator_start = has_integer_part ? run_start : tokens.begin();
    integer_part.assign(std::make_move_iterator(tokens.begin()), std::make_move_iterator(numerator_start));
    numerator.assign(std::make_move_iterator(numerator_start), std::make_move_iterator(tokens.end()));
}

bool fraction_rule_t::get_denominator(token_list& tokens, int32_t& placeholders, int32_t& fixed_denominator,
                                      int32_t& reserved_tokens)
{
    placeholders = 0;
    fixed_denominator = 0;
    reserved_tokens = 0;
    bool seen_placeholder = false;
    bool closed = false;
    token_list out;
    out.reserve(tokens.size());
    for (token_t& t : tokens) {
        if (t.kind == token_kind::literal) {
            if (seen_placeholder)
                closed = true;
            // A written digit takes in the "0" placeholders just before it as literal zeros ("0"
            // then "4" becomes "04"); any other placeholder there fails the code.
            if (!t.text.empty() && is_digit(t.text.front())) {
                size_t zeros = 0;
                while (zeros < out.size() && out[out.size() - 1 - zeros].is_digit()) {
                    if (!out[out.size() - 1 - zeros].is_digit(placeholder::zero))
                        return false;
                    ++zeros;
                }
                out.resize(out.size() - zeros);
                placeholders -= static_cast<int32_t>(zeros);
                t.text.insert(0, zeros, '0');
                if (!out.empty() && ends_with_digit(out.back())) {
                    out.back().text += t.text;
                    continue;
                }
            }
            out.push_back(std::move(t));
        } else if (t.is_digit()) {
            // A "0" right after a written digit extends that number ("1" then "0" is "10"). A
            // placeholder after a literal that follows placeholders otherwise fails.
            if (!out.empty() && ends_with_digit(out.back())) {
                if (!t.is_digit(placeholder::zero))
                    return false;
                out.back().text += '0';
                continue;
            }
            if (closed)
                return false;
            ++placeholders;
            seen_placeholder = true;
            out.push_back(std::move(t));
        } else if (t.kind == token_kind::reserved) {
            ++reserved_tokens;
            out.push_back(std::move(t));
        } else {
            return false;
        }
    }
    tokens = std::move(out);
    if (placeholders > 0)
        return true;
    // Without placeholders, the denominator is the last digit run of the last literal that holds
    // one. Saturated runs are passed over for earlier literals, and if none is found the
    // denominator stays 0.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (it->kind != token_kind::literal || it->text.find_first_of("0123456789") == std::string::npos)
            continue;
        const int32_t value = last_number(it->text);
        if (value != INT32_MAX) {
            fixed_denominator = value;
            break;
        }
    }
    return true;
}

std::unique_ptr<fraction_rule_t> fraction_rule_t::parse(token_list& tokens)
{
    const auto slash = std::find_if(tokens.begin(), tokens.end(),
                                    [](const token_t& t) { return t.kind == token_kind::fraction_slash; });
    // A slash at either end would leave a part with no tokens.
    if (slash == tokens.end() || slash == tokens.begin() || slash + 1 == tokens.end())
        return nullptr;
    token_list before(std::make_move_iterator(tokens.begin()), std::make_move_iterator(slash));
    token_list after(std::make_move_iterator(slash + 1), std::make_move_iterator(tokens.end()));

    token_list integer_tokens;
    token_list numerator_tokens;
    get_numerator(before, integer_tokens, numerator_tokens);
    if (numerator_tokens.empty())
        return nullptr;
    auto rule = std::make_unique<fraction_rule_t>();
    int32_t placeholders = 0;
    int32_t reserved_tokens = 0;
    if (!get_denominator(after, placeholders, rule->fixed_denominator, reserved_tokens))
        return nullptr;
    if (!integer_tokens.empty()) {
        rule->integer_part = whole_number(integer_tokens);
        if (!rule->integer_part)
            return nullptr;
    }
    rule->numerator = whole_number(numerator_tokens);
    // after now holds get_denominator's rewritten tokens, so its merged digit literals reach the
    // denominator rule.
    rule->denominator = number_rule_t::parse(after);
    if (!rule->numerator || !rule->denominator)
        return nullptr;
    return rule;
}

} // namespace xq::numfmt
