/*
 * Turns formula text into the token list used by the formula code. impl::parse lexes the text,
 * then walks the lexer tokens with m_current, converts each through next_token and appends the
 * result through emit, which limits nesting. Several lexer tokens can fold into one token: "<="
 * and its kin, a "First:Last" sheet span held in m_span, whole rows or columns, and chains of
 * references around ":" gathered in m_pending and widened by combine. Bracket state (m_open_calls,
 * m_in_array, m_closed_lambda) decides whether a comma parts arguments, separates array columns or
 * forms a union. The public parse clears the tokens whenever impl::parse refuses or throws.
 */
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
#include "mta/formula/parser/function_parameters.h"
#include "mta/formula/parser/token_resolver.h"

namespace xq::mta::formula {

namespace {

// emit holds both the bracket depth and a run of consecutive operators to this limit.
constexpr int32_t max_nesting = max_formula_nesting;

// Both bounds are inclusive, so in(op, 300, 599) covers the arithmetic operators, the comparisons
// and concat by their hundreds.
bool in(opcode_t op, int32_t low, int32_t high)
{
    const auto value = static_cast<int32_t>(op);
    return value >= low && value <= high;
}

// Each byte the lexer classes as an operator has a case here except '>', which is the only one
// left for the default.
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

// The default serves the blank bytes, which are the only separator bytes left once the six
// punctuation bytes are handled.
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

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether a token just emitted ends an operand, so that a minus after it subtracts. A function
// token standing alone is the constant TRUE or FALSE.
bool ends_operand(opcode_t op)
{
    // In "A1*-2" the minus follows mul and becomes neg. In "2%-1" it follows percent and
    // subtracts.
    return in(op, 700, 708) || op == opcode_t::error || op == opcode_t::close_paren || op == opcode_t::close_brace
           || op == opcode_t::percent || op == opcode_t::function;
}

token_t error_constant(std::string_view text)
{
    const std::optional<error_constant_t> constant = error_constant_at(text);
    // Text that starts with no known constant yields the #REF! error.
    return token_t(formula_error(constant ? constant->value : error_value_enum::ref));
}

const ref_t& first_corner(const token_t& token)
{
    // A single cell serves as both corners, so combine widens a cell and a range alike. Any other
    // token must hold a range_t.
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
    // Lexer tokens carry only positions, so their text is cut from m_formula on each call.
    std::string_view text_of(std::size_t index) const { return lexer_text(m_formula, m_lexer_tokens[index]); }
    bool is_kind(std::size_t index, lexer_opcode_t kind) const
    {
        // The bound check makes lookahead past the last token answer false instead of reading out
        // of range.
        return index < m_lexer_tokens.size() && m_lexer_tokens[index].get_lexer_opcode() == kind;
    }
    // The next lexer token is the given operator.
    bool next_is(char op) const
    {
        // The lexer pushes each operator as one byte, so front() is the whole operator.
        return is_kind(m_current + 1, lexer_opcode_t::op) && text_of(m_current + 1).front() == op;
    }
    // A neighbour's opcode class: operators and separators by character, numbers 700, strings
    // 701, anything else (names, no token at all) 0.
    int32_t classify(std::size_t index) const;

    std::optional<token_t> next_token();
    std::optional<token_t> name_token();
    bool span_start();
    bool take_span(token_t& token);
    bool is_error_constant(std::size_t index) const;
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
    // The lexer tokens that are parameter names of LET and LAMBDA, in order.
    std::vector<std::size_t> m_parameters;
    std::size_t m_current = 0;
    // A reference before ":" that waits for what follows. A later reference widens it in place.
    std::optional<token_t> m_pending;
    // The sheets of a 3-D reference whose cells come next ("First:Last").
    std::optional<std::string> m_span;
    bool m_in_array = false;
    // What an open bracket is: a group, a call of a function (its commas part arguments), or a
    // call of what may be a LAMBDA: one written in place, a name (a defined one or a parameter of
    // LET or LAMBDA) that may hold one, or what such a call gave, which may be called in turn
    // ("LAMBDA(x,x+1)(2)", "Mk(1)(2)").
    enum class bracket : uint8_t { group, call, lambda_call };
    // The open brackets, innermost last.
    std::vector<bracket> m_open_calls;
    // The last ")" closed a call of what may be a LAMBDA.
    bool m_closed_lambda = false;
    // Counted on emitted tokens only. A ")" with no open "(" leaves it at zero.
    int32_t m_paren_depth = 0;
    // Counts consecutive tokens in the 300 to 599 classes. Any other token resets it to zero.
    int32_t m_operator_run = 0;
};

formula_parser::impl::impl(model_context& context, const coord_t& origin, std::string_view formula)
    : m_origin(origin), m_formula(formula)
{
    // Only reference modes 3 and 4 have a resolver. Any other mode throws before any text is read.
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
    // An empty formula gives no tokens and counts as parsed.
    if (m_formula.empty())
        return true;
    formula_lexer_t lexer(m_formula);
    lexer.tokenize();
    // The swap takes the lexer's tokens without copying them into a second vector.
    m_lexer_tokens.swap(lexer.lexer_tokens());
    m_parameters = parameter_tokens(m_formula, m_lexer_tokens);
    for (m_current = 0; m_current < m_lexer_tokens.size(); ++m_current) {
        const std::string_view text = text_of(m_current);
        // span_start consumes only the first sheet and the ":". With the loop's own step, the next
        // token is "Last!A1", which is parsed as an ordinary reference and then widened over the
        // sheets by take_span.
        if (!m_span && !m_pending && span_start()) {
            ++m_current;
            continue;
        }
        // Skipped while a range waits for its end, so the pending reference is kept. m_current
        // moves to the third token, and the loop's step passes it.
        if (std::optional<token_t> lines = whole_lines(); lines && !m_pending) {
            m_current += 2;
            if (!take_span(*lines))
                return refuse("Error in parsing formula: " + std::string(text));
            if (!emit(std::move(*lines)))
                return false;
            continue;
        }
        std::optional<token_t> token = next_token();
        // A blank with no intersection meaning gives nothing and is dropped. Any other empty
        // result, such as an unterminated string, refuses the text.
        if (!token) {
            if (is_kind(m_current, lexer_opcode_t::separator) && is_blank(text.front()))
                continue;
            return refuse("Error in parsing formula: " + std::string(text));
        }
        // An error token that the resolver made for text which is not an error constant means the
        // name or reference could not be read.
        if (token->opcode == opcode_t::error && !is_error_constant(m_current))
            return refuse(std::string(std::get<formula_error>(token->value).err_msg()) + ": " + std::string(text));
        if (!take_span(*token))
            return refuse("Error in parsing formula: " + std::string(text));
        const bool is_ref = token->opcode == opcode_t::ref;
        // In "A1:B2:C3", A1 waits, B2 widens it to A1:B2 because a ":" follows, and C3 widens it
        // to A1:C3, which is emitted in place of C3.
        if (is_ref && m_pending)
            m_pending = combine(*m_pending, std::get<ref_t>(token->value));
        if (is_ref && next_is(':')) {
            if (!m_pending)
                m_pending = std::move(token);
            // Skips the ":" so that the next step reaches the range's end.
            ++m_current;
            continue;
        }
        if (m_pending) {
            // A reference before ":" and something else after ("A1:INDEX(B1:B5,2)"): the
            // range operator joins them.
            std::optional<token_t> pending = std::move(m_pending);
            m_pending.reset();
            if (is_ref)
                token = std::move(pending);
            else if (!emit(std::move(*pending)) || !emit(token_t(opcode_t::range_op)))
                return false;
        }
        if (!emit(std::move(*token)))
            return false;
    }
    // A range start left waiting at the end ("A1:") keeps its operator, which the syntax check refuses.
    if (m_pending && (!emit(std::move(*m_pending)) || !emit(token_t(opcode_t::range_op))))
        return false;
    // Unclosed calls and arrays throw here. An unclosed plain group does not.
    if (m_in_array || std::ranges::any_of(m_open_calls, [](bracket open) { return open != bracket::group; }))
        throw std::runtime_error("Incomplete parentheses.");
    return true;
}

// "First:Last!A1": a sheet name, ":" and a reference on another sheet. The span applies to the
// reference that follows.
bool formula_parser::impl::span_start()
{
    if (!is_kind(m_current, lexer_opcode_t::name) || !next_is(':') || !is_kind(m_current + 2, lexer_opcode_t::name))
        return false;
    // When the resolver finds no span, nothing is consumed and the tokens are parsed as usual.
    const std::optional<sheet_span> span = span_sheets(*m_resolver, text_of(m_current), text_of(m_current + 2));
    if (!span)
        return false;
    m_span = span->first + ':' + span->last;
    return true;
}

bool formula_parser::impl::take_span(token_t& token)
{
    if (!m_span)
        return true;
    // The span is applied to one token only, and it is cleared whether or not make_span_reference
    // accepts it.
    const bool taken = make_span_reference(token, std::move(*m_span));
    m_span.reset();
    return taken;
}

// A name token holding an error constant after a sheet prefix ("Other!#REF!"), or an error
// constant of its own.
bool formula_parser::impl::is_error_constant(std::size_t index) const
{
    if (is_kind(index, lexer_opcode_t::error_constant))
        return true;
    const std::string_view text = text_of(index);
    // Only the text from the "#" on is tested, so "Other!#REF!" qualifies by its "#REF!".
    const std::size_t at = text.find("!#");
    return is_kind(index, lexer_opcode_t::name) && at != std::string_view::npos && error_constant_at(text.substr(at + 1));
}

std::optional<token_t> formula_parser::impl::name_token()
{
    if (is_error_constant(m_current)) {
        const std::string_view text = text_of(m_current);
        return error_constant(text.substr(text.find("!#") + 1));
    }
    // binary_search relies on m_parameters being sorted by token index. Parameters become names in
    // parameter_scope instead of going to the resolver.
    if (std::ranges::binary_search(m_parameters, m_current))
        return token_t(defined_name_key{without_parameter_prefix(text_of(m_current)), parameter_scope});
    return m_resolver->parse(m_lexer_tokens[m_current]);
}

// "A:C" or "1:3" starting at the current token: three lexer tokens, a ":" between.
std::optional<token_t> formula_parser::impl::whole_lines() const
{
    const auto line_side = [this](std::size_t index) {
        return is_kind(index, lexer_opcode_t::name) || is_kind(index, lexer_opcode_t::number);
    };
    // Each side may be a name ("A:C") or a number ("1:3"). The resolver decides whether the pair
    // really names whole lines.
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
        // The string token already excludes its quotes. Doubled quotes inside it stay as two
        // bytes.
        return token_t(text_of(m_current));
    case lexer_opcode_t::error_constant:
        return error_constant(text_of(m_current));
    case lexer_opcode_t::name:
        return name_token();
    default:
        // Of the lexer kinds, only unterminated_string reaches here.
        return std::nullopt;
    }
}

int32_t formula_parser::impl::classify(std::size_t index) const
{
    if (index >= m_lexer_tokens.size())
        return 0;
    // Names, error constants and unterminated strings all classify as 0, so they count as operands
    // beside a blank.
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
        // Binary minus after an operand, a closing bracket or a percent sign; prefix elsewhere.
        if (output.empty() || !ends_operand(output.back().opcode))
            op = opcode_t::neg;
    } else if (c == '<' && (next_is('=') || next_is('>'))) {
        // The second byte is its own lexer token and is skipped here. Written as "< =" with a
        // blank between, the two do not merge.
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
    case '(': {
        // A "(" directly after a ")" that closed such a call calls its result again, as in
        // "Mk(1)(2)". A blank between them breaks the link.
        const bool lambda_called = m_closed_lambda && m_current > 0 && text_of(m_current - 1) == ")";
        const token_t* callee = output.empty() ? nullptr : &output.back();
        if (lambda_called || (callee && (is_lambda(*callee) || callee->opcode == opcode_t::defined_name)))
            m_open_calls.push_back(bracket::lambda_call);
        else
            m_open_calls.push_back(callee && callee->opcode == opcode_t::function ? bracket::call : bracket::group);
        return token_t(opcode_t::open_paren);
    }
    case ')':
        // Read before the pop, so it describes the bracket being closed.
        m_closed_lambda = !m_open_calls.empty() && m_open_calls.back() == bracket::lambda_call;
        if (!m_open_calls.empty())
            m_open_calls.pop_back();
        return token_t(opcode_t::close_paren);
    case '{':
        // A flag, not a depth, so the first "}" ends array mode.
        m_in_array = true;
        return token_t(opcode_t::open_brace);
    case '}':
        m_in_array = false;
        return token_t(opcode_t::close_brace);
    case ',':
        if (m_in_array)
            return token_t(opcode_t::array_col_sep);
        // In "SUM(A1,B1)" the comma parts arguments. In "(A1,B1)" it is the union of the two
        // references.
        return token_t(!m_open_calls.empty() && m_open_calls.back() != bracket::group ? opcode_t::arg_sep
                                                                                      : opcode_t::union_op);
    case ';':
        return token_t(m_in_array ? opcode_t::array_row_sep : opcode_t::semicolon);
    default: {
        // A blank between two operands is the intersection; elsewhere it vanishes.
        const auto is_punctuation = [](int32_t op) { return op >= 100 && op <= 599; };
        // In "B1:B3 C2:D2" the blank lies between the names "B3" and "C2", both classed 0, so it
        // becomes an intersection. Before "(" or after an operator it vanishes.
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
    // The trimmed text must be read to its last byte. Any parse failure throws the same overflow
    // error.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        throw std::runtime_error("value overflow: " + std::string(text));
    return token_t(value);
}

token_t formula_parser::impl::combine(const token_t& start, const ref_t& end) const
{
    const ref_t& start_first = first_corner(start);
    const ref_t& start_last = last_corner(start);
    range_t range(start_first, start_last);
    // Taking the bounds of all three corners normalises order, so "B2:A1" and "A1:B2" give the
    // same range.
    range.first.row = std::min({start_first.row, start_last.row, end.row});
    range.first.col = std::min({start_first.col, start_last.col, end.col});
    range.last.row = std::max({start_first.row, start_last.row, end.row});
    range.last.col = std::max({start_first.col, start_last.col, end.col});
    // The range takes its table id and its texts from the start token.
    range.last.table_id = start_first.table_id;
    token_t token(range);
    token.texts = start.texts;
    return token;
}

bool formula_parser::impl::emit(token_t token)
{
    if (token.opcode == opcode_t::open_paren)
        ++m_paren_depth;
    else if (token.opcode == opcode_t::close_paren && m_paren_depth > 0)
        --m_paren_depth;
    // In "----2" the four neg tokens make a run of four, and the operand 2 resets it.
    m_operator_run = in(token.opcode, 300, 599) ? m_operator_run + 1 : 0;
    if (m_paren_depth > max_nesting || m_operator_run > max_nesting)
        return refuse("The formula is nested too deeply: more than " + std::to_string(max_nesting) + " levels.");
    output.push_back(std::move(token));
    return true;
}

// impl is built at once, so an unsupported reference mode throws from this constructor.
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
        // The tokens are cleared before the exception goes on to the caller.
        m_impl->output.clear();
        throw;
    }
    m_impl->output.clear();
    return false;
}

// The caller may take or change the tokens through this reference.
std::vector<token_t>& formula_parser::get_tokens()
{
    return m_impl->output;
}

const std::vector<token_t>& formula_parser::get_tokens() const
{
    return m_impl->output;
}

} // namespace xq::mta::formula
