#pragma once

#include "mta/formula/formula_token.h"

namespace xq::mta::formula {

// The comparisons give a boolean. Text is never read as a number: operands of different
// kinds order number and date-time first, then text, then boolean, and are never equal.
// Texts compare by unsigned bytes. A date-time meets a number as its serial day number.
// Reference-like operands and formula errors make = false and <> true, and throw
// std::runtime_error "unsupported parameter combination" in the four orderings.
// A matrix on either side gives an empty matrix shaped like the matrix operand.
token_value_t equal_cmp(const token_value_t& left, const token_value_t& right);
token_value_t not_equal_cmp(const token_value_t& left, const token_value_t& right);
token_value_t less_cmp(const token_value_t& left, const token_value_t& right);
token_value_t greater_cmp(const token_value_t& left, const token_value_t& right);
token_value_t less_equal_cmp(const token_value_t& left, const token_value_t& right);
token_value_t greater_equal_cmp(const token_value_t& left, const token_value_t& right);

} // namespace xq::mta::formula
