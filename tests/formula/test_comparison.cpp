/*
 * Tests the six comparison operators, which give a boolean token (variant index 1) for scalar
 * operands. compare_all runs all six on one pair, so each expectation is one of four outcome
 * patterns. Scalars of different kinds are ordered by kind. Unsupported kinds are unequal to
 * everything and cannot be ordered. A matrix operand yields an empty matrix.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "formula/operand_values.h"
#include "mta/formula/formula_compare.h"

namespace {

using namespace xq::mta::formula;
using namespace operand_values;
using datetime_t = xq::datetime_base_t<1900, true>;
using cmp_fn = token_value_t (*)(const token_value_t&, const token_value_t&);

// Always in this order: = <> < <= > >=
constexpr std::array<cmp_fn, 6> comparisons = {equal_cmp, not_equal_cmp, less_cmp,
                                               less_equal_cmp, greater_cmp, greater_equal_cmp};
using outcome = std::array<bool, 6>;

// Each pattern lists = <> < <= > >= in that order. unordered, used for NaN, leaves only <> true.
constexpr outcome equal_to{true, false, false, true, false, true};
constexpr outcome below{false, true, true, true, false, false};
constexpr outcome above{false, true, false, false, true, true};
constexpr outcome unordered{false, true, false, false, false, false};


// A non-boolean result fails the EXPECT and counts as false, so the row's outcome mismatch also
// names it.
outcome compare_all(const token_value_t& a, const token_value_t& b)
{
    outcome result{};
    for (size_t i = 0; i < comparisons.size(); ++i) {
        const token_value_t r = comparisons[i](a, b);
        EXPECT_EQ(r.index(), 1u);
        result[i] = r.index() == 1 && std::get<1>(r);
    }
    return result;
}

// Kind comes before value: numbers and date-times sort below all text, and text below booleans, so
// true is above 1 and false is above max. Text compares case-sensitively by unsigned byte ('\xC3'
// is above 'z', '10' is below '9'). A date-time meets a number as its serial, with tick 0 at
// 25567. Two date-times compare by ticks, so one tick apart is enough.
TEST(Comparison, ScalarPairs)
{
    constexpr double max = std::numeric_limits<double>::max();
    const double nan = std::nan("");
    const double one_up = std::nextafter(1.0, 2.0);
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* name;
        token_value_t left;
        token_value_t right;
        outcome expected;
    } cases[] = {
        {"1 vs next double", num(1), num(one_up), below},
        {"-0 vs +0", num(-0.0), num(0.0), equal_to},
        {"nan vs 1", num(nan), num(1), unordered},
        {"1 vs nan", num(1), num(nan), unordered},
        {"nan vs nan", num(nan), num(nan), unordered},
        {"nan vs date-time", num(nan), dt(0), unordered},
        {"false vs true", flag(false), flag(true), below},
        {"true vs true", flag(true), flag(true), equal_to},
        {"true vs 1", flag(true), num(1), above},
        {"1 vs true", num(1), flag(true), below},
        {"false vs max", flag(false), num(max), above},
        {"'' vs max", text(""), num(max), above},
        {"max vs 'a'", num(max), text("a"), below},
        {"'z' vs false", text("z"), flag(false), below},
        {"false vs 'z'", flag(false), text("z"), above},
        {"date-time vs ''", dt(top), text(""), below},
        {"'' vs date-time", text(""), dt(0), above},
        {"date-time vs false", dt(0), flag(false), below},
        {"true vs date-time", flag(true), dt(0), above},
        {"'ab' vs 'abc'", text("ab"), text("abc"), below},
        {"'' vs 'a'", text(""), text("a"), below},
        {"'' vs ''", text(""), text(""), equal_to},
        {"'Z' vs 'a'", text("Z"), text("a"), below},
        {"'abc' vs 'ABC'", text("abc"), text("ABC"), above},
        {"'\\xC3' vs 'z'", text("\xC3"), text("z"), above},
        {"' 1' vs '1'", text(" 1"), text("1"), below},
        {"'10' vs '9'", text("10"), text("9"), below},
        {"tick 0 vs 25567", dt(0), num(25567), equal_to},
        {"tick 0 vs 25567.5", dt(0), num(25567.5), below},
        {"25567.5 vs tick 0", num(25567.5), dt(0), above},
        {"25566 vs tick 0", num(25566), dt(0), below},
        {"last tick vs 1e5", dt(top), num(1e5), above},
        {"tick 0 vs tick 1", dt(0), dt(1), below},
        {"1 ns apart, same serial", dt(45'000 * datetime_t::day_length + 1), dt(45'000 * datetime_t::day_length),
         above},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare_all(c.left, c.right), c.expected) << c.name;
}

// Partners include two unsupported kinds. = must be false and <> true, while each ordering must
// throw std::runtime_error with this text.
TEST(Comparison, OtherKindsAreUnequalAndCannotBeOrdered)
{
    const std::vector<token_value_t> others = unsupported_kinds();
    const std::vector<token_value_t> partners = {num(1),    flag(true), text("1"),         dt(0),
                                                 others[1], others[6],  matrix(1, 1, 1.0)};
    for (const auto& other : others)
        for (const auto& partner : partners)
            for (bool other_left : {true, false}) {
                const token_value_t& a = other_left ? other : partner;
                const token_value_t& b = other_left ? partner : other;
                EXPECT_FALSE(std::get<1>(equal_cmp(a, b)));
                EXPECT_TRUE(std::get<1>(not_equal_cmp(a, b)));
                for (cmp_fn op : {less_cmp, less_equal_cmp, greater_cmp, greater_equal_cmp}) {
                    try {
                        op(a, b);
                        ADD_FAILURE() << "kinds " << a.index() << " and " << b.index() << " ordered";
                    } catch (const std::runtime_error& e) {
                        EXPECT_STREQ(e.what(), "unsupported parameter combination");
                    }
                }
            }
}

// With two matrices, the result takes the right one's shape; with one matrix, that matrix's shape.
TEST(Comparison, MatrixOperandsGiveAnEmptyMatrixShapedLikeTheMatrix)
{
    const token_value_t row = matrix(1, 2, 1.0);
    for (cmp_fn op : comparisons) {
        expect_empty_matrix(op(matrix(2, 3, 1.0), matrix(4, 5, 1.0)), 4, 5);
        expect_empty_matrix(op(flag(true), row), 1, 2);
        expect_empty_matrix(op(num(1), row), 1, 2);
        expect_empty_matrix(op(row, text("a")), 1, 2);
    }
}

} // namespace
