/*
 * Implements the six comparison operators on token values. Each public function fixes an operator
 * and calls compare, which hands both operands to dispatch with a scalar callable and a fallback.
 * From the two operand types, the scalar path chooses at compile time how to compare: values
 * directly, date-times by ticks, a date-time against a number by serial, or mixed kinds by rank.
 */
#include "mta/formula/formula_compare.h"

#include "mta/formula/operation_rules.h"

namespace xq::mta::formula {

namespace {

using namespace detail;
using datetime_t = datetime_base_t<1900, true>;

// Each operator applied as itself, so that a NaN makes every one but <> false.
template <class T>
bool holds(op_t op, const T& a, const T& b)
{
    switch (op) {
    case op_t::equal: return a == b;
    case op_t::not_equal: return a != b;
    case op_t::less: return a < b;
    case op_t::greater: return a > b;
    case op_t::less_equal: return a <= b;
    case op_t::greater_equal: return a >= b;
    default: break;
    }
    // Any operator outside the six leaves the switch and reaches throw_unsupported.
    throw_unsupported();
}

// Order of operands of different kinds: number and date-time, then text, then boolean.
template <class T>
constexpr int kind_rank()
{
    // Date-time shares rank 0 with numbers, but a date-time and number pair is handled by
    // compare_scalars before any ranking.
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, datetime_t>)
        return 0;
    else if constexpr (std::is_same_v<T, std::string_view>)
        return 1;
    else
        return 2;
}

template <class L, class R>
bool compare_scalars(op_t op, const L& a, const R& b)
{
    if constexpr (std::is_same_v<L, R>) {
        if constexpr (std::is_same_v<L, datetime_t>)
            return holds(op, a.ticks(), b.ticks());
        else
            return holds(op, a, b); // string_view compares bytes as unsigned char
    } else if constexpr (std::is_same_v<L, datetime_t> && std::is_same_v<R, double>) {
        return holds(op, a.to_serial(), b);
    } else if constexpr (std::is_same_v<L, double> && std::is_same_v<R, datetime_t>) {
        return holds(op, a, b.to_serial());
    } else {
        // Mixed kinds compare by rank: text < TRUE compares 1 with 2 and holds, while text = TRUE
        // compares 1 with 2 and fails.
        return holds(op, kind_rank<L>(), kind_rank<R>());
    }
}

token_value_t compare(op_t op, const token_value_t& left, const token_value_t& right)
{
    return dispatch(
        op, left, right,
        [op](const auto& a, const auto& b) { return token_value_t(std::in_place_index<1>, compare_scalars(op, a, b)); },
        [op]() -> token_value_t {
            // When dispatch calls this fallback, only = and <> give an answer; an ordering throws.
            if (op != op_t::equal && op != op_t::not_equal)
                throw_unsupported();
            // = gives false here and <> gives true.
            return token_value_t(std::in_place_index<1>, op == op_t::not_equal);
        });
}

} // namespace

token_value_t equal_cmp(const token_value_t& left, const token_value_t& right)
{
    return compare(op_t::equal, left, right);
}

token_value_t not_equal_cmp(const token_value_t& left, const token_value_t& right)
{
    return compare(op_t::not_equal, left, right);
}

token_value_t less_cmp(const token_value_t& left, const token_value_t& right)
{
    return compare(op_t::less, left, right);
}

token_value_t greater_cmp(const token_value_t& left, const token_value_t& right)
{
    return compare(op_t::greater, left, right);
}

token_value_t less_equal_cmp(const token_value_t& left, const token_value_t& right)
{
    return compare(op_t::less_equal, left, right);
}

token_value_t greater_equal_cmp(const token_value_t& left, const token_value_t& right)
{
    return compare(op_t::greater_equal, left, right);
}

} // namespace xq::mta::formula
