#include "mta/formula/parser/formula_syntax.h"

#include <cstddef>
#include <string_view>

#include "common/include/limits.h"
#include "mta/formula/formula_function.h"

namespace xq::mta::formula {

namespace {

bool is_comma(opcode_t op)
{
    return op == opcode_t::arg_sep || op == opcode_t::union_op;
}

bool is_prefix(opcode_t op)
{
    return op == opcode_t::neg || op == opcode_t::add || op == opcode_t::sub;
}

bool is_infix(opcode_t op)
{
    const auto value = static_cast<int32_t>(op);
    return (value >= 200 && value <= 202) || (value >= 300 && value <= 303) || op == opcode_t::pow
           || (value >= 400 && value <= 405) || op == opcode_t::concat;
}

bool is_operand(opcode_t op)
{
    const auto value = static_cast<int32_t>(op);
    return (value >= 700 && value <= 708) || op == opcode_t::matrix;
}

// The parser gives the constants TRUE and FALSE as the functions of the same names.
bool is_boolean_constant(const token_t& token)
{
    const std::string_view name =
        formula_function::get_function_name(static_cast<int32_t>(std::get<function_opcode_t>(token.value)));
    return name == "TRUE" || name == "FALSE";
}

// A recursive descent over the tokens; the parser has bounded the bracket depth beforehand.
class syntax_walk {
public:
    explicit syntax_walk(const std::vector<token_t>& tokens) : m_tokens(tokens) {}

    bool whole() { return expression(true) && m_at == m_tokens.size(); }

private:
    bool at(opcode_t op) const { return m_at < m_tokens.size() && m_tokens[m_at].opcode == op; }
    bool at_comma() const { return m_at < m_tokens.size() && is_comma(m_tokens[m_at].opcode); }

    // Operands joined by operators; a comma joins too (the union) unless it parts arguments.
    bool expression(bool comma_joins)
    {
        for (;;) {
            while (m_at < m_tokens.size() && is_prefix(m_tokens[m_at].opcode))
                ++m_at;
            if (!operand())
                return false;
            while (at(opcode_t::percent))
                ++m_at;
            if (m_at < m_tokens.size() && (is_infix(m_tokens[m_at].opcode) || (comma_joins && at_comma())))
                ++m_at;
            else
                return true;
        }
    }

    bool operand()
    {
        if (m_at >= m_tokens.size())
            return false;
        const token_t& token = m_tokens[m_at++];
        if (is_operand(token.opcode))
            return true;
        switch (token.opcode) {
        case opcode_t::open_paren:
            return expression(true) && close(opcode_t::close_paren);
        case opcode_t::open_brace:
            return array();
        case opcode_t::function:
            if (at(opcode_t::open_paren)) {
                ++m_at;
                return arguments();
            }
            return is_boolean_constant(token);
        default:
            return false;
        }
    }

    bool close(opcode_t op)
    {
        if (!at(op))
            return false;
        ++m_at;
        return true;
    }

    // After "(": arguments parted by commas, each of which may be left out.
    bool arguments()
    {
        for (;;) {
            if (!at_comma() && !at(opcode_t::close_paren) && !expression(false))
                return false;
            if (at(opcode_t::close_paren)) {
                ++m_at;
                return true;
            }
            if (!at_comma())
                return false;
            ++m_at;
        }
    }

    // After "{": constants, a sign allowed before numbers, parted by the column and row marks.
    bool array()
    {
        for (;;) {
            if (at(opcode_t::neg) || at(opcode_t::add))
                ++m_at;
            if (m_at >= m_tokens.size())
                return false;
            const token_t& token = m_tokens[m_at++];
            const bool constant = token.opcode == opcode_t::number || token.opcode == opcode_t::text
                                  || (token.opcode == opcode_t::function && is_boolean_constant(token));
            if (!constant)
                return false;
            if (at(opcode_t::close_brace)) {
                ++m_at;
                return true;
            }
            if (!at(opcode_t::array_col_sep) && !at(opcode_t::array_row_sep))
                return false;
            ++m_at;
        }
    }

    const std::vector<token_t>& m_tokens;
    std::size_t m_at = 0;
};

} // namespace

bool is_whole_expression(const std::vector<token_t>& tokens)
{
    return syntax_walk(tokens).whole();
}

bool refers_within_sheet(const std::vector<token_t>& tokens)
{
    // The stored form of a position past the sheet's end, relative or not, lies past its size.
    const auto within = [](const ref_t& ref) {
        return ref.row <= Limits::get().last_row && ref.col <= Limits::get().last_col;
    };
    for (const token_t& token : tokens) {
        if (const auto* ref = std::get_if<ref_t>(&token.value); ref && !within(*ref))
            return false;
        if (const auto* range = std::get_if<range_t>(&token.value); range && !(within(range->first) && within(range->last)))
            return false;
    }
    return true;
}

} // namespace xq::mta::formula
