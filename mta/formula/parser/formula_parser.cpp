#include "mta/formula/parser/formula_parser.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include <fast_float/fast_float.h>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/text_helpers.h"
#include "mta/formula/model_context.h"
#include "mta/formula/parser/formula_lexer.h"
#include "mta/formula/parser/token_resolver.h"

namespace xq::mta::formula {

namespace {

constexpr int32_t max_nesting = max_formula_nesting;

bool in(opcode_t op, int32_t low, int32_t high)
{
    const auto value = static_cast<int32_t>(op);
    return value >= low && value <= high;
}

opcode_t operator_opcode(char c)
{
    switch (c) {
    case '+':
        return opcode_t::add;
    case '-':
        return opcode_t::sub;
    case '*':
        return opcode_t::mul;
    case '/':
        return opcode_t::div;
    case '^':
        return opcode_t::pow;
    case '%':
        return opcode_t::percent;
    case '&':
        return opcode_t::concat;
    case ':':
        return opcode_t::range_op;
    case '=':
        return opcode_t::eq;
    case '<':
        return opcode_t::lt;
    default:
        return opcode_t::gt;
    }
}

opcode_t separator_opcode(char c)
{
    switch (c) {
    case '(':
        return opcode_t::open_paren;
    case ')':
        return opcode_t::close_paren;
    case '{':
        return opcode_t::open_brace;
    case '}':
        return opcode_t::close_brace;
    case ',':
        return opcode_t::comma;
    case ';':
        return opcode_t::semicolon;
    default:
        return opcode_t::space;
    }
}

const ref_t& first_corner(const token_t& token)
{
    return token.opcode == opcode_t::ref ? std::get<ref_t>(token.value) : std::get<range_t>(token.value).first;
}

const ref_t& last_corner(const token_t& token)
{
    return token.opcode == opcode_t::ref ? std::get<ref_t>(token.value) : std::get<range_t>(token.value).last;
}

} // namespace

class formula_parser::impl {
public:
    impl(model_context& context, const coord_t& origin, std::string_view formula);

    bool parse();

    std::vector<token_t> output;

private:
    std::string_view text_of(std::size_t index) const { return lexer_text(m_formula, m_lexer_tokens[index]); }
    bool is_kind(std::size_t index, lexer_opcode_t kind) const
    {
        return index < m_lexer_tokens.size() && m_lexer_tokens[index].get_lexer_opcode() == kind;
    }
    // The next lexer token is the given operator.
    bool next_is(char op) const
    {
        return is_kind(m_current + 1, lexer_opcode_t::op) && text_of(m_current + 1).front() == op;
    }
    // A neighbour's opcode class: operators and separators by character, numbers 700, strings
    // 701, anything else (names, no token at all) 0.
    int32_t classify(std::size_t index) const;

    std::optional<token_t> next_token();
    std::optional<token_t> whole_lines() const;
    token_t operator_token();
    std::optional<token_t> separator_token();
    token_t number_token() const;
    token_t combine(const token_t& start, const ref_t& end) const;
    bool emit(token_t token);

    coord_t m_origin;
    std::string_view m_formula;
    std::unique_ptr<token_resolver_t> m_resolver;
    std::vector<lexer_token_t> m_lexer_tokens;
    std::size_t m_current = 0;
    std::optional<token_t> m_pending;
    bool m_in_array = false;
    int32_t m_function_depth = 0;
    int32_t m_paren_depth = 0;
    int32_t m_operator_run = 0;
};

formula_parser::impl::impl(model_context& context, const coord_t& origin, std::string_view formula)
    : m_origin(origin), m_formula(formula)
{
    switch (context.get_reference_mode()) {
    case 3:
        m_resolver = std::make_unique<excel_a1>(m_origin, m_formula, context);
        break;
    case 4:
        m_resolver = std::make_unique<excel_r1c1>(m_origin, m_formula, context);
        break;
    default:
        throw general_error("formula parser: cell reference mode error.");
    }
}

bool formula_parser::impl::parse()
{
    if (m_formula.empty())
        return true;
    formula_lexer_t lexer(m_formula);
    lexer.tokenize();
    m_lexer_tokens.swap(lexer.lexer_tokens());
    for (m_current = 0; m_current < m_lexer_tokens.size(); ++m_current) {
        const std::string_view text = text_of(m_current);
        if (std::optional<token_t> lines = whole_lines(); lines && !m_pending) {
            m_current += 2;
            if (!emit(std::move(*lines)))
                return false;
            continue;
        }
        std::optional<token_t> token = next_token();
        if (!token) {
            if (is_kind(m_current, lexer_opcode_t::separator) && text == " ")
                continue;
            return refuse("Error in parsing formula: " + std::string(text));
        }
        if (token->opcode == opcode_t::error)
            return refuse(std::string(std::get<formula_error>(token->value).err_msg()) + ": " + std::string(text));
        const bool is_ref = token->opcode == opcode_t::ref;
        if (is_ref && m_pending)
            m_pending = combine(*m_pending, std::get<ref_t>(token->value));
        if (is_ref && next_is(':')) {
            if (!m_pending)
                m_pending = std::move(token);
            ++m_current;
            continue;
        }
        if (m_pending) {
            token = std::move(m_pending);
            m_pending.reset();
        }
        if (!emit(std::move(*token)))
            return false;
    }
    // A range start left waiting at the end ("A1:") stands on its own rather than vanish.
    if (m_pending && !emit(std::move(*m_pending)))
        return false;
    if (m_in_array || m_function_depth != 0)
        throw std::runtime_error("Incomplete parentheses.");
    return true;
}

// "A:C" or "1:3" starting at the current token: three lexer tokens, a ":" between.
std::optional<token_t> formula_parser::impl::whole_lines() const
{
    const auto line_side = [this](std::size_t index) {
        return is_kind(index, lexer_opcode_t::name) || is_kind(index, lexer_opcode_t::number);
    };
    if (!line_side(m_current) || !next_is(':') || !line_side(m_current + 2))
        return std::nullopt;
    return m_resolver->whole_lines(text_of(m_current), text_of(m_current + 2));
}

std::optional<token_t> formula_parser::impl::next_token()
{
    const lexer_token_t& lexed = m_lexer_tokens[m_current];
    switch (lexed.get_lexer_opcode()) {
    case lexer_opcode_t::op:
        return operator_token();
    case lexer_opcode_t::separator:
        return separator_token();
    case lexer_opcode_t::number:
        return number_token();
    case lexer_opcode_t::string:
        return token_t(text_of(m_current));
    case lexer_opcode_t::name:
        return m_resolver->parse(lexed);
    default:
        return std::nullopt;
    }
}

int32_t formula_parser::impl::classify(std::size_t index) const
{
    if (index >= m_lexer_tokens.size())
        return 0;
    switch (m_lexer_tokens[index].get_lexer_opcode()) {
    case lexer_opcode_t::number:
        return static_cast<int32_t>(opcode_t::number);
    case lexer_opcode_t::string:
        return static_cast<int32_t>(opcode_t::text);
    case lexer_opcode_t::op:
        return static_cast<int32_t>(operator_opcode(text_of(index).front()));
    case lexer_opcode_t::separator:
        return static_cast<int32_t>(separator_opcode(text_of(index).front()));
    default:
        return 0;
    }
}

token_t formula_parser::impl::operator_token()
{
    const char c = text_of(m_current).front();
    opcode_t op = operator_opcode(c);
    if (op == opcode_t::sub) {
        // Prefix minus: at the start, after a bracket or separator, or after an operator.
        if (output.empty() || in(output.back().opcode, 100, 199) || in(output.back().opcode, 300, 499))
            op = opcode_t::neg;
    } else if (c == '<' && (next_is('=') || next_is('>'))) {
        op = next_is('=') ? opcode_t::le : opcode_t::ne;
        ++m_current;
    } else if (c == '>' && next_is('=')) {
        op = opcode_t::ge;
        ++m_current;
    }
    return token_t(op);
}

std::optional<token_t> formula_parser::impl::separator_token()
{
    switch (text_of(m_current).front()) {
    case '(':
        if (!output.empty() && output.back().opcode == opcode_t::function)
            m_function_depth += 2;
        return token_t(opcode_t::open_paren);
    case ')':
        m_function_depth = m_function_depth > 1 ? m_function_depth - 2 : 0;
        return token_t(opcode_t::close_paren);
    case '{':
        m_in_array = true;
        return token_t(opcode_t::open_brace);
    case '}':
        m_in_array = false;
        return token_t(opcode_t::close_brace);
    case ',':
        if (m_in_array)
            return token_t(opcode_t::array_col_sep);
        return token_t(m_function_depth > 0 ? opcode_t::arg_sep : opcode_t::union_op);
    case ';':
        return token_t(m_in_array ? opcode_t::array_row_sep : opcode_t::semicolon);
    default: {
        // A blank between two operands is the intersection; elsewhere it vanishes.
        const auto is_punctuation = [](int32_t op) { return op >= 100 && op <= 599; };
        if (output.empty() || m_current + 1 == m_lexer_tokens.size() || is_punctuation(classify(m_current - 1)) ||
            is_punctuation(classify(m_current + 1)))
            return std::nullopt;
        return token_t(opcode_t::intersection);
    }
    }
}

// fast_float answers infinity without an error for a literal past the double range.
token_t formula_parser::impl::number_token() const
{
    const std::string_view text = trim_blanks(text_of(m_current));
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = fast_float::from_chars(text.data(), end, value, fast_float::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        throw std::runtime_error("value overflow: " + std::string(text));
    return token_t(value);
}

token_t formula_parser::impl::combine(const token_t& start, const ref_t& end) const
{
    const ref_t& start_first = first_corner(start);
    const ref_t& start_last = last_corner(start);
    range_t range(start_first, start_last);
    range.first.row = std::min({start_first.row, start_last.row, end.row});
    range.first.col = std::min({start_first.col, start_last.col, end.col});
    range.last.row = std::max({start_first.row, start_last.row, end.row});
    range.last.col = std::max({start_first.col, start_last.col, end.col});
    range.last.table_id = start_first.table_id;
    return token_t(range);
}

bool formula_parser::impl::emit(token_t token)
{
    if (token.opcode == opcode_t::open_paren)
        ++m_paren_depth;
    else if (token.opcode == opcode_t::close_paren && m_paren_depth > 0)
        --m_paren_depth;
    m_operator_run = in(token.opcode, 300, 599) ? m_operator_run + 1 : 0;
    if (m_paren_depth > max_nesting || m_operator_run > max_nesting)
        return refuse("The formula is nested too deeply: more than " + std::to_string(max_nesting) + " levels.");
    output.push_back(std::move(token));
    return true;
}

formula_parser::formula_parser(model_context& context, const coord_t& origin, std::string_view formula)
    : m_impl(std::make_unique<impl>(context, origin, formula))
{
}

formula_parser::~formula_parser() = default;

// A refused or failed text leaves no tokens behind.
bool formula_parser::parse()
{
    try {
        if (m_impl->parse())
            return true;
    } catch (...) {
        m_impl->output.clear();
        throw;
    }
    m_impl->output.clear();
    return false;
}

std::vector<token_t>& formula_parser::get_tokens()
{
    return m_impl->output;
}

const std::vector<token_t>& formula_parser::get_tokens() const
{
    return m_impl->output;
}

} // namespace xq::mta::formula
