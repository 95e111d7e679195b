/*
 * Splits a format code into tokens in one left-to-right pass. After a whole-code UTF-8 check, each
 * position is offered to a fixed chain of readers; the first that matches calls push_token, which
 * flushes the bytes no reader claimed as one literal token and moves every reader position past
 * the new token. Unclaimed bytes are stepped over one at a time and pile up as pending literal
 * text. m_last_date_letter and the month search floor carry context between letter runs so that an
 * "m" run can become minutes.
 */
#include "number_format/code_tokenizer.h"

#include <algorithm>

#include <utf8.h>

#include "common/include/general_error.h"
#include "common/include/ascii.h"

namespace xq::numfmt {

namespace {

constexpr std::string_view invalid_character = "Invalid character in format code.";
constexpr std::string_view cjk_ampm = "\xE4\xB8\x8A\xE5\x8D\x88/\xE4\xB8\x8B\xE5\x8D\x88";

} // namespace

// Counts the run of letter at pos and leaves pos after it; no match returns 0 and moves nothing.
// Ignoring case, "MmM" counts 3.
size_t CReader::read_one_or_more(char letter, bool ignore_case)
{
    const size_t start = pos;
    const char wanted = ignore_case ? ascii_lower(letter) : letter;
    while (pos < code.size() && (ignore_case ? ascii_lower(code[pos]) : code[pos]) == wanted)
        ++pos;
    return pos - start;
}

CTokenizer::CTokenizer(std::string_view code)
    : m_code(code), m_reader(code), m_last_close_bracket(code.rfind(']')), m_last_quote(code.rfind('"'))
{
}

token_list CTokenizer::tokenize()
{
    // Checked once for the whole code, brackets and quoted text included, so that no token can
    // carry a malformed sequence.
    if (utf8::find_invalid(m_code.begin(), m_code.end()) != m_code.end())
        throw numfmt_error(std::string(invalid_character));
    while (!m_reader.at_end()) {
        m_reader.token_start = m_reader.pos;
        // Order matters: brackets go first so "[h]" or "[Red]" is not read letter by letter, and
        // General precedes the letter runs so its "G" and "e" do not become era parts.
        if (read_bracket() || read_general() || read_single() || read_ampm() || read_letter_run() ||
            read_exponent() || read_escaped() || read_quoted())
            continue;
        // No reader matched: the byte joins the pending literal, as literal_start stays where it
        // was.
        ++m_reader.pos;
    }
    // Flushes literal text left at the end, such as " x" after "0 x".
    m_reader.token_start = m_reader.pos;
    push_literal();
    return std::move(m_tokens);
}

bool CTokenizer::read_bracket()
{
    const size_t pos = m_reader.pos;
    if (m_code[pos] != '[' || m_last_close_bracket == std::string_view::npos || m_last_close_bracket < pos)
        return false;
    const size_t close = m_code.find(']', pos + 1);
    push_token(token_t::symbol(symbol_kind::bracket, std::string(m_code.substr(pos + 1, close - pos - 1))), close + 1);
    return true;
}

bool CTokenizer::read_general()
{
    constexpr std::string_view general = "general";
    // Matched in any case: "GENERAL" and "General" both give one General token.
    if (!istarts_with(m_code.substr(m_reader.pos), general))
        return false;
    push_token(token_t::make(token_kind::general), m_reader.pos + general.size());
    return true;
}

bool CTokenizer::read_single()
{
    token_t t;
    switch (m_reader.peek()) {
    case '#': t = token_t::digit(placeholder::hash); break;
    case '0': t = token_t::digit(placeholder::zero); break;
    case '?': t = token_t::digit(placeholder::question); break;
    case '%': t = token_t::symbol(symbol_kind::percent); break;
    case ',': t = token_t::symbol(symbol_kind::thousands_separator); break;
    case '.': t = token_t::symbol(symbol_kind::decimal_point); break;
    case '/': t = token_t::make(token_kind::fraction_slash); break;
    case ';': t = token_t::make(token_kind::section_separator); break;
    case '@': t = token_t::make(token_kind::text_placeholder); break;
    default: return false;
    }
    push_token(std::move(t), m_reader.pos + 1);
    return true;
}

bool CTokenizer::read_ampm()
{
    static constexpr std::string_view short_markers[] = {"a/p", "a/P", "A/p", "A/P"};
    for (size_t i = 0; i < std::size(short_markers); ++i) {
        // Each short marker adds its index to ampm_a_p, so this array's order must match the order
        // of the four a/p parts in dt_part.
        if (m_reader.looking_at(short_markers[i])) {
            const auto part = static_cast<dt_part>(static_cast<int32_t>(dt_part::ampm_a_p) + static_cast<int32_t>(i));
            push_token(token_t::part(token_kind::time_part, part, 0), m_reader.pos + 3);
            return true;
        }
    }
    constexpr std::string_view ampm = "am/pm";
    if (istarts_with(m_code.substr(m_reader.pos), ampm)) {
        push_token(token_t::part(token_kind::time_part, dt_part::ampm, 0), m_reader.pos + ampm.size());
        return true;
    }
    if (m_reader.looking_at(cjk_ampm)) {
        push_token(token_t::part(token_kind::time_part, dt_part::ampm_cjk, 0), m_reader.pos + cjk_ampm.size());
        return true;
    }
    const size_t start = m_reader.pos;
    const size_t run = m_reader.read_one_or_more('a', true);
    if (run < 3) {
        // One or two "a" start no marker and stay literal text.
        m_reader.pos = start;
        return false;
    }
    // Three "a" give a day name of width 3, four or more width 4: "aaaa" and "aaaaaa" show the
    // same.
    push_token(token_t::part(token_kind::time_part, dt_part::day_name, run == 3 ? 3 : 4), m_reader.pos);
    return true;
}

bool CTokenizer::read_letter_run()
{
    const char c = m_reader.peek();
    const char lower = ascii_lower(c);
    if (lower == 'm')
        return read_month();
    if (lower == 's')
        return read_seconds();
    // Upper-case "E" is left for read_exponent or literal text; only "e" is counted with its case,
    // so "eE" is read as a one-letter run.
    if (c == 'E' || (lower != 'b' && lower != 'e' && lower != 'g' && lower != 'y' && lower != 'd' && lower != 'h'))
        return false;
    const auto run = static_cast<int32_t>(m_reader.read_one_or_more(c, lower != 'e'));
    token_t t;
    switch (lower) {
    // Run lengths collapse to fixed widths: "y" and "yy" give 2 and longer year runs 4, while "d"
    // runs are capped at 4 and "g" runs at 3.
    case 'b': t = token_t::part(token_kind::date_part, dt_part::buddhist_year, run <= 2 ? 2 : 4); break;
    case 'e': t = token_t::part(token_kind::date_part, dt_part::era_year, run == 1 ? 1 : 2); break;
    case 'g': t = token_t::part(token_kind::time_part, dt_part::era, std::min(run, 3)); break;
    case 'y':
        t = token_t::part(token_kind::date_part, dt_part::year, run <= 2 ? 2 : 4);
        m_last_date_letter = dt_part::year;
        break;
    case 'd':
        t = token_t::part(token_kind::date_part, dt_part::day, std::min(run, 4));
        m_last_date_letter = dt_part::day;
        break;
    default:
        t = token_t::part(token_kind::time_part, dt_part::hour, run == 1 ? 1 : 2);
        m_last_date_letter = dt_part::hour;
        break;
    }
    push_token(std::move(t), m_reader.pos);
    return true;
}

bool CTokenizer::read_month()
{
    const auto run = static_cast<int32_t>(m_reader.read_one_or_more('m', true));
    if (run >= 3) {
        // Three to five m give a month name of that width; six or more fall back to width 4.
        push_token(token_t::part(token_kind::date_part, dt_part::month, run <= 5 ? run : 4), m_reader.pos);
        return true;
    }
    // One or two m right after an hour run, as in "h:mm", are minutes; the context is then
    // cleared, so in "hh:mm:mm" the second "mm" is a month.
    const bool after_hour = m_last_date_letter == dt_part::hour;
    m_last_date_letter = dt_part::none;
    push_token(after_hour ? token_t::part(token_kind::time_part, dt_part::minute, run)
                          : token_t::part(token_kind::date_part, dt_part::month, run),
               m_reader.pos);
    return true;
}

bool CTokenizer::read_seconds()
{
    const size_t run = m_reader.read_one_or_more('s', true);
    // Seconds not directly after a year or day run turn the nearest earlier month into a minute,
    // as in "mm:ss"; in "dd:ss" nothing changes.
    if (m_last_date_letter != dt_part::year && m_last_date_letter != dt_part::day)
        turn_previous_month_into_minute();
    push_token(token_t::part(token_kind::time_part, dt_part::second, run == 1 ? 1 : 2), m_reader.pos);
    return true;
}

void CTokenizer::turn_previous_month_into_minute()
{
    for (size_t i = m_tokens.size(); i > m_month_search_floor; --i) {
        token_t& t = m_tokens[i - 1];
        if (t.kind != token_kind::date_part && t.kind != token_kind::time_part)
            continue;
        // A minute read after an hour ends the search too, so that "yyyy-mm-dd hh:mm:ss" keeps
        // its month.
        if (t.get_part() == dt_part::minute)
            break;
        if (t.kind == token_kind::date_part && t.get_part() == dt_part::month) {
            // Only the part changes; the token keeps its date-part kind.
            t.sub = static_cast<int32_t>(dt_part::minute);
            break;
        }
    }
    // Set to the count before the seconds token is pushed, so a later seconds run can reach no
    // month before this point.
    m_month_search_floor = m_tokens.size();
}

bool CTokenizer::read_exponent()
{
    const char c = m_reader.peek();
    const char sign = m_reader.peek(1);
    // An "E" without a sign after it is no exponent and stays literal text.
    if ((c != 'E' && c != 'e') || (sign != '+' && sign != '-'))
        return false;
    // The letter and sign are kept: "E-" shows a sign only for negative exponents.
    push_token(token_t{token_kind::exponent, 0, 0, std::string(m_code.substr(m_reader.pos, 2))}, m_reader.pos + 2);
    return true;
}

bool CTokenizer::read_escaped()
{
    switch (m_reader.peek()) {
    case '\\': hold_literal(token_kind::literal); return true;
    case '_': hold_literal(token_kind::skip_width); return true;
    case '*': hold_literal(token_kind::fill); return true;
    default: return false;
    }
}

void CTokenizer::hold_literal(token_kind kind)
{
    // The escaped unit is the whole UTF-8 character after the escape sign, so a multi-byte
    // character is never split; the sign itself is dropped, as push_literal stops at token_start.
    const size_t at = m_reader.pos + 1;
    if (at >= m_code.size())
        throw numfmt_error(std::string(invalid_character));
    auto end = m_code.begin() + static_cast<std::ptrdiff_t>(at);
    utf8::next(end, m_code.end());
    const auto length = static_cast<size_t>(end - m_code.begin()) - at;
    push_token(token_t{kind, 0, 0, std::string(m_code.substr(at, length))}, at + length);
}

bool CTokenizer::read_quoted()
{
    const size_t pos = m_reader.pos;
    // Text up to the next quote becomes one literal, so a quoted kg gives the literal kg without
    // quotes.
    if (m_code[pos] != '"' || m_last_quote == std::string_view::npos || m_last_quote <= pos)
        return false;
    const size_t close = m_code.find('"', pos + 1);
    push_token(token_t::literal(std::string(m_code.substr(pos + 1, close - pos - 1))), close + 1);
    return true;
}

void CTokenizer::push_literal()
{
    if (m_reader.token_start == m_reader.literal_start)
        return;
    const std::string_view text = m_code.substr(m_reader.literal_start, m_reader.token_start - m_reader.literal_start);
    m_tokens.push_back(token_t::literal(std::string(text)));
}

void CTokenizer::push_token(token_t token, size_t end)
{
    push_literal();
    m_tokens.push_back(std::move(token));
    // Moving every position to end keeps the token's bytes out of the pending literal.
    m_reader.literal_start = m_reader.token_start = m_reader.pos = end;
}

} // namespace xq::numfmt
