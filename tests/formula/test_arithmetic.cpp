/*
 * Exercises the five binary arithmetic operators over booleans, numbers, text, date-times,
 * matrices and other token kinds. Most rows go through check, which calls the operator and
 * requires either a number result (variant index 0) equal to the expected value or an error result
 * (index 11) with the expected code. Date-time rows instead compare the tick count of an index-3
 * result. Unsupported kinds must throw std::runtime_error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "formula/operand_values.h"
#include "mta/formula/formula_operation.h"

namespace {

using namespace xq::mta::formula;
using namespace operand_values;
using datetime_t = xq::datetime_base_t<1900, true>;
using op_fn = token_value_t (*)(const token_value_t&, const token_value_t&);

constexpr std::int64_t day = datetime_t::day_length;
constexpr std::int64_t hour = day / 24;


// Builds failure text by variant index: 0 prints the number, 3 the tick count, 11 the error code,
// and any other kind only its index.
std::string describe(const token_value_t& v)
{
    switch (v.index()) {
    case 0: return "number " + std::to_string(std::get<0>(v));
    case 3: return "date-time ticks " + std::to_string(std::get<3>(v).ticks());
    case 11: return "error code " + std::to_string(static_cast<int>(std::get<11>(v).code()));
    default: return "kind " + std::to_string(v.index());
    }
}

// Gives -1 for any non-error result, so a row expecting a code reports a plain mismatch instead of
// reading the wrong alternative.
int error_code(const token_value_t& v)
{
    return v.index() == 11 ? static_cast<int>(std::get<11>(v).code()) : -1;
}

// One row: operator, operands, and either the number expected or the error code.
struct arithmetic_case {
    const char* name;
    op_fn op;
    token_value_t left;
    token_value_t right;
    // Read only when code is 0; any nonzero code means an error value is expected.
    double number;
    int code;
};

// ASSERT_EQ returns from this function, so the first row whose result is not a number stops the
// remaining rows. A wrong number or code only marks the test failed. Numbers are compared exactly.
void check(const std::vector<arithmetic_case>& cases)
{
    for (const auto& c : cases) {
        const token_value_t r = c.op(c.left, c.right);
        if (c.code != 0) {
            EXPECT_EQ(error_code(r), c.code) << c.name << ": " << describe(r);
        } else {
            ASSERT_EQ(r.index(), 0u) << c.name << ": " << describe(r);
            EXPECT_EQ(std::get<0>(r), c.number) << c.name;
        }
    }
}

// Booleans count as 1 and 0. Each non-finite outcome here gives code 6: overflow to infinity
// (10^400, max*2), division by zero (1/0, 0/0, 0^-1), a negative base with a fractional power, or
// a NaN operand. The exception is nan^0, which gives 1, as std::pow does.
TEST(Arithmetic, BooleansAndNumbersGiveNumbersOrCodeSix)
{
    constexpr double max = std::numeric_limits<double>::max();
    check({
        {"true+true", plus_op, flag(true), flag(true), 2, 0},
        {"true*false", mul_op, flag(true), flag(false), 0, 0},
        {"false^false", pow_op, flag(false), flag(false), 1, 0},
        {"7/true", div_op, num(7), flag(true), 7, 0},
        {"2-3", sub_op, num(2), num(3), -1, 0},
        {"max+0", plus_op, num(max), num(0), max, 0},
        {"true/false", div_op, flag(true), flag(false), 0, 6},
        {"1/0", div_op, num(1), num(0), 0, 6},
        {"0/0", div_op, num(0), num(0), 0, 6},
        {"10^400", pow_op, num(10), num(400), 0, 6},
        {"-8^(1/3)", pow_op, num(-8), num(1.0 / 3), 0, 6},
        {"0^-1", pow_op, num(0), num(-1), 0, 6},
        {"max*2", mul_op, num(max), num(2), 0, 6},
        {"nan+1", plus_op, num(std::nan("")), num(1), 0, 6},
        {"nan^0", pow_op, num(std::nan("")), num(0), 1, 0},
    });
}

// Text becomes a number only when the whole string, apart from surrounding whitespace, is a
// decimal with an optional leading minus, fraction and exponent. A leading plus, separators, inner
// spaces, trailing letters, '.', '1e', and values outside the double range ('1e309',
// '0.0001e-320') give code 3. Empty text is 0 against numeric text ('' - '4' is -4), but code 3
// against a number or boolean. Infinity and NaN words parse but give code 6, except where pow
// yields 1.
TEST(Arithmetic, TextIsConvertedStrictly)
{
    check({
        {"' 12 '*2", mul_op, text(" 12 "), num(2), 24, 0},
        {"'\\t7\\n'+0", plus_op, text("\t7\n"), num(0), 7, 0},
        {"'10'-4", sub_op, text("10"), num(4), 6, 0},
        {"4-'10'", sub_op, num(4), text("10"), -6, 0},
        {"'2'^3", pow_op, text("2"), num(3), 8, 0},
        {"3^'2'", pow_op, num(3), text("2"), 9, 0},
        {"'9'/true", div_op, text("9"), flag(true), 9, 0},
        {"true-'3'", sub_op, flag(true), text("3"), -2, 0},
        {"'1e3'/10", div_op, text("1e3"), num(10), 100, 0},
        {"'1E-2'*100", mul_op, text("1E-2"), num(100), 1, 0},
        {"'-.5'+1", plus_op, text("-.5"), num(1), 0.5, 0},
        {"'5.'+0", plus_op, text("5."), num(0), 5, 0},
        {"'0e999'+1", plus_op, text("0e999"), num(1), 1, 0},
        {"'1'+'2'", plus_op, text("1"), text("2"), 3, 0},
        {"''+''", plus_op, text(""), text(""), 0, 0},
        {"''-'4'", sub_op, text(""), text("4"), -4, 0},
        {"'12a'+1", plus_op, text("12a"), num(1), 0, 3},
        {"'+1'+1", plus_op, text("+1"), num(1), 0, 3},
        {"'1,000'+1", plus_op, text("1,000"), num(1), 0, 3},
        {"'1 000'+1", plus_op, text("1 000"), num(1), 0, 3},
        {"''+1", plus_op, text(""), num(1), 0, 3},
        {"1+''", plus_op, num(1), text(""), 0, 3},
        {"true*''", mul_op, flag(true), text(""), 0, 3},
        {"' '+1", plus_op, text(" "), num(1), 0, 3},
        {"''+' '", plus_op, text(""), text(" "), 0, 3},
        {"'x'+''", plus_op, text("x"), text(""), 0, 3},
        {"'.'+1", plus_op, text("."), num(1), 0, 3},
        {"'1e'+1", plus_op, text("1e"), num(1), 0, 3},
        {"'1e+'+1", plus_op, text("1e+"), num(1), 0, 3},
        {"'1e309'+1", plus_op, text("1e309"), num(1), 0, 3},
        {"'-1e309'+1", plus_op, text("-1e309"), num(1), 0, 3},
        {"'1e-400'+1", plus_op, text("1e-400"), num(1), 0, 3},
        {"'0.0001e-320'+1", plus_op, text("0.0001e-320"), num(1), 0, 3},
        {"'INF'+1", plus_op, text("INF"), num(1), 0, 6},
        {"'-infinity'-1", sub_op, text("-infinity"), num(1), 0, 6},
        {"'nan'*1", mul_op, text("nan"), num(1), 0, 6},
        {"'nan(x1_)'+1", plus_op, text("nan(x1_)"), num(1), 0, 6},
        {"'nan(x'+1", plus_op, text("nan(x"), num(1), 0, 3},
        {"'infin'+1", plus_op, text("infin"), num(1), 0, 3},
        {"'nan'^0", pow_op, text("nan"), num(0), 1, 0},
        {"1^'nan'", pow_op, num(1), text("nan"), 1, 0},
    });
}

// s_to_d returns an empty optional on rejection. It keeps the smallest subnormal 4.9e-324 positive
// but rejects 2e-324, which would round to zero. It accepts surrounding whitespace and the
// Infinity and NaN words.
TEST(Arithmetic, TextToNumberKeepsSubnormalsAndWords)
{
    const auto tiny = xq::s_to_d("4.9e-324");
    ASSERT_TRUE(tiny);
    EXPECT_GT(*tiny, 0.0);
    EXPECT_EQ(xq::s_to_d(" -Infinity "), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(xq::s_to_d("NaN").value_or(0)));
    EXPECT_EQ(xq::s_to_d("0.1"), 0.1);
    EXPECT_FALSE(xq::s_to_d("2e-324"));
    EXPECT_FALSE(xq::s_to_d(" \f\v "));
}

// noon is day 20000 plus 12 hours, so adding 0.5 lands exactly on 20001 * day. The rows fix tick 0
// at serial 25567: 25567 minus tick 0 is serial 0 (serial_zero ticks), tick 0 / 25567 is serial 1,
// and tick 0 * 2 is serial 51134, which is 25567 * day ticks.
TEST(Arithmetic, DateTimesGiveDateTimes)
{
    const std::int64_t noon = 20'000 * day + 12 * hour;
    const std::int64_t serial_zero = -datetime_t::serial_shift;
    const struct {
        const char* name;
        op_fn op;
        token_value_t left;
        token_value_t right;
        std::int64_t ticks;
    } cases[] = {
        {"noon+0.5", plus_op, dt(noon), num(0.5), 20'001 * day},
        {"dt+true", plus_op, dt(noon), flag(true), noon + day},
        {"1+dt", plus_op, num(1), dt(noon), noon + day},
        {"dt+'1.5'", plus_op, dt(noon), text("1.5"), noon + 36 * hour},
        {"'1.5'+dt", plus_op, text("1.5"), dt(noon), noon + 36 * hour},
        {"tick0+0", plus_op, dt(0), num(0), 0},
        {"25567-tick0", sub_op, num(25567), dt(0), serial_zero},
        {"tick0/25567", div_op, dt(0), num(25567), serial_zero + day},
        {"tick0*2", mul_op, dt(0), num(2), 25567 * day},
        {"later-earlier", sub_op, dt(day), dt(0), serial_zero + day},
        {"earlier-later", sub_op, dt(0), dt(day), serial_zero - day},
    };
    for (const auto& c : cases) {
        const token_value_t r = c.op(c.left, c.right);
        ASSERT_EQ(r.index(), 3u) << c.name << ": " << describe(r);
        EXPECT_EQ(std::get<3>(r).ticks(), c.ticks) << c.name;
    }
    // The serial day number of the last tick count leaves 64 bits before it is divided.
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    const token_value_t earlier = sub_op(dt(top), num(1));
    ASSERT_EQ(earlier.index(), 3u) << describe(earlier);
    // The 1e6-tick tolerance allows for double rounding: near 2^63, adjacent doubles are 1024
    // apart.
    EXPECT_NEAR(static_cast<double>(std::get<3>(earlier).ticks()), static_cast<double>(top - day), 1e6);
}

// Text that fails to convert still gives code 3 beside a date-time. Division by zero, infinite or
// NaN operands, and results too large for the date-time give code 6.
TEST(Arithmetic, DateTimeFaultsAreErrorValues)
{
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    const std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
    check({
        {"dt+'x'", plus_op, dt(0), text("x"), 0, 3},
        {"dt+''", plus_op, dt(0), text(""), 0, 3},
        {"dt/0", div_op, dt(0), num(0), 0, 6},
        {"dt+'inf'", plus_op, dt(0), text("inf"), 0, 6},
        {"dt+nan", plus_op, dt(0), num(std::nan("")), 0, 6},
        {"dt*1e10", mul_op, dt(0), num(1e10), 0, 6},
        {"dt*1e300", mul_op, dt(0), num(1e300), 0, 6},
        {"top+1", plus_op, dt(top), num(1), 0, 6},
        {"bottom-1", sub_op, dt(bottom), num(1), 0, 6},
        {"top+top", plus_op, dt(top), dt(top), 0, 6},
    });
}

// With two matrices, the empty result takes the right operand's shape (4 by 5, or 0 by 0). With
// one matrix, it takes that matrix's shape. The last check shows the operand's values stay
// unchanged.
TEST(Arithmetic, MatrixOperandsGiveAnEmptyMatrixShapedLikeTheMatrix)
{
    const token_value_t small = matrix(2, 3, 7.0);
    for (op_fn op : {plus_op, sub_op, mul_op, div_op, pow_op}) {
        expect_empty_matrix(op(small, matrix(4, 5, 1.0)), 4, 5);
        expect_empty_matrix(op(small, matrix(0, 0, 1.0)), 0, 0);
        expect_empty_matrix(op(num(1), small), 2, 3);
        expect_empty_matrix(op(small, text("x")), 2, 3);
    }
    EXPECT_EQ(std::get<10>(small).get_numeric(1, 2), 7.0);
}

TEST(Arithmetic, OtherKindsThrowOnEitherSide)
{
    const std::vector<token_value_t> others = unsupported_kinds();
    const std::vector<token_value_t> partners = {num(1), flag(true), text("1"), dt(0), matrix(1, 1, 1.0), others[0]};
    // Each unsupported kind is tried on each side of each partner, including others[0], so two
    // unsupported kinds together must also throw.
    for (op_fn op : {plus_op, sub_op, mul_op, div_op, pow_op})
        for (const auto& other : others)
            for (const auto& partner : partners)
                for (bool other_left : {true, false}) {
                    try {
                        other_left ? op(other, partner) : op(partner, other);
                        ADD_FAILURE() << "kinds " << other.index() << " and " << partner.index() << " accepted";
                    } catch (const std::runtime_error& e) {
                        EXPECT_STREQ(e.what(), "unsupported parameter combination");
                    }
                }
}

} // namespace
