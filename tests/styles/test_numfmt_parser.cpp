/*
 * Tests the number-format code parser and the bracket attribute parsers by building
 * number_format_t from code strings and inspecting the sections it yields. Each section holds a
 * rule whose type, tokens and rule-specific fields are reached through dynamic_cast to
 * number_rule_t, exponential_rule_t, fraction_rule_t or datetime_rule_t; colour, condition, switch
 * and international attributes sit on the section itself. A bad code shows up in one of two ways:
 * it parses to no sections, or the constructor raises numfmt_error, whose message is compared.
 * Taking the sections out leaves the format invalid, so each format is read once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/include/general_error.h"
#include "mta/table/style/num_fmt.h"
#include "number_format/datetime_rule.h"
#include "number_format/fraction_rule.h"
#include "number_format/number_format.h"
#include "number_format/number_rule.h"

namespace {

using namespace xq::numfmt;

// An invalid code gives an empty list, so callers check the size before indexing; a code that
// raises numfmt_error propagates out of here, so only codes that construct go through it.
section_list parse(const std::string& code)
{
    number_format_t f(code);
    return f.take_sections();
}

// The (part, token kind) pairs of a date-time section's rule.
std::vector<std::pair<dt_part, token_kind>> parts_of(const section_t& s)
{
    // Only date and time parts are kept, and the kind stays with each one: "h:mm" gives a
    // time_part minute while "mm:ss" gives a date_part minute, and the tests tell these apart.
    std::vector<std::pair<dt_part, token_kind>> parts;
    for (const token_t& t : s.rule->tokens)
        if (t.kind == token_kind::date_part || t.kind == token_kind::time_part)
            parts.emplace_back(t.get_part(), t.kind);
    return parts;
}

// An empty result only means the constructor did not throw; the code may still be invalid, as
// "0;0;0;0" is.
std::string raised_by(const std::string& code)
{
    try {
        number_format_t f(code);
    } catch (const numfmt_error& e) {
        return e.what();
    }
    return "";
}

TEST(NumfmtParser, SectionCounts)
{
    struct case_t {
        std::string code;
        size_t sections;  // 0: invalid
    };
    // Rules shown by these rows: at most four sections, the fourth only as text or General; a
    // trailing ";" adds an empty section, so "0;" has two; General, "@" and date parts do not mix
    // with other placeholders; three conditional sections fail; an attribute bracket alone is no
    // format.
    const case_t cases[] = {
        {"General", 1},
        {"0.00", 1},
        {"#,##0;[Red]-#,##0", 2},
        {"m/d/yyyy h:mm", 1},
        {"[h]:mm:ss", 1},
        {"@", 1},
        {"0.00E+00", 1},
        {"0;0;0;@", 4},
        {"0;0;0;General", 4},
        {"[>=100]0;[<0]0;0", 3},
        {"[Red]\"x\"", 1},
        {"0.00e+00", 1},
        {"0;;0", 3},
        {"0;", 2},
        {"0;0;", 3},
        {";;;", 4},
        {"0;0;0;", 4},
        {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", 4},
        {"0;0;0;0", 0},
        {"0;0;0;0;0", 0},
        {"General yyyy", 0},
        {"General @", 0},
        {"@ yyyy", 0},
        {"@@", 0},
        {"General 0", 0},
        {"[>=100]0;[<0]0;[=0]0", 0},
        {"[Red]", 0},
        {"[$EUR]", 0},
        {"[$A][$B]0", 0},
        {"%", 0},
        {"", 0},
        {"0E+", 0},
        {"E+0", 0},
        {"#.0 ?/?", 0},
        {"[h]:[m]", 0},
    };
    for (const auto& c : cases) {
        number_format_t f(c.code);
        EXPECT_EQ(f.is_valid(), c.sections != 0) << c.code;
        // take_sections moves the sections out, so the check below holds for valid codes too.
        EXPECT_EQ(f.take_sections().size(), c.sections) << c.code;
        EXPECT_FALSE(f.is_valid()) << c.code;
    }
}

TEST(NumfmtParser, CharacterAndConditionErrors)
{
    // A backslash, "_" or "*" with nothing after it, and bytes that are not well-formed UTF-8,
    // whether plain, quoted or escaped, all raise this message.
    const std::string invalid = "Invalid character in format code.";
    EXPECT_EQ(raised_by("\\"), invalid);
    EXPECT_EQ(raised_by("0\\"), invalid);
    EXPECT_EQ(raised_by("0_"), invalid);
    EXPECT_EQ(raised_by("*"), invalid);
    EXPECT_EQ(raised_by("0 \xFF"), invalid);
    EXPECT_EQ(raised_by("\"\xFF\"0"), invalid);
    EXPECT_EQ(raised_by("\\\xC3"), invalid);
    EXPECT_EQ(raised_by("0\xED\xA0\x80"), invalid);  // a UTF-16 surrogate
    // A condition bracket with junk after its number raises instead of being dropped, unlike the
    // out-of-range number in Conditions, which only loses the condition.
    EXPECT_EQ(raised_by("[<1x]0"), "parsing error.");
    EXPECT_EQ(raised_by("[<>2x]0"), "parsing error.");
    EXPECT_EQ(raised_by("[=abc]0"), "parsing error.");

    // Well-formed multi-byte text passes, escaped or plain.
    EXPECT_TRUE(number_format_t("0 \xE2\x82\xAC").is_valid());
    // A backslash takes the whole multi-byte character, whereas a lone lead byte after a
    // backslash, as above, is refused.
    EXPECT_TRUE(number_format_t("\\\xE2\x82\xAC 0").is_valid());
    EXPECT_TRUE(number_format_t("h:mm \xE4\xB8\x8A\xE5\x8D\x88/\xE4\xB8\x8B\xE5\x8D\x88").is_valid());
}

TEST(NumfmtParser, MalformedUtf8IsRefusedAnywhere)
{
    const std::string invalid = "Invalid character in format code.";
    const struct {
        const char* name;
        std::string code;
    } cases[] = {
        {"two-byte overlong", "0 \xC0\xAF"},
        {"two-byte overlong of a letter", "0\"\xC1\xBF\""},
        {"three-byte overlong", "0 \xE0\x80\xAF"},
        {"four-byte overlong", "0 \xF0\x80\x80\xAF"},
        {"above U+10FFFF", "0 \xF4\x90\x80\x80"},
        {"lead byte F5", "0 \xF5\x80\x80\x80"},
        {"lead byte F8", "0 \xF8\x88\x80\x80\x80"},
        {"escaped overlong", "\\\xC0\x80 0"},
        {"raw byte inside brackets", "[\xFF]0"},
        {"overlong inside a currency bracket", "[$\xC0\xA4-409]0"},
        {"cut off inside a condition", "[<1\xE2\x82]0"},
    };
    // The table's add must raise the same error and store nothing, so its size stays 0 after every
    // refusal.
    xq::mta::num_fmt_t table;
    for (const auto& c : cases) {
        EXPECT_EQ(raised_by(c.code), invalid) << c.name;
        EXPECT_THROW(table.add(c.code), numfmt_error) << c.name;
    }
    EXPECT_EQ(table.size(), 0u);
    // Well-formed multi-byte text in a currency bracket and a four-byte character in range are
    // accepted, so the refusals above come from the encoding, not from bytes above 0x7F.
    EXPECT_TRUE(number_format_t("[$\xE2\x82\xAC-409]0 \xF4\x8F\xBF\xBF").is_valid());
}

TEST(NumfmtParser, MonthOrMinute)
{
    using P = std::vector<std::pair<dt_part, token_kind>>;
    const auto D = token_kind::date_part;
    const auto T = token_kind::time_part;
    // A seconds run turns the earlier month run into a minute; in the yyyy-mm-dd row the month
    // survives, with dd lying between.
    EXPECT_EQ(parts_of(parse("mm:ss")[0]), (P{{dt_part::minute, D}, {dt_part::second, T}}));
    EXPECT_EQ(parts_of(parse("yyyy-mm-dd ss")[0]),
              (P{{dt_part::year, D}, {dt_part::month, D}, {dt_part::day, D}, {dt_part::second, T}}));
    EXPECT_EQ(parts_of(parse("h:mm")[0]), (P{{dt_part::hour, T}, {dt_part::minute, T}}));
    EXPECT_EQ(parts_of(parse("[h]:mm:ss")[0]),
              (P{{dt_part::elapsed_hours, T}, {dt_part::minute, D}, {dt_part::second, T}}));
    // Even a three-letter run becomes a minute here.
    EXPECT_EQ(parts_of(parse("mmm ss")[0]), (P{{dt_part::minute, D}, {dt_part::second, T}}));
    // A minute already taken stops the search: the earlier month stays.
    EXPECT_EQ(parts_of(parse("m mm ss ss")[0]),
              (P{{dt_part::month, D}, {dt_part::minute, D}, {dt_part::second, T}, {dt_part::second, T}}));

    // Both the seconds search and an elapsed bracket reach across sections.
    auto across = parse("mm;ss");
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(parts_of(across[0]), (P{{dt_part::minute, D}}));
    // An elapsed-seconds bracket in the first section makes the next section's "m" a minute.
    auto elapsed = parse("[s];m");
    ASSERT_EQ(elapsed.size(), 2u);
    EXPECT_EQ(parts_of(elapsed[1]), (P{{dt_part::minute, D}}));
}

TEST(NumfmtParser, SectionKindsAndFormatTypes)
{
    struct case_t {
        std::string code;
        std::vector<format_type> types;
    };
    const case_t cases[] = {
        {"General", {format_type::general}},
        {"0;;@", {format_type::number, format_type::empty, format_type::text}},
        {"\"abc\"", {format_type::literal}},
        {"m/d/yyyy", {format_type::date}},
        {"h:mm:ss", {format_type::time}},
        {"m/d/yyyy h:mm", {format_type::datetime}},
        {"# ?/?", {format_type::fraction}},
        {"0.00E+00", {format_type::exponential}},
        {"0.00e+00", {format_type::error}},
        {"yyyy 0", {format_type::error}},
    };
    for (const auto& c : cases) {
        auto sections = parse(c.code);
        ASSERT_EQ(sections.size(), c.types.size()) << c.code;
        for (size_t i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].rule->type, c.types[i]) << c.code << " section " << i;
            // The section kind follows from the rule's type alone, through section_kind_of.
            EXPECT_EQ(sections[i].kind, section_kind_of(c.types[i])) << c.code;
        }
    }
    // A lowercase exponent still counts as one valid section (see SectionCounts), but its rule is
    // a single error_marker token.
    auto error = parse("0.00e+00");
    ASSERT_EQ(error[0].rule->tokens.size(), 1u);
    EXPECT_EQ(error[0].rule->tokens[0].kind, token_kind::error_marker);
    EXPECT_EQ(error[0].kind, section_kind::error);

    // In the text section the characters that are number symbols elsewhere stay literal text, and
    // the space is kept.
    auto text = parse("0;@ %,.");
    EXPECT_FALSE(text[1].is_number_section());
    std::string shown;
    for (const token_t& t : text[1].rule->tokens) {
        ASSERT_NE(t.kind, token_kind::symbol);
        shown += t.text;
    }
    EXPECT_EQ(shown, " %,.");
}

TEST(NumfmtParser, GetFormatType)
{
    // An empty or invalid code gives none for any value.
    EXPECT_EQ(number_format_t("").get_format_type(1), format_type::none);
    EXPECT_EQ(number_format_t("0;0;0;0").get_format_type(1), format_type::none);
    EXPECT_EQ(number_format_t("@").get_format_type(-5), format_type::text);

    // Zero goes to the first section here, not the third: with a condition in play, values it
    // rejects fall to the first section.
    number_format_t conditional("0;[<0]yyyy;h:mm");
    EXPECT_EQ(conditional.get_format_type(-1), format_type::date);
    EXPECT_EQ(conditional.get_format_type(1), format_type::number);
    EXPECT_EQ(conditional.get_format_type(0), format_type::number);

    // 11 satisfies both conditions and the first wins; 1 satisfies neither and falls back to the
    // first section.
    number_format_t first_wins("[>10]h;[>5]yyyy");
    EXPECT_EQ(first_wins.get_format_type(11), format_type::time);
    EXPECT_EQ(first_wins.get_format_type(6), format_type::date);
    EXPECT_EQ(first_wins.get_format_type(1), format_type::time);
}

TEST(NumfmtRules, NumberRule)
{
    struct case_t {
        std::string code;
        int32_t points, integer, total;
        bool grouping;
        double percent, divisor;
    };
    // Worked rows: "#,##0.00" has one decimal point and four integer places, and its two decimals
    // make six in all; each "%" multiplies by 100, giving 10000; each trailing comma divides by
    // 1000, giving 1e6 for two; a comma with no placeholder before it scales rather than groups.
    // With grouping on, "0,0" counts four integer digits, not two.
    const case_t cases[] = {
        {"#,##0.00", 1, 4, 6, true, 1, 1},
        {"0.0%%", 1, 1, 2, false, 10000, 1},
        {"#,##0,,", 0, 4, 4, true, 1, 1e6},
        {",0", 0, 1, 1, false, 1, 1000},
        {"0,", 0, 1, 1, false, 1, 1000},
        {"0,0", 0, 4, 4, true, 1, 1},
        {"#,#0", 0, 4, 4, true, 1, 1},
        {"###,###", 0, 6, 6, true, 1, 1},
        {"0.00", 1, 1, 3, false, 1, 1},
        {"[Red]0", 0, 1, 1, false, 1, 1},
    };
    for (const auto& c : cases) {
        auto sections = parse(c.code);
        ASSERT_EQ(sections.size(), 1u) << c.code;
        auto* rule = dynamic_cast<const number_rule_t*>(sections[0].rule.get());
        ASSERT_NE(rule, nullptr) << c.code;
        EXPECT_EQ(rule->decimal_points, c.points) << c.code;
        EXPECT_EQ(rule->integer_digits, c.integer) << c.code;
        EXPECT_EQ(rule->total_digits, c.total) << c.code;
        EXPECT_EQ(rule->grouping, c.grouping) << c.code;
        EXPECT_DOUBLE_EQ(rule->percent_factor, c.percent) << c.code;
        EXPECT_DOUBLE_EQ(rule->scaling_divisor, c.divisor) << c.code;
        // Every generic symbol token has been replaced by a specific kind.
        for (const token_t& t : rule->tokens)
            EXPECT_NE(t.kind, token_kind::symbol) << c.code;
    }

    // The extra scaling marker goes before a decimal point that ends the tokens.
    auto scaled = parse("0,.");
    const auto& tokens = scaled[0].rule->tokens;
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[2].kind, token_kind::scaling_marker);
    EXPECT_EQ(tokens[3].kind, token_kind::decimal_point_marker);
}

TEST(NumfmtRules, ExponentialRule)
{
    auto sections = parse("0.00E+00");
    auto* rule = dynamic_cast<const exponential_rule_t*>(sections[0].rule.get());
    ASSERT_NE(rule, nullptr);
    // The outer rule keeps no tokens; mantissa and exponent are separate number rules, "0.00"
    // giving one point, one integer place and three digits, "00" two exponent digits.
    EXPECT_TRUE(rule->tokens.empty());
    EXPECT_EQ(rule->mantissa->decimal_points, 1);
    EXPECT_EQ(rule->mantissa->integer_digits, 1);
    EXPECT_EQ(rule->mantissa->total_digits, 3);
    EXPECT_EQ(rule->exponent->integer_digits, 2);
}

TEST(NumfmtRules, FractionRule)
{
    struct case_t {
        std::string code;
        bool valid;
        bool integer_part;
        int32_t numerator_digits;
        int32_t fixed_denominator;
    };
    const case_t cases[] = {
        {"# ?/?", true, true, 1, 0},
        {"# ?\?/??", true, true, 2, 0},
        {"?/16", true, false, 1, 16},
        {"?/1000", true, false, 1, 1000},
        {"?/0016", true, false, 1, 16},
        {"?/\"1\"\"2\"", true, false, 1, 12},
        {"?/99999999999", true, false, 1, 0},
        {"?/\"16\"\" 99999999999\"", true, false, 1, 16},
        {"#.0 ?/?", false, false, 0, 0},
        {"#,##0 ?/?", false, false, 0, 0},
        {"?/? ?", false, false, 0, 0},
        {"?/1#", false, false, 0, 0},
        {"?/#16", false, false, 0, 0},
        {"?/?%", false, false, 0, 0},
        {"/?", false, false, 0, 0},
        {"\"a\"/?", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto sections = parse(c.code);
        ASSERT_EQ(sections.size(), c.valid ? 1u : 0u) << c.code;
        if (!c.valid)
            continue;
        auto* rule = dynamic_cast<const fraction_rule_t*>(sections[0].rule.get());
        ASSERT_NE(rule, nullptr) << c.code;
        EXPECT_EQ(rule->integer_part != nullptr, c.integer_part) << c.code;
        EXPECT_EQ(rule->numerator->total_digits, c.numerator_digits) << c.code;
        EXPECT_EQ(rule->fixed_denominator, c.fixed_denominator) << c.code;
    }

    // The integer part takes the space after "#"; the numerator is the last run of placeholders.
    auto sections = parse("# ?/?");
    auto* rule = dynamic_cast<const fraction_rule_t*>(sections[0].rule.get());
    // The integer part holds "#" and the space after it, two tokens.
    ASSERT_EQ(rule->integer_part->tokens.size(), 2u);
    EXPECT_EQ(rule->integer_part->tokens[1].text, " ");
    EXPECT_EQ(rule->denominator->total_digits, 1);
}

TEST(NumfmtRules, DateTimeRule)
{
    auto fractional = parse("hh:mm:ss.000");
    auto* rule = dynamic_cast<const datetime_rule_t*>(fractional[0].rule.get());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->type, format_type::time);
    // Three "0"s after the seconds' point give a fraction-of-second part of width 3; four, in the
    // next check, make the section an error.
    EXPECT_EQ(rule->tokens.back().get_part(), dt_part::fraction_of_second);
    EXPECT_EQ(rule->tokens.back().width, 3);
    EXPECT_FALSE(rule->twelve_hour);

    EXPECT_EQ(parse("ss.0000")[0].rule->type, format_type::error);
    // A digit placeholder in a date section also gives the error type.
    EXPECT_EQ(parse("yyyy 0")[0].rule->type, format_type::error);

    auto ampm = parse("h AM/PM");
    EXPECT_TRUE(dynamic_cast<const datetime_rule_t&>(*ampm[0].rule).twelve_hour);

    // A point not followed by "0" stays a literal point.
    auto point = parse("ss.");
    EXPECT_EQ(point[0].rule->tokens.back().text, ".");
}

TEST(NumfmtAttributes, Colours)
{
    struct case_t {
        std::string text;
        bool accepted;
        int32_t index, number;
    };
    // Numbered colours take index 0 and a number from 1 to 56, digits after "color" with text
    // after them ignored and leading zeros of any length allowed; named colours take an index and
    // number 0, and the name must match whole, so "Reds" fails.
    const case_t cases[] = {
        {"color3", true, 0, 3}, {"COLOR56", true, 0, 56}, {"Color07", true, 0, 7},
        {"color5x", true, 0, 5}, {"red", true, 6, 0}, {"Yellow", true, 8, 0},
        {"color0", false, 0, 0}, {"color57", false, 0, 0}, {"color", false, 0, 0},
        {"colorx", false, 0, 0}, {"Reds", false, 0, 0},
        {"color00000000000000000000009", true, 0, 9}, {"color99999999999999999999", false, 0, 0},
    };
    for (const auto& c : cases) {
        auto color = color_t::parse(c.text);
        ASSERT_EQ(color.has_value(), c.accepted) << c.text;
        if (color) {
            EXPECT_EQ(color->index, c.index) << c.text;
            EXPECT_EQ(color->number, c.number) << c.text;
        }
    }
    auto sections = parse("[Color07]0");
    ASSERT_TRUE(sections[0].color);
    EXPECT_EQ(sections[0].color->number, 7);
}

TEST(NumfmtAttributes, Conditions)
{
    auto c = condition_t::parse(">=-1.5");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->op, condition_op::greater_equal);
    EXPECT_DOUBLE_EQ(c->value, -1.5);
    EXPECT_FALSE(c->flag);
    EXPECT_EQ(condition_t::parse("<>+2")->value, 2);
    // A lone operator, no text, a name, or a number that overflows or underflows to a nonzero
    // value are all refused; "0e-999" passes because it is exactly zero.
    for (const char* text : {">", "<", "=", "", "Red", "1e999", "<1e999", "=-1e999", ">1e-999"})
        EXPECT_FALSE(condition_t::parse(text)) << text;
    EXPECT_TRUE(condition_t::parse("<1e-300"));
    EXPECT_TRUE(condition_t::parse("=0e-999"));

    // An out-of-range number is no condition: the bracket is dropped and the code stays valid.
    auto sections = parse("[<1e999]0");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_FALSE(sections[0].condition);

    struct holds_t {
        condition_op op;
        double x;
        bool holds;
    };
    // Equal and its relatives allow a small tolerance: 2.0000005 counts as equal to 2 and
    // 1.9999995 as at least 2, while 2.1 does not.
    const holds_t table[] = {
        {condition_op::equal, 2.0000005, true}, {condition_op::equal, 2.1, false},
        {condition_op::greater, 2, false},      {condition_op::greater_equal, 1.9999995, true},
        {condition_op::less, 1, true},          {condition_op::less_equal, 2.0000005, true},
        {condition_op::not_equal, 2, false},    {condition_op::not_equal, 3, true},
        {condition_op::never, 2, false},        {condition_op::always, -7, true},
    };
    for (const auto& h : table)
        EXPECT_EQ((condition_t{false, h.op, 2}.holds(h.x)), h.holds) << static_cast<int>(h.op) << " " << h.x;
    // NaN compares equal to nothing.
    EXPECT_FALSE((condition_t{false, condition_op::equal, 2}.holds(std::nan(""))));
}

TEST(NumfmtAttributes, InternationalAndSwitch)
{
    // DBNum1 to DBNum4 map to 16 to 19 without regard to case; other numbers are refused.
    EXPECT_EQ(switch_t::parse("DBNum2")->value, 17);
    EXPECT_EQ(switch_t::parse("dbnum1")->value, 16);
    EXPECT_EQ(switch_t::parse("DBNUM4")->value, 19);
    EXPECT_FALSE(switch_t::parse("dbnum5"));
    EXPECT_FALSE(switch_t::parse("DBNum12"));

    // The text is what follows the leading "$", empty when nothing does; a bracket not starting
    // with "$" is no international attribute.
    EXPECT_EQ(international_t::parse("$-409")->text, "-409");
    EXPECT_EQ(international_t::parse("$")->text, "");
    EXPECT_FALSE(international_t::parse("EUR$"));

    // Attribute brackets may come in any order, and [Red] gives colour index 6.
    auto sections = parse("[DBNum2][$EUR][Red]0");
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_TRUE(sections[0].dbnum_switch);
    EXPECT_EQ(sections[0].dbnum_switch->value, 17);
    ASSERT_TRUE(sections[0].international);
    EXPECT_EQ(sections[0].international->text, "EUR");
    EXPECT_EQ(sections[0].color->index, 6);
    // The international bracket stays among the tokens; the colour bracket after it is dropped by the rule.
    const auto& tokens = sections[0].rule->tokens;
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, token_kind::international);
    EXPECT_TRUE(tokens[1].is_digit());
}

} // namespace
