#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mta/formula/formula_token.h"
#include "mta/formula/parser/formula_lexer.h"

namespace xq::mta::formula {

// The file format writes the parameter names of LET and LAMBDA with this prefix
// ("_xlfn.LET(_xlpm.x,1,_xlpm.x+1)"); formulas are kept without it.
inline constexpr std::string_view parameter_prefix = "_xlpm.";

// The name without the parameter prefix, in any letter case.
std::string_view without_parameter_prefix(std::string_view name) noexcept;

// Whether the token is the function LAMBDA, whose call gives a function that may be called where
// it is written ("LAMBDA(x,x+1)(2)").
bool is_lambda(const token_t& token);

// The indexes of the lexer tokens that are parameter names of a LET or LAMBDA call: a name
// standing as a whole argument before the last one (for LET every other one, from the first)
// declares it, and the same name, ignoring letter case and the prefix, uses it where the name is
// bound: a LET name from the argument after its value to the end of the call (its value is read
// before it is bound: "LET(x,x+1,x)" names an outer x), a LAMBDA parameter in the body. Such
// names belong to the function, not to the workbook.
std::vector<std::size_t> parameter_tokens(std::string_view formula, const std::vector<lexer_token_t>& tokens);

class parameter_scan;

// Which LET and LAMBDA parameters a name written at a lexer token would be. The text is read
// once, forward: the tokens asked about come in text order.
class parameters_in_scope {
public:
    parameters_in_scope(std::string_view formula, const std::vector<lexer_token_t>& tokens);
    ~parameters_in_scope();
    parameters_in_scope(const parameters_in_scope&) = delete;
    parameters_in_scope& operator=(const parameters_in_scope&) = delete;

    // Whether a call around the token at `index` binds the name there, ignoring letter case and
    // the prefix: the name written there would be that parameter. `index` is no lower than the
    // one asked before.
    bool at(std::size_t index, std::string_view name);

private:
    std::unique_ptr<parameter_scan> m_scan;
};

// Why the formula is refused for what a LET or LAMBDA call holds in a parameter's place: a name
// that reads as a cell reference ("LET(a1,1,a1+1)", "LAMBDA(R2C3,1)"), which the call would take
// for the cell, a truth value ("LET(TRUE,1,2)"), or anything but a name ("LET(1,1,2)",
// "LAMBDA(#REF!,#REF!*2)"), as spreadsheet programs refuse them. Nothing when every declared
// name is a name.
std::optional<std::string> parameter_name_problem(std::string_view formula);

} // namespace xq::mta::formula
