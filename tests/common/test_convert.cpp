/*
 * Checks `xq::to_number<T>`, which reads a whole string as an integer or floating value and on
 * failure throws `invalid_argument` carrying the full input. It also checks
 * `get_enum_value_position`, which finds a name's index in a comma-separated list. `failure_of`
 * turns the throw into text, so each refusal is compared as the prefix followed by the exact
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/include/convert.h"

namespace {

// Returns "no failure" when the parse succeeds, so a wrongly accepted input shows up as a mismatch
// against the expected message. Other exception types are not caught here.
template <class T>
std::string failure_of(const char* text, bool trim = false)
{
    try {
        xq::to_number<T>(text, trim);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no failure";
}

const std::string prefix = "failed to convert string to number: ";

// A single plus may come before a minus ("+-5" gives -5), but doubled signs are refused. Any
// space, separator, exponent, decimal point or hex prefix fails without trimming. The
// `string_view` case reads only its 3 characters. Empty text gives the bare prefix, while null
// gives a different message.
TEST(ToNumber, Int)
{
    EXPECT_EQ(xq::to_number<int>("42"), 42);
    EXPECT_EQ(xq::to_number<int>("+42"), 42);
    EXPECT_EQ(xq::to_number<int>("-42"), -42);
    EXPECT_EQ(xq::to_number<int>("+-5"), -5);
    EXPECT_EQ(xq::to_number<int>("000"), 0);
    EXPECT_EQ(xq::to_number<int>("-0"), 0);
    EXPECT_EQ(xq::to_number<int>("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(xq::to_number<int>("2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(xq::to_number<int>(std::string_view("123456", 3)), 123);
    for (const char* bad : {"2147483648", "-2147483649", "4.0", "1e3", "1 000", "1,000", "++1", "--1", "-", "+",
                            "0x10", " 7", "7 "})
        EXPECT_EQ(failure_of<int>(bad), prefix + bad) << bad;
    EXPECT_EQ(failure_of<int>(""), prefix);
    EXPECT_EQ(failure_of<int>(nullptr), "failed to convert string to number(empty string).");
}

// Trimming drops space, tab, CR, LF, VT and FF at both ends, never inside. The message still
// quotes the untrimmed input.
TEST(ToNumber, TrimKeepsWholeTextInMessage)
{
    EXPECT_EQ(xq::to_number<int>(" \t7\r\n\v\f", true), 7);
    EXPECT_EQ(xq::to_number<double>("  -2.5 ", true), -2.5);
    EXPECT_EQ(failure_of<int>(" \t ", true), prefix + " \t ");
    EXPECT_EQ(failure_of<int>("  x ", true), prefix + "  x ");
    EXPECT_EQ(failure_of<int>(" 1 2 ", true), prefix + " 1 2 ");
}

// Any minus is refused for unsigned types, even "-0" with its zero value. The expectations for
// `unsigned long` and `long` hold only where those types are 64 bits wide.
TEST(ToNumber, UnsignedTypesRefuseMinus)
{
    EXPECT_EQ(xq::to_number<unsigned short>("65535"), 65535);
    EXPECT_EQ(xq::to_number<unsigned short>("+7"), 7);
    EXPECT_EQ(failure_of<unsigned short>("65536"), prefix + "65536");
    EXPECT_EQ(failure_of<unsigned short>("-1"), prefix + "-1");
    EXPECT_EQ(failure_of<unsigned short>("-0"), prefix + "-0");
    EXPECT_EQ(failure_of<unsigned short>("+-1"), prefix + "+-1");
    EXPECT_EQ(xq::to_number<unsigned char>("255"), 255);
    EXPECT_EQ(failure_of<unsigned char>("256"), prefix + "256");
    EXPECT_EQ(xq::to_number<unsigned long>("18446744073709551615"), std::numeric_limits<unsigned long>::max());
    EXPECT_EQ(failure_of<unsigned long>("18446744073709551616"), prefix + "18446744073709551616");
    EXPECT_EQ(xq::to_number<long>("-9223372036854775808"), std::numeric_limits<long>::min());
    EXPECT_EQ(failure_of<long>("9223372036854775808"), prefix + "9223372036854775808");
}

// A dot needs a digit on at least one side. Exponents take either case and either sign. A value
// exactly zero passes whatever its exponent, and subnormals such as 4e-320 are accepted.
TEST(ToNumber, Double)
{
    struct {
        const char* text;
        double value;
    } const good[] = {{".5", 0.5},       {"5.", 5.0},         {"1E-3", 0.001},   {"+1e+2", 100.0},
                      {"-0", -0.0},      {"0e-400", 0.0},     {"0.000e999", 0.0}, {"4e-320", 4e-320},
                      {"1.7976931348623157e308", std::numeric_limits<double>::max()}};
    for (const auto& c : good)
        EXPECT_EQ(xq::to_number<double>(c.text), c.value) << c.text;
    // Infinity and NaN are read in any case with a sign, and NaN may carry a parenthesised
    // payload.
    EXPECT_EQ(xq::to_number<double>("-inf"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(xq::to_number<double>("+Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(xq::to_number<double>("NaN")));
    EXPECT_TRUE(std::isnan(xq::to_number<double>("-nan(123)")));

    // Overflow to infinity and underflow of a non-zero value to zero are range errors.
    for (const char* bad : {"1e400", "-1e400", "1e-400", "-0.001e-400", "1e-324", "2e308", "1,5", "0x10", ".",
                            "e5", "1e", "++1", "1.5.", "inf!", " 1"})
        EXPECT_EQ(failure_of<double>(bad), prefix + bad) << bad;
}

// Names are separated by commas and matched exactly and case-sensitively, with no prefix or
// substring matches. A null list or an absent name gives -1.
TEST(EnumPosition, ListOfNames)
{
    EXPECT_EQ(get_enum_value_position("a, b ,c", "a"), 0);
    EXPECT_EQ(get_enum_value_position("a, b ,c", "b"), 1);
    EXPECT_EQ(get_enum_value_position("a, b ,c", "c"), 2);
    EXPECT_EQ(get_enum_value_position("a, b ,c", "d"), -1);
    EXPECT_EQ(get_enum_value_position("a, b ,c", ""), -1);
    EXPECT_EQ(get_enum_value_position(nullptr, "a"), -1);
    EXPECT_EQ(get_enum_value_position("ab", "a"), -1);
    EXPECT_EQ(get_enum_value_position("a", "ab"), -1);
    // Only blanks are dropped: a tab belongs to the name.
    EXPECT_EQ(get_enum_value_position("a,\tb", "b"), -1);
    EXPECT_EQ(get_enum_value_position("a,\tb", "\tb"), 1);
    // A trailing comma makes an empty last name.
    EXPECT_EQ(get_enum_value_position("none, asDisplayed, atEnd,", ""), 3);
}

// A listed name starting with three underscores matches with or without them, but not as the bare
// underscores. Two underscores are not the prefix. In "_ __x" the blank is dropped, leaving three
// underscores, so "x" matches at 0.
TEST(EnumPosition, ReservedWordPrefix)
{
    const char* list = "___default, preserve";
    EXPECT_EQ(get_enum_value_position(list, "default"), 0);
    EXPECT_EQ(get_enum_value_position(list, "___default"), 0);
    EXPECT_EQ(get_enum_value_position(list, "preserve"), 1);
    EXPECT_EQ(get_enum_value_position(list, "Preserve"), -1);
    EXPECT_EQ(get_enum_value_position("x, ___3Arrows", "3Arrows"), 1);
    // The bare prefix is not a name of its own.
    EXPECT_EQ(get_enum_value_position("___, a", ""), -1);
    EXPECT_EQ(get_enum_value_position("__x", "x"), -1);
    EXPECT_EQ(get_enum_value_position("_ __x", "x"), 0);
}

// "default" maps to `default_`, since `default` is a C++ keyword. Unknown text throws
// `runtime_error` quoting the value.
TEST(EnumPosition, XmlSpace)
{
    EXPECT_EQ(xq::mta::get_xml_space_enum_value("preserve"), xq::mta::xml_space_enum::preserve);
    EXPECT_EQ(xq::mta::get_xml_space_enum_value("default"), xq::mta::xml_space_enum::default_);
    try {
        xq::mta::get_xml_space_enum_value("keep");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid enumeration string value: \"keep\"");
    }
}

} // namespace
