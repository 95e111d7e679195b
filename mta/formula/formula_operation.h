#pragma once

#include <optional>
#include <string_view>

#include "mta/formula/formula_token.h"

namespace xq {

// A text operand of arithmetic as a number: white space trimmed from both ends, then one
// whole decimal number ("-" allowed, "+" not; "inf", "infinity", "nan" in any case). Empty
// for anything else, and for a number a double cannot hold ("1e309", "1e-400").
std::optional<double> s_to_d(std::string_view text);

} // namespace xq

namespace xq::mta::formula {

// The arithmetic operators. Numbers, booleans, texts and date-times combine; a result is a
// number, a date-time, a matrix or a formula error: code 3 for text that is no number,
// code 6 for a result that is not finite or a date-time that cannot be held. Any operand of
// another kind throws std::runtime_error "unsupported parameter combination".
token_value_t plus_op(const token_value_t& left, const token_value_t& right);
token_value_t sub_op(const token_value_t& left, const token_value_t& right);
token_value_t mul_op(const token_value_t& left, const token_value_t& right);
token_value_t div_op(const token_value_t& left, const token_value_t& right);
token_value_t pow_op(const token_value_t& left, const token_value_t& right);

} // namespace xq::mta::formula
