/*
 * Checks the two text-to-number readers in xq::parse. parse_number is steered by a decimal symbol,
 * a flag for parenthesised negatives, a currency text, a group separator and a group size;
 * parse_fraction_strict returns an optional. Each test runs a table of spellings and prints the
 * failing text, so a change to either reader shows up as the case that broke. The refusal cases
 * also check that a failed parse_number leaves its output variable as it was.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "common/include/number_text.h"

namespace {

// The CSV loader's arguments: ".", parentheses negative, no currency, ",", groups of 3.
std::optional<double> csv_number(const std::string& text)
{
    // Zero only initialises the variable; when parse_number returns false the value is dropped and
    // nullopt returned instead.
    double value = 0;
    if (!xq::parse::parse_number(value, text, '.', true, "", ',', 3))
        return std::nullopt;
    return value;
}

TEST(NumberText, CsvNumbers)
{
    // Accepted spellings include leading and trailing blanks, parentheses with inner blanks, a
    // trailing separator as in "1,234," and an exponent so negative that the result underflows to
    // 0 rather than being refused.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"42", 42},         {"-42", -42},          {"+42", 42},
        {"3.25", 3.25},     {".5", 0.5},           {"5.", 5},
        {"-.5", -0.5},      {"1e3", 1000},         {"1.5E-2", 0.015},
        {"42  ", 42},       {" \t42\r\n", 42},     {"(5)", -5},
        {"( 5 )", -5},      {"(1,234.5)", -1234.5}, {"1,234", 1234},
        {"1,234,567", 1234567}, {"1,234.56", 1234.56}, {"1,234,", 1234},
        {"-1,234", -1234},  {"1e-99999999999", 0},
    };
    for (const auto& c : cases) {
        const auto value = csv_number(c.text);
        // ASSERT stops at the first refused case, so the dereference on the next line never meets
        // an empty optional.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.expected) << c.text;
    }
}

TEST(NumberText, FractionsAreCorrectlyRounded)
{
    // The nearest double, whichever the decimal symbol: not 3 x 0.1 nor 0.01 + rounding.
    double value = 0;
    for (const char decimal : {'.', ','}) {
        // Each text marks the decimal symbol with '#', which is replaced by '.' or ',' so the same
        // digits are checked under both symbols; EXPECT_EQ, not EXPECT_DOUBLE_EQ, demands the
        // exact nearest double.
        for (const auto& [text, expected] : {std::pair{"0#3", 0.3}, {"0#01", 0.01}, {"-2#675e-1", -0.2675}}) {
            std::string spelled = text;
            spelled[spelled.find('#')] = decimal;
            // A blank as group separator keeps it apart from both decimal symbols tried.
            ASSERT_TRUE(xq::parse::parse_number(value, spelled, decimal, false, "", ' ', 3)) << spelled;
            EXPECT_EQ(value, expected) << spelled;
        }
    }
}

TEST(NumberText, CsvNotNumbersLeaveOutputUntouched)
{
    const std::string nines(400, '9');
    // Refusals cover a sign inside parentheses, unbalanced or empty parentheses, groups of the
    // wrong width or place ("12,34", "1,2345", ",123"), a separator after the decimal symbol, a
    // second decimal symbol, inner blanks, doubled signs and hexadecimal.
    const char* cases[] = {
        "", "   ", ".", "e5", "5e", "5e+", "1e400", "(-5)", "(+5)", "(5", "5)", "()", "( )",
        "12,34", "1234,567", "1,2345", ",123", "1,,234", "1,234.5,6", "1,23.5", "1.2.3", "12a",
        "1 2", "--5", "0x10",
        // exponents beyond 32 bits: unchecked they wrap to small values and would be accepted
        "1e2147483648", "1e4294967297", "1e99999999999",
        nines.c_str(), // would otherwise become infinity
    };
    for (const char* text : cases) {
        // 7.5 is a sentinel: any write by a failed parse would change it.
        double value = 7.5;
        EXPECT_FALSE(xq::parse::parse_number(value, text, '.', true, "", ',', 3)) << text;
        EXPECT_EQ(value, 7.5) << text;
    }
}

TEST(NumberText, GroupingAndParenthesesFollowTheirArguments)
{
    double value = 0;
    // A group size of 0 turns grouping off, so the comma becomes a stray character.
    EXPECT_FALSE(xq::parse::parse_number(value, "1,234", '.', true, "", ',', 0));
    // With the parentheses flag false, "(5)" is not a number.
    EXPECT_FALSE(xq::parse::parse_number(value, "(5)", '.', false, "", ',', 3));
    ASSERT_TRUE(xq::parse::parse_number(value, "1 234,5", ',', false, "", ' ', 3));
    EXPECT_DOUBLE_EQ(value, 1234.5);
    // Group size 2 makes "12,34" valid, the same text refused above with size 3.
    ASSERT_TRUE(xq::parse::parse_number(value, "12,34", '.', false, "", ',', 2));
    EXPECT_DOUBLE_EQ(value, 1234);

    // Same character for both: the plain reading takes it as the decimal symbol, the
    // grouped reading as the separator.
    ASSERT_TRUE(xq::parse::parse_number(value, "1.234", '.', false, "", '.', 3));
    EXPECT_DOUBLE_EQ(value, 1.234);
    // A second '.' rules out the plain reading, as "1.2.3" is refused above, so only the grouped
    // reading applies and gives 1234567.
    ASSERT_TRUE(xq::parse::parse_number(value, "1.234.567", '.', false, "", '.', 3));
    EXPECT_DOUBLE_EQ(value, 1234567);
}

TEST(NumberText, CurrencyOnOneSide)
{
    // The currency may stand before or after the number, with or without a blank, and inside
    // parentheses; on both sides, alone, or between digits it is refused.
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"$5", 5},      {"$ 5", 5},          {"5$", 5},          {"5 $", 5},
        {"($5)", -5},   {"$1,234.5", 1234.5}, {"$5$", std::nullopt}, {"$", std::nullopt},
        {"$ ", std::nullopt}, {"5$5", std::nullopt},
    };
    for (const auto& c : cases) {
        double value = 0;
        const bool ok = xq::parse::parse_number(value, c.text, '.', true, "$", ',', 3);
        EXPECT_EQ(ok, c.expected.has_value()) << c.text;
        // Rows with no expected value only check the refusal.
        if (ok && c.expected) {
            EXPECT_DOUBLE_EQ(value, *c.expected) << c.text;
        }
    }
    double value = 0;
    // A currency text of several letters after the number works the same way.
    ASSERT_TRUE(xq::parse::parse_number(value, "12.5 EUR", '.', false, "EUR", ',', 3));
    EXPECT_DOUBLE_EQ(value, 12.5);
}

TEST(NumberText, Fractions)
{
    // A whole part, one blank, then numerator/denominator: a negative denominator flips the sign,
    // and "1 -1/2" adds -0.5 to 1, giving 0.5. Leading zeros are fine and the smallest 64-bit
    // integer is accepted.
    const struct {
        const char* text;
        double expected;
    } accepted[] = {
        {"1/2", 0.5},   {"3 1/2", 3.5}, {"7", 7},        {"0", 0},   {"1/2   ", 0.5},
        {"1/-2", -0.5}, {"  3/4", 0.75}, {"-1/4", -0.25}, {"-1 1/2", -1.5}, {"1 -1/2", 0.5},
        {"007 01/02", 7.5}, {"-9223372036854775808", -9223372036854775808.0},
    };
    for (const auto& c : accepted) {
        const auto value = xq::parse::parse_fraction_strict(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.expected) << c.text;
    }
    // "5 " is refused though "1/2   " is accepted, so trailing blanks are taken only after a
    // fraction; a leading tab is refused while leading spaces are not. One past the largest 64-bit
    // integer and an oversized denominator are refused.
    const char* refused[] = {
        "1/0", "1 / 2", "3  1/2", "3 1/2x", "+1/2", "5 ", "", "   ", "-", "1/", "1/ 2", "/2",
        "1/2/3", "3 1", "3 1/0", "\t1/2", "1.5", "9223372036854775808", "1/99999999999999999999",
    };
    for (const char* text : refused)
        EXPECT_FALSE(xq::parse::parse_fraction_strict(text).has_value()) << text;
}

} // namespace
