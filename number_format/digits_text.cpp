#include "number_format/digits_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "number_format/decimal_digits.h"
#include "number_format/token_text.h"

namespace xq::numfmt {

namespace {

constexpr int group_size = 3;

bool is_point(const token_t& t)
{
    return t.kind == token_kind::decimal_point_marker;
}

int decimal_places(const token_list& tokens)
{
    const auto point = std::find_if(tokens.begin(), tokens.end(), is_point);
    return static_cast<int>(std::count_if(point, tokens.end(), [](const token_t& t) { return t.is_digit(); }));
}

// What an unfilled placeholder shows.
std::string padding(const token_t& t)
{
    if (t.is_digit(placeholder::zero))
        return "0";
    return t.is_digit(placeholder::question) ? " " : "";
}

// The integer part, built from the right: each placeholder takes one digit, the first all the
// digits left.
std::optional<std::string> integer_text(const token_list& tokens, std::size_t point, const std::string& digits, bool grouping)
{
    const auto placeholders = std::count_if(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(point),
                                            [](const token_t& t) { return t.is_digit(); });
    std::string reversed;
    std::size_t used = 0;
    int shown = 0;
    const auto put = [&](char c) {
        if (c >= '0' && c <= '9') {
            if (grouping && shown > 0 && shown % group_size == 0)
                reversed.push_back(',');
            ++shown;
        }
        reversed.push_back(c);
    };
    const auto put_rest = [&] {
        while (used < digits.size())
            put(digits[digits.size() - 1 - used++]);
    };
    if (placeholders == 0)
        put_rest();
    std::ptrdiff_t seen = 0;
    for (std::size_t i = point; i-- > 0;) {
        const token_t& t = tokens[i];
        if (!t.is_digit()) {
            const std::optional<std::string> text = token_text(t);
            if (!text)
                return std::nullopt;
            reversed.append(text->rbegin(), text->rend());
            continue;
        }
        const std::size_t before = used;
        if (++seen == placeholders)
            put_rest();
        else if (used < digits.size())
            put(digits[digits.size() - 1 - used++]);
        if (used == before)
            for (const char c : padding(t))
                put(c);
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

// The fraction digits after the point: trailing zeros under "#" are dropped, under "?" shown as
// spaces.
std::optional<std::string> fraction_text_after(const token_list& tokens, std::size_t point, const std::string& digits)
{
    std::vector<const token_t*> placeholders;
    for (std::size_t i = point; i < tokens.size(); ++i)
        if (tokens[i].is_digit())
            placeholders.push_back(&tokens[i]);
    // One digit a placeholder: a code whose digits after the point were counted otherwise (a
    // second point or exponent) gets zeros for those it lacks and loses those beyond.
    std::string shown = digits;
    shown.resize(placeholders.size(), '0');
    for (std::size_t k = shown.size(); k-- > 0 && shown[k] == '0' && !placeholders[k]->is_digit(placeholder::zero);)
        shown[k] = placeholders[k]->is_digit(placeholder::question) ? ' ' : '\0';
    // A point with no digit shown after it goes too ("#.##" shows 5 as "5").
    const bool bare = !placeholders.empty() && std::all_of(shown.begin(), shown.end(), [](char c) { return c == '\0'; });
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = point; i < tokens.size(); ++i) {
        const token_t& t = tokens[i];
        if (t.is_digit()) {
            if (shown[next] != '\0')
                out.push_back(shown[next]);
            ++next;
        } else if (is_point(t)) {
            if (!bare || i != point)
                out.push_back('.');
        } else if (const std::optional<std::string> text = token_text(t)) {
            out += *text;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::string> placed(const token_list& tokens, const fixed_t& number, bool grouping)
{
    const auto point = static_cast<std::size_t>(std::find_if(tokens.begin(), tokens.end(), is_point) - tokens.begin());
    std::optional<std::string> whole = integer_text(tokens, point, number.integer, grouping);
    std::optional<std::string> fraction = fraction_text_after(tokens, point, number.fraction);
    if (!whole || !fraction)
        return std::nullopt;
    return *whole + *fraction;
}

int integer_placeholders(const token_list& tokens)
{
    const auto point = std::find_if(tokens.begin(), tokens.end(), is_point);
    return static_cast<int>(std::count_if(tokens.begin(), point, [](const token_t& t) { return t.is_digit(); }));
}

// A denominator's digits stand at the left of its placeholders: the blanks of the "?" they leave
// unfilled follow them ("# ??/??" shows 0.5 as "  1/2 ").
std::optional<std::string> denominator_text(const token_list& tokens, long long denominator)
{
    const std::string digits = std::to_string(denominator);
    std::ptrdiff_t unfilled = -static_cast<std::ptrdiff_t>(digits.size());
    std::size_t last = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].is_digit()) {
            ++unfilled;
            last = i;
        }
    token_list moved;
    std::string blanks;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const token_t& t = tokens[i];
        if (t.is_digit() && unfilled-- > 0 && t.is_digit(placeholder::question)) {
            blanks.push_back(' ');
            continue;
        }
        moved.push_back(t);
        if (i == last && !blanks.empty())
            moved.push_back(token_t::literal(blanks));
    }
    return placed(moved, fixed_t{digits, {}}, false);
}

bool is_zero(const fixed_t& number)
{
    const auto zero = [](char c) { return c == '0'; };
    return std::all_of(number.integer.begin(), number.integer.end(), zero) && std::all_of(number.fraction.begin(), number.fraction.end(), zero);
}

} // namespace

std::optional<shown_magnitude> digits_text(const number_rule_t& rule, double magnitude)
{
    const double scaled = magnitude * rule.percent_factor / rule.scaling_divisor;
    if (!std::isfinite(scaled))
        return std::nullopt;
    const fixed_t number = to_fixed(to_decimal(scaled), decimal_places(rule.tokens));
    std::optional<std::string> text = placed(rule.tokens, number, rule.grouping);
    if (!text)
        return std::nullopt;
    return shown_magnitude{std::move(*text), is_zero(number)};
}

std::optional<shown_magnitude> exponential_text(const exponential_rule_t& rule, double magnitude)
{
    const number_rule_t& mantissa = *rule.mantissa;
    const double scaled = magnitude * mantissa.percent_factor / mantissa.scaling_divisor;
    if (!std::isfinite(scaled) || rule.marker.size() != 2)
        return std::nullopt;
    // The exponent is a multiple of the mantissa's integer placeholders.
    const int whole = std::max(1, integer_placeholders(mantissa.tokens));
    const decimal_t number = to_decimal(scaled);
    const auto power_for = [&](int leading) {
        return static_cast<int>(std::floor(static_cast<double>(leading) / whole)) * whole;
    };
    int power = number.digits.empty() ? 0 : power_for(number.exponent - 1);
    fixed_t shown = to_fixed(decimal_t{number.digits, number.exponent - power}, decimal_places(mantissa.tokens));
    // Rounding up may add a digit (9.999 to 10.00): the exponent grows instead.
    if (static_cast<int>(shown.integer.size()) > whole) {
        power = power_for(number.exponent);
        shown = to_fixed(decimal_t{number.digits, number.exponent - power}, decimal_places(mantissa.tokens));
    }
    // Zero still shows a digit where the mantissa has an integer placeholder ("#.##E+00": "0E+00").
    if (number.digits.empty() && integer_placeholders(mantissa.tokens) > 0)
        shown.integer.assign(1, '0');
    const std::optional<std::string> front = placed(mantissa.tokens, shown, mantissa.grouping);
    const std::optional<std::string> back = placed(rule.exponent->tokens, fixed_t{std::to_string(std::abs(power)), {}}, false);
    if (!front || !back)
        return std::nullopt;
    std::string sign = power < 0 ? "-" : rule.marker[1] == '+' ? "+" : "";
    return shown_magnitude{*front + rule.marker[0] + sign + *back, number.digits.empty()};
}

std::optional<shown_magnitude> fraction_text(const fraction_rule_t& rule, double magnitude)
{
    const double whole = rule.integer_part ? std::floor(magnitude) : 0;
    const double part = magnitude - whole;
    // Past this a numerator's digits are no longer exact.
    if (part * std::max(rule.fixed_denominator, 9999) > 1e15)
        return std::nullopt;
    long long denominator = rule.fixed_denominator;
    long long numerator = 0;
    if (denominator > 0) {
        numerator = std::llround(part * static_cast<double>(denominator));
    } else {
        const int places = static_cast<int>(std::count_if(rule.denominator->tokens.begin(), rule.denominator->tokens.end(),
                                                          [](const token_t& t) { return t.is_digit(); }));
        const long long largest = static_cast<long long>(std::pow(10.0, std::min(places, 4))) - 1;
        double best = 2;
        for (long long d = 1; d <= largest; ++d) {
            const long long n = std::llround(part * static_cast<double>(d));
            if (const double off = std::abs(part - static_cast<double>(n) / static_cast<double>(d)); off < best) {
                best = off;
                numerator = n;
                denominator = d;
            }
        }
    }
    double integer = whole;
    if (rule.integer_part && numerator == denominator) {
        integer += 1;
        numerator = 0;
    }
    if (!std::isfinite(integer) || !std::isfinite(magnitude))
        return std::nullopt;
    std::string out;
    if (rule.integer_part) {
        // With no fraction to show, a zero whole part shows its digit.
        const fixed_t whole_digits = integer == 0 && numerator == 0 ? fixed_t{"0", {}} : to_fixed(to_decimal(integer), 0);
        const std::optional<std::string> front = placed(rule.integer_part->tokens, whole_digits, false);
        if (!front)
            return std::nullopt;
        out = *front;
    }
    const std::optional<std::string> top = placed(rule.numerator->tokens, fixed_t{std::to_string(numerator), {}}, false);
    std::optional<std::string> bottom = std::string();
    if (rule.fixed_denominator > 0) {
        for (const token_t& t : rule.denominator->tokens) {
            const std::optional<std::string> text = token_text(t);
            if (!text || !bottom)
                return std::nullopt;
            *bottom += *text;
        }
    } else {
        bottom = denominator_text(rule.denominator->tokens, denominator);
    }
    if (!top || !bottom)
        return std::nullopt;
    const bool zero = integer == 0 && numerator == 0;
    // A whole number keeps the fraction's width in blanks.
    if (rule.integer_part && numerator == 0)
        return shown_magnitude{out + std::string(top->size() + 1 + bottom->size(), ' '), zero};
    return shown_magnitude{out + *top + "/" + *bottom, zero};
}

} // namespace xq::numfmt
