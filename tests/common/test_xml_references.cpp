/*
 * Checks how the XML parser expands character and entity references in element text and attribute
 * values, how it reports malformed numeric references, and the values in its byte-class lookup
 * tables. text_value wraps a fragment in a t element, parses it with parse_all and drops the first
 * three characters of the single recorded line, so each case compares only the resulting value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/include/xml/xml_byte_classes.h"
#include "xml_test_support.h"

namespace {

using namespace xml_test;

// The value the element text or attribute takes after the parse.
std::string text_value(const std::string& text, std::int32_t flags = 0x301)
{
    auto seen = parse_all("<t>" + text + "</t>", flags);
    // Any other shape of result becomes a marker string, so a mismatch shows as a failed
    // comparison rather than as an out_of_range thrown by substr.
    if (seen.size() != 1 || seen[0].size() < 3)
        return "<no value>";
    return seen[0].substr(3);
}

TEST(XmlReferences, Expansion)
{
    struct ref_case {
        std::string text;
        std::int32_t flags;
        std::string value;
    };
    // Decimal digits are read through lookup_digits, so in &#1a; the letter counts as 10 and the
    // value is 1*10 + 10 = 20, the 0x14 expected; unknown names and a named reference without its
    // semicolon stay as written.
    const std::vector<ref_case> cases = {
        {"a &amp; b", 0x301, "a & b"},
        {"&lt;&gt;&quot;&apos;&amp;", 0x301, "<>\"'&"},
        {"&#65;&#x41;", 0x301, "AA"},
        {"&#xE9;", 0x301, "\xC3\xA9"},
        {"&#x20AC;", 0x301, "\xE2\x82\xAC"},
        {"&#x1F600;", 0x301, "\xF0\x9F\x98\x80"},
        {"&#x10FFFF;", 0x301, "\xF4\x8F\xBF\xBF"},
        {"&#1a;", 0x301, "\x14"},
        {"&nbsp; & &amp", 0x301, "&nbsp; & &amp"},
        {"&#x20AC;", 0x309, "\xAC"},
        {"x &amp; y", 0x305, "x &amp; y"},
        {"a \n  b\tc", 0xB01, "a b c"},
        {"  a b  ", 0x701, "a b"},
        {"  a b\n", 0x701, "a b\n"},
        {"  a", 0x301, "  a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_value(c.text, c.flags), c.value) << c.text;

    // A numeric reference without digits inserts a zero byte, which ends the C string.
    EXPECT_EQ(text_value("a&#;b"), "a");
    EXPECT_EQ(parse_all("<a v='say \"hi\"' w=\"it's\"/>"), std::vector<std::string>({"a/ w=it's v=say \"hi\""}));
    EXPECT_EQ(parse_all("<a v=\"&lt;&#x41;\"/>"), std::vector<std::string>({"a/ v=<A"}));
}

TEST(XmlReferences, BadNumericReferences)
{
    // Column 6 is the ampersand that starts the reference, and the quoted rest of the input begins
    // there.
    EXPECT_EQ(parse_error("<t>ab&#x110000;</t>"),
              "XML parsing error(line:1 column:6): invalid numeric character entity: {}&#x110000;</t>");
    // Here the column is 8, the space after &#65, where the semicolon was expected.
    EXPECT_EQ(parse_error("<t>&#65 x</t>"), "XML parsing error(line:1 column:8): expected ';': {} x</t>");
    // An endless digit run stops as soon as it passes the largest code point.
    std::string digits(100000, '9');
    EXPECT_NE(parse_error("<t>&#" + digits + ";</t>").find("invalid numeric character entity: {}&#999"),
              std::string::npos);
    EXPECT_NE(parse_error("<t a=\"&#xFFFFFFFFFFFFFFFF1;\"/>").find("invalid numeric character entity"),
              std::string::npos);
}

TEST(XmlReferences, ByteClasses)
{
    EXPECT_TRUE(in_class(lookup_whitespace, '\r'));
    EXPECT_FALSE(in_class(lookup_whitespace, '\v'));
    EXPECT_TRUE(in_class(lookup_node_name, ':'));
    EXPECT_TRUE(in_class(lookup_node_name, '\x80'));
    EXPECT_FALSE(in_class(lookup_node_name, '?'));
    EXPECT_FALSE(in_class(lookup_attribute_name, '!'));
    EXPECT_FALSE(in_class(lookup_text, '\0'));
    EXPECT_FALSE(in_class(lookup_attribute_data_2_pure, '&'));
    EXPECT_TRUE(in_class(lookup_attribute_data_2, '\''));
    EXPECT_EQ(lookup_digits['f'], 15);
    EXPECT_EQ(lookup_digits['g'], 255);
}

} // namespace
