#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/include/utf8_steps.h"

namespace {

// "#" stands for one U+FFFD in the expected texts.
std::string with_replacements(std::string text)
{
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at))
        text.replace(at, 1, "\xEF\xBF\xBD");
    return text;
}

} // namespace

TEST(Utf8Steps, OneReplacementPerMaximalIllFormedSubsequence)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        // The Unicode standard's own example: a truncated four-byte start, a truncated three-byte
        // start, a truncated two-byte start, lone and doubled continuation bytes.
        {"a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d", "a###b#c##d"},
        {"\xC0\xAF", "##"},                 // overlong: C0 starts nothing
        {"\xE0\x80\xAF", "###"},            // overlong three-byte form
        {"\xED\xA0\x80", "###"},            // a surrogate
        {"\xF4\x90\x80\x80", "####"},       // past U+10FFFF
        {"\xF5\xFF\xFE", "###"},
        {"\xE2\x82" "x", "#x"},
        {"\xF0\x9F\x98", "#"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBE\xEF\xBF\xBF"}, // non-characters are characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(xq::utf8_repaired(c.in), with_replacements(c.out)) << c.in;
}

TEST(Utf8Steps, StepsGiveTheCharacter)
{
    const xq::utf8_step_t euro = xq::utf8_step_at("x\xE2\x82\xAC", 1);
    EXPECT_TRUE(euro.valid);
    EXPECT_EQ(euro.length, 3u);
    EXPECT_EQ(euro.code, U'\u20AC');
    const xq::utf8_step_t cut = xq::utf8_step_at("\xF0\x9F", 0);
    EXPECT_FALSE(cut.valid);
    EXPECT_EQ(cut.length, 2u);
}

// UTF-16 as XML tells it: by its byte-order mark, or by a first "<" beside a zero byte. A
// surrogate pair gives its one character; a lone surrogate and an odd last byte give U+FFFD.
TEST(Utf8Steps, Utf16BytesAsUtf8)
{
    using namespace std::string_literals;
    struct utf16_case {
        std::string in;
        std::optional<std::string> out;
    };
    const utf16_case cases[] = {
        {"\xFF\xFE<\0\xE9\0\xAC\x20=\xD8\0\xDE"s, "<\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"s},
        {"\xFE\xFF\0<\0\xE9\x20\xAC\xD8=\xDE\0"s, "<\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"s},
        {"<\0a\0"s, "<a"s},
        {"\0<\0a"s, "<a"s},
        {"\xFF\xFE"s, ""s},
        {"\xFF\xFE\0\xD8<\0"s, with_replacements("#<")},
        {"\xFF\xFE\0\xDC\0\xD8"s, with_replacements("##")},
        {"\xFE\xFF\0<\0"s, with_replacements("<#")},
        {"<a/>"s, std::nullopt},
        {"\xEF\xBB\xBF<a/>"s, std::nullopt},
        {"<"s, std::nullopt},
        {""s, std::nullopt},
    };
    for (const utf16_case& c : cases)
        EXPECT_EQ(xq::utf8_of_utf16(c.in), c.out) << testing::PrintToString(c.in);
}
