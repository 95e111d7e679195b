#include "mta/formula/parser/function_parameters.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/include/ascii.h"
#include "common/include/name_rules.h"
#include "common/include/text_helpers.h"
#include "mta/formula/address_translation.h"
#include "mta/formula/formula_function.h"
#include "mta/formula/parser/token_resolver.h"

namespace xq::mta::formula {

namespace {

// An open bracket or brace, with the parameters its call has declared so far.
struct open_call {
    bool binds = false; // a call of LET or LAMBDA
    bool let = false;
    int32_t argument = 0;
    // Where the current argument starts in the text, its first token that is not a blank, and
    // how many such tokens it has at this depth (a bracket and what it holds count as one).
    std::size_t from = 0;
    std::size_t first = 0;
    int32_t tokens = 0;
    std::vector<std::string> names; // in scope, case folded
    // A name declared and not yet in scope: a LET name until the end of its value, a LAMBDA
    // parameter until the end of its own argument, so that the body alone sees it.
    std::optional<std::string> declared;
};

// Parameters are told apart ignoring case as names are.
std::string lowered(std::string_view name)
{
    return folded_case(name);
}

// A1 ("a1", "XFD9") or R1C1 with a number ("R2C3", "RC2"): the bare "r" and "c" stay names, as
// spreadsheet programs take them for a LAMBDA's row and column ("MAKEARRAY(2,2,LAMBDA(r,c,r*c))").
bool reads_as_cell(std::string_view name)
{
    return reads_as_cell_reference(name) && name.find_first_of("0123456789") != std::string_view::npos;
}

// A text past the sheet's last row or column ("AAAA1", "A1048577") names no cell: a name, as
// defined names and tables may be called so.
bool names_no_cell(std::string_view name)
{
    const std::optional<ref_t> ref = a1_to_address(name, coord_t(0, 1, 1));
    return !ref || !within_sheet(*ref);
}

bool plain_name(std::string_view name)
{
    if (name.empty() || name.find_first_of("!['\"") != std::string_view::npos)
        return false;
    const char first = name.front();
    return (is_letter(first) || first == '_' || first == '\\' || static_cast<unsigned char>(first) >= 0x80)
           && names_no_cell(name) && !reads_as_cell(name);
}

// Why a name token is no parameter name: TRUE and FALSE are the truth values wherever they stand.
enum class not_a_name : std::uint8_t { none, other, cell, truth_value };

not_a_name name_kind(std::string_view name)
{
    if (!plain_name(name))
        return reads_as_cell(name) ? not_a_name::cell : not_a_name::other;
    return reads_as_truth_value(name) ? not_a_name::truth_value : not_a_name::none;
}

// An argument in a parameter's place that is no name, as written.
struct refused_parameter {
    std::string text;
    bool let; // of LET, else of LAMBDA
    not_a_name why;
};

} // namespace

class parameter_scan {
public:
    parameter_scan(std::string_view formula, const std::vector<lexer_token_t>& tokens)
        : m_formula(formula), m_tokens(tokens),
          // Only LET and LAMBDA declare names, and most formulas call neither.
          m_declares(holds_ignoring_case(formula, "let") || holds_ignoring_case(formula, "lambda"))
    {
    }

    // The first argument in a parameter's place that is no name, set while reading.
    std::optional<refused_parameter> refused;

    std::vector<std::size_t> run()
    {
        run_to(m_tokens.size());
        return std::move(m_found);
    }

    // Reads on up to the token at `stop`, which it leaves unread.
    void run_to(std::size_t stop)
    {
        if (!m_declares)
            return;
        for (stop = std::min(stop, m_tokens.size()); m_next < stop; ++m_next) {
            const std::size_t i = m_next;
            if (!blank(i) && !closes_argument(i))
                count(i);
            if (m_tokens[i].get_lexer_opcode() == lexer_opcode_t::separator)
                separator(i);
            else if (m_tokens[i].get_lexer_opcode() == lexer_opcode_t::name)
                name(i);
        }
    }

    bool in_scope(std::string_view name) const
    {
        return !m_in_scope.empty() && m_in_scope.contains(lowered(without_parameter_prefix(name)));
    }

private:
    std::string_view text(std::size_t i) const { return lexer_text(m_formula, m_tokens[i]); }
    bool is_separator(std::optional<std::size_t> i, char c) const
    {
        return i && m_tokens[*i].get_lexer_opcode() == lexer_opcode_t::separator && text(*i).front() == c;
    }
    bool blank(std::size_t i) const
    {
        return m_tokens[i].get_lexer_opcode() == lexer_opcode_t::separator && is_blank(text(i).front());
    }
    std::optional<std::size_t> previous(std::size_t i) const
    {
        while (i-- > 0)
            if (!blank(i))
                return i;
        return std::nullopt;
    }
    std::optional<std::size_t> next(std::size_t i) const
    {
        while (++i < m_tokens.size())
            if (!blank(i))
                return i;
        return std::nullopt;
    }
    // A function name directly before the bracket ("LET(", "_xlfn.LAMBDA(").
    std::string_view callee(std::size_t bracket) const
    {
        if (bracket == 0 || m_tokens[bracket - 1].get_lexer_opcode() != lexer_opcode_t::name)
            return {};
        std::string_view name = text(bracket - 1);
        if (istarts_with(name, "_xlfn."))
            name.remove_prefix(6);
        return name;
    }

    // A "," or a closing bracket of the innermost open call, which ends its argument.
    bool closes_argument(std::size_t i) const
    {
        if (m_open.empty() || m_tokens[i].get_lexer_opcode() != lexer_opcode_t::separator)
            return false;
        const char c = text(i).front();
        return c == ',' || c == ')' || c == '}';
    }

    void count(std::size_t i)
    {
        if (m_open.empty())
            return;
        open_call& call = m_open.back();
        if (call.tokens++ == 0)
            call.first = i;
    }

    void separator(std::size_t i)
    {
        switch (text(i).front()) {
        case '(':
        case '{': {
            open_call call;
            call.from = m_tokens[i].stop() + 1;
            if (text(i).front() == '(') {
                call.let = iequals(callee(i), "let");
                call.binds = call.let || iequals(callee(i), "lambda");
            }
            m_open.push_back(std::move(call));
            break;
        }
        case ')':
        case '}':
            if (m_open.empty())
                break;
            for (const std::string& name : m_open.back().names)
                if (--m_in_scope[name] == 0)
                    m_in_scope.erase(name);
            m_open.pop_back();
            break;
        case ',':
            if (m_open.empty())
                break;
            ends_argument(m_open.back(), i);
            ++m_open.back().argument;
            m_open.back().from = m_tokens[i].stop() + 1;
            break;
        default:
            break;
        }
    }

    // An argument before the last in a parameter's place is one name; a name is checked by name().
    // A LET name comes into scope once its value ends, a LAMBDA parameter once its own place does.
    void ends_argument(open_call& call, std::size_t comma)
    {
        const bool names_place = call.binds && !(call.let && call.argument % 2 != 0);
        const bool one_name = call.tokens == 1 && m_tokens[call.first].get_lexer_opcode() == lexer_opcode_t::name;
        if (!refused && names_place && !one_name) {
            const std::string_view written = m_formula.substr(call.from, m_tokens[comma].start() - call.from);
            refused = refused_parameter{std::string(trim_blanks(written)), call.let, not_a_name::other};
        }
        if (call.declared && (!call.let || !names_place)) {
            ++m_in_scope[*call.declared];
            call.names.push_back(std::move(*call.declared));
            call.declared.reset();
        }
        call.tokens = 0;
    }

    void name(std::size_t i)
    {
        const std::string_view name = without_parameter_prefix(text(i));
        const not_a_name kind = name_kind(name);
        if (kind != not_a_name::none) {
            if (!refused && declares(i))
                refused = refused_parameter{std::string(name), m_open.back().let, kind};
            // TRUE and FALSE stay the truth values; anything else is no parameter's use either.
            return;
        }
        if (declares(i)) {
            m_open.back().declared = lowered(name);
            m_found.push_back(i);
            return;
        }
        // A parameter may hold a LAMBDA and be called; a function of that name is the function.
        const bool called = is_separator(i + 1 < m_tokens.size() ? std::optional(i + 1) : std::nullopt, '(');
        if (called && formula_function::function_opcode(name) != no_function)
            return;
        if (!m_in_scope.empty() && m_in_scope.contains(lowered(name)))
            m_found.push_back(i);
    }

    // A whole argument before the last of a LET or LAMBDA call, and for LET a name's place.
    bool declares(std::size_t i) const
    {
        if (m_open.empty() || !m_open.back().binds || (m_open.back().let && m_open.back().argument % 2 != 0))
            return false;
        const std::optional<std::size_t> before = previous(i);
        return (is_separator(before, '(') || is_separator(before, ',')) && is_separator(next(i), ',');
    }

    std::string_view m_formula;
    const std::vector<lexer_token_t>& m_tokens;
    bool m_declares;
    std::size_t m_next = 0; // the first token not read
    std::vector<open_call> m_open;
    // The parameters the open calls bind here, each with the number of calls that bind it.
    std::unordered_map<std::string, int32_t> m_in_scope;
    std::vector<std::size_t> m_found;
};

std::string_view without_parameter_prefix(std::string_view name) noexcept
{
    return istarts_with(name, parameter_prefix) ? name.substr(parameter_prefix.size()) : name;
}

bool is_lambda(const token_t& token)
{
    return token.opcode == opcode_t::function
           && formula_function::get_function_name(std::get<function_opcode_t>(token.value)) == "LAMBDA";
}

std::vector<std::size_t> parameter_tokens(std::string_view formula, const std::vector<lexer_token_t>& tokens)
{
    return parameter_scan(formula, tokens).run();
}

parameters_in_scope::parameters_in_scope(std::string_view formula, const std::vector<lexer_token_t>& tokens)
    : m_scan(std::make_unique<parameter_scan>(formula, tokens))
{
}

parameters_in_scope::~parameters_in_scope() = default;

bool parameters_in_scope::at(std::size_t index, std::string_view name)
{
    m_scan->run_to(index);
    return m_scan->in_scope(name);
}

std::optional<std::string> parameter_name_problem(std::string_view formula)
{
    formula_lexer_t lexer(formula);
    lexer.tokenize();
    parameter_scan scan(formula, lexer.lexer_tokens());
    scan.run();
    if (!scan.refused)
        return std::nullopt;
    const refused_parameter& refused = *scan.refused;
    const std::string what = refused.let ? "A LET name" : "A LAMBDA parameter";
    if (refused.why == not_a_name::cell)
        return what + " cannot be a cell reference such as A1 or R1C1: " + refused.text;
    if (refused.why == not_a_name::truth_value)
        return what + " cannot be TRUE or FALSE, which formulas read as the truth values: " + refused.text;
    return what + " must be a name such as x or rate: " + (refused.text.empty() ? "(nothing)" : refused.text);
}

} // namespace xq::mta::formula
