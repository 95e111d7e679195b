#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "mta/formula/parser/formula_lexer.h"

namespace xq::mta::formula {

// The file format writes the parameter names of LET and LAMBDA with this prefix
// ("_xlfn.LET(_xlpm.x,1,_xlpm.x+1)"); formulas are kept without it.
inline constexpr std::string_view parameter_prefix = "_xlpm.";

// The name without the parameter prefix, in any letter case.
std::string_view without_parameter_prefix(std::string_view name) noexcept;

// The indexes of the lexer tokens that are parameter names of a LET or LAMBDA call: a name
// standing as a whole argument before the last one (for LET every other one, from the first)
// declares it, and the same name later within that call, ignoring letter case and the
// prefix, uses it. Such names belong to the function, not to the workbook.
std::vector<std::size_t> parameter_tokens(std::string_view formula, const std::vector<lexer_token_t>& tokens);

} // namespace xq::mta::formula
