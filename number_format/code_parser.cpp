/*
 * Turns the token list of a whole format code into sections. One pass sets flags for the kinds of
 * token seen, folds bracket tokens into the pending section's colour, condition, international or
 * DBNum attributes, and at each ";" and at the end builds that section's rule from the flags. A
 * flag clash, a missing rule or an ill-shaped code ends the parse with an empty list. m_text and
 * m_last_elapsed are never cleared, so they reach every later section.
 */
#include "number_format/code_parser.h"

#include <algorithm>

#include "common/include/ascii.h"
#include "number_format/datetime_rule.h"
#include "number_format/fraction_rule.h"
#include "number_format/number_rule.h"

namespace xq::numfmt {

namespace {

constexpr size_t max_sections = 4;

// [h], [mm], [sss]... : an elapsed hours, minutes or seconds part, else none.
dt_part elapsed_part(std::string_view text)
{
    // Every character must be the same letter in either case: "hh" and "H" count, while "hm" and
    // an empty text give none.
    if (text.empty())
        return dt_part::none;
    const char letter = ascii_lower(text.front());
    if (!std::all_of(text.begin(), text.end(), [letter](char c) { return ascii_lower(c) == letter; }))
        return dt_part::none;
    switch (letter) {
    case 'h': return dt_part::elapsed_hours;
    case 'm': return dt_part::elapsed_minutes;
    case 's': return dt_part::elapsed_seconds;
    default: return dt_part::none;
    }
}

// Text and literal sections keep their symbols as plain text.
void symbols_to_literals(token_list& tokens)
{
    for (token_t& t : tokens) {
        if (t.kind != token_kind::symbol)
            continue;
        // The three number symbols turn back into their characters and any other symbol keeps its
        // text, so a text section "@%" shows a plain percent sign.
        if (t.is_symbol(symbol_kind::percent))
            t = token_t::literal("%");
        else if (t.is_symbol(symbol_kind::thousands_separator))
            t = token_t::literal(",");
        else if (t.is_symbol(symbol_kind::decimal_point))
            t = token_t::literal(".");
        else
            t = token_t::literal(std::move(t.text));
    }
}

} // namespace

section_list CParser::parse(token_list tokens)
{
    for (token_t& t : tokens) {
        switch (t.kind) {
        case token_kind::symbol:
            // read_bracket stores the bracket's meaning in the pending section and says whether
            // the token stays; a second international bracket in one section makes the code
            // invalid.
            if (t.is_symbol(symbol_kind::bracket)) {
                const bracket_outcome outcome = read_bracket(t);
                if (outcome == bracket_outcome::invalid)
                    return {};
                if (outcome == bracket_outcome::dropped)
                    continue;
            }
            break;
        case token_kind::general:
            m_general = true;
            if (m_date || m_time)
                return {};
            break;
        case token_kind::digit: m_digit = true; break;
        case token_kind::date_part:
            // After an elapsed bracket, a month means minutes: in "[h]:mm" the tokenizer saw no
            // hour letter, so the month is turned into a minute here and counts as time.
            if (t.get_part() == dt_part::month && m_last_elapsed != dt_part::none) {
                t.sub = static_cast<int32_t>(dt_part::minute);
                m_time = true;
            } else {
                m_date = true;
            }
            break;
        case token_kind::time_part: m_time = true; break;
        case token_kind::fraction_slash: m_fraction = true; break;
        case token_kind::exponent: m_exponent = true; break;
        case token_kind::literal: m_literal = true; break;
        case token_kind::text_placeholder:
            // As m_text is never cleared, a second "@" anywhere in the code, even in a later
            // section, makes it invalid.
            if (m_text)
                return {};
            m_text = true;
            break;
        case token_kind::section_separator:
            if (!push_section())
                return {};
            continue;
        default: break;
        }
        // Checked after every token, so "General" followed by "yyyy" fails as soon as the year is
        // read; an "@" from an earlier section still clashes here with a date or time part.
        if (conflicting())
            return {};
        m_tokens.push_back(std::move(t));
    }
    // After a separator the last section is there even when empty ("0;0;" hides zeros).
    if ((!m_tokens.empty() || !m_sections.empty()) && !push_section())
        return {};
    if (!code_shape_is_valid())
        return {};
    return std::move(m_sections);
}

CParser::bracket_outcome CParser::read_bracket(token_t& token)
{
    // An all-h, all-m or all-s bracket becomes a time token whose width is the letter count:
    // "[mm]" gives elapsed minutes of width 2.
    const dt_part elapsed = elapsed_part(token.text);
    if (elapsed != dt_part::none) {
        token = token_t::part(token_kind::time_part, elapsed, static_cast<int32_t>(token.text.size()));
        m_time = true;
        m_last_elapsed = elapsed;
        return bracket_outcome::kept;
    }
    if (auto condition = condition_t::parse(token.text)) {
        m_section.condition = condition;
    } else if (auto color = color_t::parse(token.text)) {
        m_section.color = color;
    } else if (auto international = international_t::parse(token.text)) {
        if (m_section.international)
            return bracket_outcome::invalid;
        m_section.international = std::move(international);
        token.kind = token_kind::international;
    } else if (auto dbnum = switch_t::parse(token.text)) {
        m_section.dbnum_switch = dbnum;
    }
    // The token stays whenever the section holds an international attribute by now; otherwise it
    // is removed.
    return m_section.international ? bracket_outcome::kept : bracket_outcome::dropped;
}

bool CParser::conflicting() const
{
    const bool date_or_time = m_date || m_time;
    return (m_general && date_or_time) || (m_general && m_text) || (date_or_time && m_text);
}

bool CParser::push_section()
{
    std::unique_ptr<rule_base_t> rule;
    // The rule follows a fixed priority: no tokens gives an empty rule, any date or time part a
    // date-time rule, then fraction over exponent over plain number, then General, then text or
    // literal.
    if (m_tokens.empty()) {
        rule = std::make_unique<rule_base_t>(format_type::empty, token_list{});
    } else if (m_date || m_time) {
        rule = datetime_rule_t::parse(m_tokens);
    } else if (m_digit || m_fraction || m_exponent) {
        if (m_general)
            return false;
        if (m_fraction)
            rule = fraction_rule_t::parse(m_tokens);
        else if (m_exponent)
            rule = exponential_rule_t::parse(m_tokens);
        else
            rule = number_rule_t::parse(m_tokens);
    } else if (m_general) {
        rule = std::make_unique<rule_base_t>(format_type::general, std::move(m_tokens));
    } else if (m_text || m_literal) {
        symbols_to_literals(m_tokens);
        rule = std::make_unique<rule_base_t>(m_text ? format_type::text : format_type::literal, std::move(m_tokens));
    }
    // A section with tokens but none of these flags, such as a lone "%", gets no rule, and so does
    // one whose rule parser returns none.
    if (!rule)
        return false;
    m_section.kind = section_kind_of(rule->type);
    m_section.rule = std::move(rule);
    m_sections.push_back(std::move(m_section));
    m_section = section_t{};
    m_general = m_digit = m_fraction = m_exponent = m_date = m_time = m_literal = false;
    m_tokens.clear();
    return true;
}

bool CParser::code_shape_is_valid() const
{
    // At most four sections; with four, unless an "@" was seen anywhere, the fourth must be
    // General or empty, so "0;0;0;0" fails while "0;0;0;@" passes.
    if (m_sections.size() > max_sections)
        return false;
    if (m_sections.size() == max_sections && !m_text && m_sections[3].kind != section_kind::general &&
        m_sections[3].rule->type != format_type::empty)
        return false;
    // A condition on the third section is allowed only when that section is a text section.
    if (m_sections.size() >= 3 && m_sections[2].condition && m_sections[2].kind != section_kind::text)
        return false;
    return true;
}

} // namespace xq::numfmt
