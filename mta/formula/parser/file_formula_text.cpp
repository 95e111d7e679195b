#include "mta/formula/parser/file_formula_text.h"

#include <optional>

#include "mta/formula/future_functions.h"
#include "mta/formula/parser/formula_lexer.h"
#include "mta/formula/parser/structured_reference.h"
#include "mta/formula/parser/token_resolver.h"

namespace xq::mta::formula {

namespace {

std::string this_row_references_in_file_form(std::string_view formula)
{
    formula_lexer_t lexer(formula);
    lexer.tokenize();
    std::string out;
    std::size_t copied = 0;
    for (const lexer_token_t& token : lexer.lexer_tokens()) {
        if (token.get_lexer_opcode() != lexer_opcode_t::name)
            continue;
        const std::string_view name = lexer_text(formula, token);
        const std::size_t bracket = name.find_first_of("'[!");
        if (name.find('@') == std::string_view::npos || bracket == std::string_view::npos || name[bracket] != '[')
            continue;
        if (const std::optional<std::string> written = this_row_in_file_form(name, bracket)) {
            const auto start = static_cast<std::size_t>(token.start());
            out.append(formula.substr(copied, start - copied)).append(*written);
            copied = start + name.size();
        }
    }
    return out.append(formula.substr(copied));
}

} // namespace

std::string file_formula_text(std::string_view formula)
{
    // Most formulas hold no at sign: one scan of the text spares them a second lexing.
    if (formula.find('@') == std::string_view::npos)
        return add_future_prefixes(formula);
    return add_future_prefixes(this_row_references_in_file_form(formula));
}

} // namespace xq::mta::formula
