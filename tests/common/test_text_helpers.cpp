/*
 * Checks small text helpers from the common headers: name and attribute lookup over pooled XML
 * nodes, colour and hex conversion, relationship-id reading, number classes of text and of
 * doubles, double formatting, blank trimming, UTF-8 counting, case change and the password hash.
 * Each test calls a helper directly with literal inputs, so the expected values here are what a
 * change to a helper must keep.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/include/hex_color.h"
#include "common/include/number_class.h"
#include "common/include/password_hash.h"
#include "common/include/relationship_id.h"
#include "common/include/text_helpers.h"
#include "common/include/xml/attribute_lookup.h"
#include "common/include/xml/xml_pool.h"

namespace {

TEST(TextHelpers, NamesAndAttributes)
{
    EXPECT_FALSE(xq::name_is(nullptr, "a"));
    EXPECT_FALSE(xq::name_is("a", nullptr));
    // Two empty names match, a null on either side never does, and case matters.
    EXPECT_TRUE(xq::name_is("", ""));
    EXPECT_FALSE(xq::name_is("Row", "row"));
    const char* names[] = {"a", "row", "c"};
    // get_value_sn returns the index of the match among the first count names, or -1; with count 1
    // only "a" is searched.
    EXPECT_EQ(xq::get_value_sn("row", names, 3), 1);
    EXPECT_EQ(xq::get_value_sn("row", names, 1), -1);

    xq::xml::sxml::xml_pool_t pool;
    auto* node = pool.allocate_node();
    // Each name and value is passed with its length: 1 for each name, 2 for "A1".
    pool.allocate_attribute(node, "r", 1, "A1", 2);
    pool.allocate_attribute(node, "t", 1, "s", 1);
    EXPECT_STREQ(xq::get_attr_value("r", node->first_attribute), "A1");
    EXPECT_EQ(xq::get_attr_value("x", node->first_attribute), nullptr);
    EXPECT_EQ(xq::get_attr_value("r", nullptr), nullptr);
    const char* wanted[] = {"s", "t"};
    // The array form fills each slot with the value of the attribute it names and returns how many
    // were found: no attribute "s" exists, so its slot becomes null, while "t" yields "s".
    EXPECT_EQ(xq::get_attr_value(wanted, 2, node->first_attribute), 1u);
    EXPECT_EQ(wanted[0], nullptr);
    EXPECT_STREQ(wanted[1], "s");
    EXPECT_EQ(xq::measure("abc"), 3u);
}

TEST(TextHelpers, Colours)
{
    char buffer[9] = {};
    // RGB2String writes 8 upper-case hex digits into a buffer of 9 and returns 0; from a wider
    // value only the low 32 bits are written.
    EXPECT_EQ(xq::RGB2String(buffer, 0xFF00FF00), 0);
    EXPECT_STREQ(buffer, "FF00FF00");
    xq::RGB2String(buffer, 0x12300000ABCDEFull);
    EXPECT_STREQ(buffer, "00ABCDEF");
    char text[] = "ff0000ff";
    // HexStringToNumber upper-cases its argument in place, hence the writable array, and stops at
    // the first non-hex character, so "1g" gives 1.
    EXPECT_EQ(xq::HexStringToNumber(text), 0xFF0000FFu);
    EXPECT_STREQ(text, "FF0000FF");
    char shorter[] = "1g";
    EXPECT_EQ(xq::HexStringToNumber(shorter), 1u);
}

TEST(TextHelpers, RelationshipIds)
{
    // The digits after "rId" are read up to the first other character; no digits throws
    // invalid_argument and too large a value throws out_of_range.
    EXPECT_EQ(xq::string_to_relationship_id("rId7"), 7);
    EXPECT_EQ(xq::string_to_relationship_id("rId12x"), 12);
    EXPECT_THROW(xq::string_to_relationship_id("rId"), std::invalid_argument);
    EXPECT_THROW(xq::string_to_relationship_id("rId99999999999"), std::out_of_range);
}

TEST(TextHelpers, NumberClasses)
{
    // From the cases: 0 for null, 1 for integers in 32-bit range (and for "" and "+"), 2 for
    // integers beyond it, 3 for text with one decimal point even alone, 4 for anything else,
    // including exponents and a leading blank.
    const std::pair<const char*, int> texts[] = {
        {nullptr, 0}, {"-5", 1}, {"2147483648", 2}, {"-2147483648", 1}, {"5.", 3}, {".5", 3}, {".", 3},
        {"1.2.3", 4}, {"1e5", 4}, {" 1", 4}, {"", 1}, {"+", 1}, {"99999999999999999999999", 2},
    };
    for (const auto& [text, code] : texts)
        EXPECT_EQ(xq::variant_type(text), code) << (text ? text : "null");

    // Whole values in 32-bit range give 1, whole values beyond give 2, and fractions, infinity and
    // NaN give 3; 0.9999999999999999 and negative zero also give 1.
    const std::pair<double, int> doubles[] = {
        {3.0, 1}, {3000000000.0, 2}, {-3000000000.0, 2}, {2.5, 3}, {1e-17, 3}, {-1e-300, 3}, {0.0, 1}, {-0.0, 1}, {0.9999999999999999, 1}, {-2147483648.0, 1},
        {1e300, 2}, {std::numeric_limits<double>::infinity(), 3}, {std::numeric_limits<double>::quiet_NaN(), 3},
    };
    for (const auto& [value, code] : doubles)
        EXPECT_EQ(xq::type_of_double(value), code) << value;

    // Near 1 the tolerance lies between 1e-6 and 1.1e-6.
    EXPECT_TRUE(xq::DoubleIsEqual(1.0, 1.000001));
    EXPECT_FALSE(xq::DoubleIsEqual(1.0, 1.0000011));
}

TEST(TextHelpers, TrimDoubleString)
{
    // The text has no exponent and no trailing zeros, and 0.0000001 comes out as "0", so only a
    // limited number of decimals is kept.
    const std::pair<double, const char*> cases[] = {
        {1.5, "1.5"}, {100, "100"}, {0, "0"}, {0.0000001, "0"}, {-2.25, "-2.25"}, {1e20, "100000000000000000000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(xq::trim_double_string(value), text);
    // The most negative double spells out as 310 characters: a minus sign and 309 digits.
    EXPECT_EQ(xq::trim_double_string(-1.7976931348623157e308).size(), 310u);
}

TEST(TextHelpers, TrimBlanks)
{
    // Only the six C blank characters are trimmed, from both ends; inner blanks and control
    // characters such as \x01 stay.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},        {" \t\n\v\f\r", ""}, {"7", "7"},          {" 7", "7"},
        {"7\r\n", "7"}, {"\t a b \f", "a b"}, {"\x01a\x0e", "\x01a\x0e"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(xq::trim_blanks(text), trimmed) << text;
}

TEST(TextHelpers, Characters)
{
    // Characters are counted by lead byte: a 2-byte sequence plus 'a' is 2, a 4-byte and a 3-byte
    // sequence are 2, and stray bytes count one each.
    EXPECT_EQ(xq::utf8_strlen("\xC3\xA9" "a"), 2u);
    EXPECT_EQ(xq::utf8_strlen("\xF0\x9F\x98\x80\xE2\x82\xAC"), 2u);
    EXPECT_EQ(xq::utf8_strlen("\x80\xF8"), 2u);
    // A last character cut short still counts, and nothing past the view is read.
    EXPECT_EQ(xq::utf8_strlen(std::string_view("a\xE2\x82", 3)), 2u);
    char text[] = "MiXeD 1";
    // strupr and strlwr change the buffer in place and return it; null gives null.
    EXPECT_STREQ(xq::strupr(text), "MIXED 1");
    EXPECT_STREQ(xq::strlwr(text), "mixed 1");
    EXPECT_EQ(xq::strupr(nullptr), nullptr);
}

TEST(TextHelpers, PasswordHash)
{
    // A length of 0 gives 0, and a byte above 0x7F must hash differently from the same byte with
    // its top bit cleared.
    EXPECT_EQ(xq::GetPasswordHash("password", 8), 0x83AF);
    EXPECT_EQ(xq::GetPasswordHash("password", 0), 0);
    EXPECT_EQ(xq::GetPasswordHash("\xFF", 1) != xq::GetPasswordHash("\x7F", 1), true);
}

} // namespace
