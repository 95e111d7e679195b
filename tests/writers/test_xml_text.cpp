/*
 * Exercises the text helpers the XML writers use: escaping of element text, shared-string text and
 * attribute values, the xml:space rule, enum name lookup, number and A1 formatting, and
 * percent-encoding of link targets. written_by runs a callback against an xml_writer whose sink
 * appends to a string, and returns that string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mta/table/style/style_enums.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace {

template <class Write>
std::string written_by(Write write)
{
    std::string out;
    {
        // The writer lives in its own block, so it is destroyed before out is returned and
        // anything it emits on destruction is included.
        xq::xml::xml_writer writer([&](const char* p, std::uint32_t n) { out.append(p, n); });
        write(writer);
    }
    return out;
}

std::string written(std::string_view text)
{
    return written_by([&](xq::xml::xml_writer& writer) { xq::write_text(writer, text); });
}

} // namespace

TEST(XmlText, ControlCharactersEscapesAndInvalidUtf8)
{
    using namespace std::string_literals;
    // Control characters XML cannot hold become _xHHHH_ with upper-case hex, tab and LF pass
    // through, and CR becomes a reference. Text shaped like an escape, with four hex digits of
    // either case and a closing underscore, gets its underscore written as _x005F_ so it reads
    // back unchanged. Malformed UTF-8 becomes replacement bytes. The s suffix keeps one input's
    // leading NUL byte.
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
        // A truncated sequence is one replacement, whatever follows.
        {"\xE2\x82" "x\xF0\x9F\x98", "\xEF\xBF\xBD" "x\xEF\xBF\xBD"},
        // The two non-characters that XML cannot hold travel as escapes.
        {"\xEF\xBF\xBE|\xEF\xBF\xBF|\xEF\xBF\xBD", "_xFFFE_|_xFFFF_|\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.in), c.out) << c.in;
}

// A shared string spells a CR as an escape, other element text as a reference; either reads back
// as a CR, where a raw one would read back as a line feed.
TEST(XmlText, CarriageReturnsInStringItemsAndElements)
{
    // Inside a string item the CR becomes _x000D_, while < still takes an entity and the
    // escape-shaped text still has its underscore escaped.
    EXPECT_EQ(written_by([](auto& w) { xq::write_string_item_text(w, "a\rb_x0041_<"); }), "a_x000D_b_x005F_x0041_&lt;");
    EXPECT_EQ(written("a\rb"), "a&#13;b");
}

// Readers trim blanks at a text's ends unless xml:space keeps them.
TEST(XmlText, TextElementsKeepTheirEdgeBlanks)
{
    // Only a blank at either end adds xml:space="preserve"; a blank inside the text, or an empty
    // text, leaves the element bare.
    const struct {
        const char* text;
        const char* out;
    } cases[] = {
        {"plain", "<v>plain</v>"},
        {" lead", "<v xml:space=\"preserve\"> lead</v>"},
        {"trail\t", "<v xml:space=\"preserve\">trail\t</v>"},
        {"in side", "<v>in side</v>"},
        {"", "<v></v>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written_by([&](auto& w) { xq::write_text_element(w, "v", c.text); }), c.out) << c.text;
}

TEST(XmlText, EnumerationNamesByValue)
{
    using xq::mta::enum_name;
    // enum_name indexes the table by value and answers an empty string past the end or below zero,
    // as 5 and -1 show.
    EXPECT_EQ(enum_name(xq::mta::underline_names, 0), "none");
    EXPECT_EQ(enum_name(xq::mta::underline_names, 3), "double");
    EXPECT_EQ(enum_name(xq::mta::underline_names, 4), "doubleAccounting");
    EXPECT_EQ(enum_name(xq::mta::underline_names, 5), "");
    EXPECT_EQ(enum_name(xq::mta::underline_names, -1), "");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_border_style_enum, 12), "double");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_pattern_type_enum, 18), "lightGrid");
    EXPECT_EQ(enum_name(xq::mta::ENUM_NAMES_OF_pane_enum, 3), "bottomRight");
}

TEST(XmlText, NumbersAndReferencesOnTheStack)
{
    xq::number_buffer buffer;
    // Numbers switch to exponent form from 1e15 up and below 0.0001, as the neighbouring doubles
    // on either side of both bounds show. Negative zero keeps its sign.
    EXPECT_EQ(xq::shortest_number(buffer, 1e15), "1e+15");
    EXPECT_EQ(xq::shortest_number(buffer, 123456789012345.67), "123456789012345.67");
    EXPECT_EQ(xq::shortest_number(buffer, 0.0001), "0.0001");
    EXPECT_EQ(xq::shortest_number(buffer, 0.00001), "1e-05");
    EXPECT_EQ(xq::shortest_number(buffer, -1.2345678901234567e-308), "-1.2345678901234567e-308");
    EXPECT_EQ(xq::shortest_number(buffer, 0.0), "0");
    EXPECT_EQ(xq::shortest_number(buffer, -0.0), "-0");
    EXPECT_EQ(xq::shortest_number(buffer, std::nextafter(0.0001, 0.0)), "9.999999999999999e-05");
    EXPECT_EQ(xq::shortest_number(buffer, std::nextafter(1e15, 0.0)), "999999999999999.9");
    EXPECT_EQ(xq::shortest_number(buffer, -999999999999999.9), "-999999999999999.9");
    EXPECT_EQ(xq::shortest_number(buffer, 3e9), "3000000000");
    EXPECT_EQ(xq::shortest_number(buffer, 12.5), "12.5");
    // a1_text answers an empty string for row or column 0 and for column 16385, one past XFD;
    // column 27 is AA.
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
        // The helper writes the leading space, the name and the quoted value: tab, LF and CR
        // become numeric references, < becomes an entity, and the control character takes the
        // _xHHHH_ form.
        xq::write_text_attr(writer, "name", "a\tb\nc\rd<\x01");
    }
    EXPECT_EQ(out, " name=\"a&#9;b&#10;c&#13;d&lt;_x0001_\"");
}

TEST(XmlText, LinkTargetsPercentEncodedWhereAUriNeedsIt)
{
    // URI delimiters, backslashes and valid %HH escapes pass through unchanged. Spaces, control
    // characters, non-ASCII bytes and characters a URI may not hold are percent-encoded, as is a %
    // not followed by two hex digits, which becomes %25.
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
