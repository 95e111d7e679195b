#pragma once

#include <string_view>
#include <type_traits>
#include <variant>

#include "mta/formula/formula_token.h"

// Rules the arithmetic operators and the comparisons share; not part of the interface.
namespace xq::mta::formula::detail {

enum class op_t { plus, sub, mul, div, pow, equal, not_equal, less, greater, less_equal, greater_equal };

template <class T>
inline constexpr bool is_scalar_v = std::is_same_v<T, double> || std::is_same_v<T, bool>
    || std::is_same_v<T, std::string_view> || std::is_same_v<T, datetime_base_t<1900, true>>;

// The number, or formula error code 6 when it is an infinity or a NaN.
token_value_t value_or_err(double x);

// An empty matrix shaped like `second`, which must hold a matrix.
token_value_t matrix_op(op_t op, const token_value_t& first, const token_value_t& second);

[[noreturn]] void throw_unsupported();

// Selects the rule by the pair of kinds in one step: two scalars go to `scalars`, a matrix
// beside a matrix or a scalar to matrix_op with the matrix as its second operand, and every
// other pair to `other`.
template <class Scalars, class Other>
token_value_t dispatch(op_t op, const token_value_t& left, const token_value_t& right, Scalars&& scalars,
                       Other&& other)
{
    return std::visit(
        [&](const auto& a, const auto& b) -> token_value_t {
            using L = std::decay_t<decltype(a)>;
            using R = std::decay_t<decltype(b)>;
            constexpr bool left_matrix = std::is_same_v<L, matrix_t>;
            constexpr bool right_matrix = std::is_same_v<R, matrix_t>;
            if constexpr (is_scalar_v<L> && is_scalar_v<R>)
                return scalars(a, b);
            else if constexpr (right_matrix && (left_matrix || is_scalar_v<L>))
                return matrix_op(op, left, right);
            else if constexpr (left_matrix && is_scalar_v<R>)
                return matrix_op(op, right, left);
            else
                return other();
        },
        left, right);
}

} // namespace xq::mta::formula::detail
