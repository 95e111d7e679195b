#include <gtest/gtest.h>

#include <string>

#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"
#include "xqsheet/vocabulary/text_codec.h"

namespace {

std::string written(std::string_view text)
{
    std::string out;
    {
        xq::xml::xml_writer writer([&](const char* p, std::uint32_t n) { out.append(p, n); });
        xq::write_text(writer, text);
    }
    return out;
}

} // namespace

TEST(XmlText, ControlCharactersEscapesAndInvalidUtf8)
{
    using namespace std::string_literals;
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"a\x01" "b", "a_x0001_b"},
        {"\0z"s, "_x0000_z"},
        {"\x1F\x0B\x0C", "_x001F__x000B__x000C_"},
        {"tab\tline\ncr\r", "tab\tline\ncr&#13;"},
        {"_x0041_", "_x005F_x0041_"},
        {"_x00e9_ and _x12G4_ and _x1234", "_x005F_x00e9_ and _x12G4_ and _x1234"},
        {"<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xEF\xBF\xBE", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.in), c.out) << c.in;
}

TEST(XmlText, EnumerationNamesByValue)
{
    using xq::mta::enum_name;
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_underline_enum, 0), "none");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_underline_enum, 3), "double");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_underline_enum, 4), "doubleAccounting");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_underline_enum, 5), "");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_underline_enum, -1), "");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_border_style_enum, 12), "double");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_pattern_type_enum, 18), "lightGrid");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_pane_enum, 3), "bottomRight");
}

TEST(XmlText, NumbersAndReferencesOnTheStack)
{
    xq::number_buffer buffer;
    EXPECT_EQ(xq::shortest_number(buffer, 1e15), "1e+15");
    EXPECT_EQ(xq::shortest_number(buffer, 123456789012345.67), "123456789012345.67");
    EXPECT_EQ(xq::shortest_number(buffer, 0.0001), "0.0001");
    EXPECT_EQ(xq::shortest_number(buffer, 0.00001), "1e-05");
    EXPECT_EQ(xq::shortest_number(buffer, -1.2345678901234567e-308), "-1.2345678901234567e-308");
    EXPECT_EQ(xq::shortest_number(buffer, 0.0), "0");
    EXPECT_EQ(xq::a1_text(buffer, 1048576, 16384), "XFD1048576");
    EXPECT_EQ(xq::a1_text(buffer, 3, 27), "AA3");
    EXPECT_EQ(xq::a1_text(buffer, 0, 0), "");
    EXPECT_EQ(xq::a1_text(buffer, 1, 16385), "");
}

// A reader blanks a raw tab, line feed or carriage return in an attribute value; character
// references survive, while text content keeps the bytes.
TEST(XmlText, AttributeLineBreaksAsCharacterReferences)
{
    std::string out;
    {
        xq::xml::xml_writer writer([&](const char* p, std::uint32_t n) { out.append(p, n); });
        xq::write_text_attr(writer, "name", "a\tb\nc\rd<\x01");
    }
    EXPECT_EQ(out, " name=\"a&#9;b&#10;c&#13;d&lt;_x0001_\"");
}

TEST(XmlText, LinkTargetsPercentEncodedWhereAUriNeedsIt)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"https://example.com/a?b=1&c=2#top", "https://example.com/a?b=1&c=2#top"},
        {"https://example.com/a b", "https://example.com/a%20b"},
        {"https://example.com/caf\xC3\xA9", "https://example.com/caf%C3%A9"},
        {"https://example.com/a%20b", "https://example.com/a%20b"},
        {"50% off", "50%25%20off"},
        {"x\"<>^`{|}\x7F\t", "x%22%3C%3E%5E%60%7B%7C%7D%7F%09"},
        {"file:///C:\\docs\\a.xlsx", "file:///C:\\docs\\a.xlsx"},
        {"%4", "%254"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xq::percent_encoded(c.in), c.out) << c.in;
}
