#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xq::numfmt {

enum class token_kind : int32_t {
    symbol = 1,
    international = 2,
    general = 3,
    digit = 4,
    date_part = 5,
    time_part = 6,
    fraction_slash = 7,
    exponent = 8,
    text_placeholder = 9,
    literal = 10,
    decimal_point_marker = 11,
    // Never produced by the parser; a fraction's denominator still tolerates and counts it.
    reserved = 12,
    scaling_marker = 13,
    group_separator = 14,
    skip_width = 15,
    fill = 16,
    section_separator = 17,
    error_marker = 18,
};

// Sub-kinds of symbol tokens.
enum class symbol_kind : int32_t {
    none = 0,
    bracket = 1,
    decimal_point = 6,
    percent = 7,
    thousands_separator = 9,
};

// Digit placeholders.
enum class placeholder : int32_t {
    zero = 0,  // "0"
    hash = 1,  // "#"
    question = 2,  // "?"
};

// Date and time parts.
enum class dt_part : int32_t {
    none = 0,
    ampm_a_p = 1,
    ampm_a_P = 2,
    ampm_A_p = 3,
    ampm_A_P = 4,
    ampm = 5,
    ampm_cjk = 6,
    day_name = 7,
    buddhist_year = 8,
    era_year = 9,
    era = 10,
    year = 11,
    month = 12,
    day = 13,
    hour = 14,
    minute = 15,
    second = 16,
    fraction_of_second = 17,
    elapsed_hours = 18,
    elapsed_minutes = 19,
    elapsed_seconds = 20,
};

// One token of a number-format code. `sub` holds the symbol kind, the placeholder or the date-time part,
// as the token kind needs; `text` the bracket contents, literal text or the skip-width/fill character.
struct token_t {
    token_kind kind = token_kind::literal;
    int32_t sub = 0;
    int32_t width = 0;
    std::string text;

    static token_t make(token_kind kind) { return token_t{kind, 0, 0, {}}; }
    static token_t symbol(symbol_kind sk, std::string text = {})
    {
        return token_t{token_kind::symbol, static_cast<int32_t>(sk), 0, std::move(text)};
    }
    static token_t digit(placeholder p) { return token_t{token_kind::digit, static_cast<int32_t>(p), 0, {}}; }
    static token_t part(token_kind kind, dt_part p, int32_t width)
    {
        return token_t{kind, static_cast<int32_t>(p), width, {}};
    }
    static token_t literal(std::string text) { return token_t{token_kind::literal, 0, 0, std::move(text)}; }

    bool is_symbol(symbol_kind sk) const { return kind == token_kind::symbol && sub == static_cast<int32_t>(sk); }
    bool is_digit() const { return kind == token_kind::digit; }
    bool is_digit(placeholder p) const { return kind == token_kind::digit && sub == static_cast<int32_t>(p); }
    dt_part get_part() const { return static_cast<dt_part>(sub); }
};

using token_list = std::vector<token_t>;

} // namespace xq::numfmt
