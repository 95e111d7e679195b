#include "mta/formula/parser/formula_syntax.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/include/ascii.h"
#include "common/include/limits.h"
#include "mta/formula/address_translation.h"
#include "mta/formula/formula_function.h"
#include "mta/formula/model_context.h"
#include "mta/formula/parser/formula_lexer.h"
#include "mta/formula/parser/function_parameters.h"
#include "mta/formula/parser/structured_reference.h"
#include "mta/formula/parser/token_resolver.h"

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
    return (value >= 700 && value <= 708) || op == opcode_t::matrix || op == opcode_t::error;
}

// The operators that join references: a constant on either side is no reference.
bool joins_references(opcode_t op)
{
    return op == opcode_t::range_op || op == opcode_t::union_op || op == opcode_t::intersection;
}

bool is_constant(opcode_t op)
{
    return op == opcode_t::number || op == opcode_t::text || op == opcode_t::boolean || op == opcode_t::error
           || op == opcode_t::matrix;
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
        bool after_join = false;
        for (;;) {
            bool constant = false;
            while (m_at < m_tokens.size() && is_prefix(m_tokens[m_at].opcode))
                ++m_at;
            if (!operand(constant))
                return false;
            if (constant && after_join)
                return false;
            while (at(opcode_t::percent))
                ++m_at;
            if (m_at < m_tokens.size() && (is_infix(m_tokens[m_at].opcode) || (comma_joins && at_comma()))) {
                after_join = joins_references(m_tokens[m_at].opcode);
                if (constant && after_join)
                    return false;
                ++m_at;
            } else {
                return true;
            }
        }
    }

    // An operand; constant tells a number, text, truth value, error or array written as such.
    bool operand(bool& constant)
    {
        if (m_at >= m_tokens.size())
            return false;
        const token_t& token = m_tokens[m_at++];
        if (is_operand(token.opcode)) {
            constant = is_constant(token.opcode);
            // A name holding a LAMBDA, called, and what that call gives called in turn ("Mk(1)(2)").
            return token.opcode != opcode_t::defined_name || lambda_calls();
        }
        switch (token.opcode) {
        case opcode_t::open_paren:
            return expression(true) && close(opcode_t::close_paren);
        case opcode_t::open_brace:
            constant = true;
            return array();
        case opcode_t::function:
            if (at(opcode_t::open_paren)) {
                ++m_at;
                if (!arguments(std::get<function_opcode_t>(token.value)))
                    return false;
                // A LAMBDA called where it is written, and what that call gives called in turn.
                return !is_lambda(token) || lambda_calls();
            }
            constant = true;
            return is_boolean_constant(token);
        default:
            return false;
        }
    }

    // The argument lists that follow what may be a LAMBDA, each calling what the one before gave.
    bool lambda_calls()
    {
        while (at(opcode_t::open_paren)) {
            ++m_at;
            if (!arguments(no_function))
                return false;
        }
        return true;
    }

    bool close(opcode_t op)
    {
        if (!at(op))
            return false;
        ++m_at;
        return true;
    }

    // After "(": arguments parted by commas, each of which may be left out; as many as the
    // function takes (any number for no function).
    bool arguments(function_opcode_t function)
    {
        const auto opcode = static_cast<int32_t>(function);
        // "F()" passes no argument, "F(,)" two left out.
        int32_t count = 0;
        bool empty = true;
        for (;;) {
            if (!at_comma() && !at(opcode_t::close_paren)) {
                if (!expression(false))
                    return false;
                empty = false;
            }
            if (at(opcode_t::close_paren)) {
                ++m_at;
                if (!empty)
                    ++count;
                return formula_function::takes_arguments(opcode, count);
            }
            if (!at_comma())
                return false;
            ++m_at;
            ++count;
            empty = false;
        }
    }

    // After "{": constants, a sign allowed before numbers, parted by the column and row marks;
    // every row as long as the first.
    bool array()
    {
        std::size_t columns = 0;
        std::size_t row_length = 0;
        for (;;) {
            if (at(opcode_t::neg) || at(opcode_t::add))
                ++m_at;
            if (m_at >= m_tokens.size())
                return false;
            const token_t& token = m_tokens[m_at++];
            const bool constant = token.opcode == opcode_t::number || token.opcode == opcode_t::text
                                  || token.opcode == opcode_t::error
                                  || (token.opcode == opcode_t::function && is_boolean_constant(token));
            if (!constant)
                return false;
            ++row_length;
            if (at(opcode_t::close_brace) || at(opcode_t::array_row_sep)) {
                if (columns != 0 && row_length != columns)
                    return false;
                columns = row_length;
                row_length = 0;
            }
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

// The first name of the text for which the test holds, or nothing.
std::optional<std::string> first_name(std::string_view text, const std::function<bool(std::string_view)>& test)
{
    formula_lexer_t lexer(text);
    lexer.tokenize();
    for (const lexer_token_t& token : lexer.lexer_tokens())
        if (token.get_lexer_opcode() == lexer_opcode_t::name && test(lexer_text(text, token)))
            return std::string(lexer_text(text, token));
    return std::nullopt;
}

} // namespace

bool is_whole_expression(const std::vector<token_t>& tokens)
{
    return syntax_walk(tokens).whole();
}

bool refers_within_sheet(const std::vector<token_t>& tokens)
{
    for (const token_t& token : tokens) {
        if (const auto* ref = std::get_if<ref_t>(&token.value); ref && !within_sheet(*ref))
            return false;
        if (const auto* range = std::get_if<range_t>(&token.value);
            range && !(within_sheet(range->first) && within_sheet(range->last)))
            return false;
    }
    return true;
}

std::optional<std::string> name_of_unknown_sheet(model_context& context, const coord_t& origin, std::string_view text)
{
    const excel_a1 resolver(origin, text, context);
    return first_name(text, [&resolver](std::string_view name) {
        const std::optional<std::string> sheet = written_sheet(name);
        if (!sheet || sheet->find('[') != std::string::npos || name.front() == '[')
            return false;
        int32_t id = 0;
        return !resolver.names_sheet(*sheet, id) && !(name.front() == '\'' && quoted_span(resolver, *sheet));
    });
}

std::optional<std::string> name_of_unlinked_workbook(model_context& context, std::string_view text)
{
    return first_name(text, [&context](std::string_view name) {
        const std::optional<std::string> link = written_link(name);
        if (!link)
            return false;
        // Digits only, from 1 to the count of links; a number too long for one is none of them.
        const int64_t links = context.external_link_count();
        int64_t number = 0;
        for (const char c : *link) {
            if (!is_digit(c) || number > links)
                return true;
            number = number * 10 + (c - '0');
        }
        return number < 1 || number > links;
    });
}

std::optional<std::string> name_joining_items_files_lack(std::string_view text)
{
    if (text.find('[') == std::string_view::npos)
        return std::nullopt;
    return first_name(text, [](std::string_view name) {
        const std::size_t bracket = name.find_first_of("'[!");
        return bracket != std::string_view::npos && name[bracket] == '[' && joins_items_files_lack(name, bracket);
    });
}

} // namespace xq::mta::formula
