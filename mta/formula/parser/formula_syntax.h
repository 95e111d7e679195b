#pragma once

#include <vector>

#include "mta/formula/formula_token.h"

namespace xq::mta::formula {

// Whether the tokens of a formula, in source order, form one whole expression: operands
// joined by operators, balanced brackets, function names followed by their argument lists,
// array constants of constants. The parser's tokens say nothing of this by themselves: "A1+"
// and "1+*2" tokenize without a fault.
bool is_whole_expression(const std::vector<token_t>& tokens);

// Whether every cell and range the tokens refer to lies within the sheet: the parser keeps
// "XFE1" as a reference past it, which evaluates to #REF!.
bool refers_within_sheet(const std::vector<token_t>& tokens);

} // namespace xq::mta::formula
