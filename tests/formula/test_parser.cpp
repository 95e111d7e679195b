/*
 * Tests the formula parser through the parse_support helpers. A fake_context holds the reference
 * mode. tokens_of and single turn text at an optional origin into tokens, and opcodes_of reduces
 * tokens to their integer codes. The cases check token order and the values held in range, number
 * and string tokens. They also check the exceptions for open brackets and unreadable numbers, the
 * refusal messages read back through xq::run_msg, the reference modes the constructor rejects, and
 * the nesting limit of 256 levels.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "parse_support.h"

namespace {

using namespace xq::mta::formula;
using namespace parse_support;

// One formula text and the exact code list it must give; an empty list means the text yields no
// tokens at all.
struct sequence_case {
    std::string text;
    std::vector<int> opcodes;
};

TEST(FormulaParser, EmitsTokensInSourceOrder)
{
    // Only codes are compared, so rows pin down context. A leading minus, or one after a bracket
    // or operator, gets a different code than one after an operand. A space or a CR LF between two
    // operands gets its own code, while leading, trailing and operator-side whitespace is dropped.
    // "< =" stays as two separate comparison codes, and unfinished texts such as "A1:" or "(1"
    // still give tokens.
    const sequence_case cases[] = {
        {"SUM(A1:B2,1)", {1000, 100, 705, 110, 700, 101}},
        {"Sheet2!A1+Table1[#Headers]", {704, 300, 707}},
        {"-1", {304, 700}},
        {"2-1", {700, 301, 700}},
        {"2*-1", {700, 302, 304, 700}},
        {"(-1)", {100, 304, 700, 101}},
        {"SUM(1,-1)", {1000, 100, 700, 110, 304, 700, 101}},
        {"1+2%", {700, 300, 700, 306}},
        {"A1&B1", {704, 500, 704}},
        {"1<=2", {700, 404, 700}},
        {"1<>2", {700, 401, 700}},
        {"1>=2", {700, 405, 700}},
        {"1< =2", {700, 402, 400, 700}},
        {"1=>2", {700, 400, 403, 700}},
        {"SUM(A1, B1)", {1000, 100, 704, 110, 704, 101}},
        {"A1 B1", {704, 202, 704}},
        {"A1 B1 ", {704, 202, 704}},
        {" A1", {704}},
        {"\"a\" \"b\"", {701, 202, 701}},
        {"A1 :B1", {704, 200, 704}},
        {"{1,2;3,4}", {104, 700, 108, 700, 109, 700, 108, 700, 105}},
        {"A1,B1", {704, 201, 704}},
        {"1;2", {700, 106, 700}},
        {"A1:5", {704, 200, 700}},
        {"A1:", {704, 200}},
        {"A1:B2:", {705, 200}},
        {"SUM(A1)-1", {1000, 100, 704, 101, 301, 700}},
        {"{1}-1", {104, 700, 105, 301, 700}},
        {"50%-1", {700, 306, 301, 700}},
        {"TRUE-1", {1000, 301, 700}},
        {"#N/A-#REF!", {-1, 301, -1}},
        {"1E5+2.5e-3", {700, 300, 700}},
        {"A1\n+\tB1", {704, 300, 704}},
        {"A1\r\nB1", {704, 202, 704}},
        {"A1:INDEX(B1:B5,2)", {704, 200, 1000, 100, 705, 110, 700, 101}},
        {"   ", {}},
        {"", {}},
        {"(1", {100, 700}},
        {"IF(TRUE,1,2)", {1000, 100, 1000, 110, 700, 110, 700, 101}},
    };
    for (const auto& c : cases) {
        fake_context context;
        // The failing text is streamed with the mismatch so the broken row can be identified.
        EXPECT_EQ(opcodes_of(tokens_of(context, c.text)), c.opcodes) << c.text;
    }
}

TEST(FormulaParser, RangesJoinTheirCornersRelativeToTheOrigin)
{
    fake_context context;
    // The text gives six tokens: name, bracket, range, separator, number and bracket. So the A1:B2
    // range is at index 2 and the 1 is at index 4, with the first ref_t component taken from the
    // origin.
    const auto tokens = tokens_of(context, "SUM(A1:B2,1)", {1, 1, 1});
    ASSERT_EQ(tokens.size(), 6u);
    const auto& range = std::get<xq::range_t>(tokens[2].value);
    EXPECT_EQ(range.first, xq::ref_t(1, 1, 1));
    EXPECT_EQ(range.last, xq::ref_t(1, 2, 2));
    EXPECT_DOUBLE_EQ(std::get<double>(tokens[4].value), 1.0);

    // Corners are ordered and chains cover all their cells; flags come from the first corner.
    const auto chain = std::get<xq::range_t>(single(context, "C3:A1:$B$5", {1, 1, 1}).value);
    // Worked bounds: rows of C3, A1 and $B$5 are 3, 1 and 5, giving 1 to 5; columns are 3, 1 and
    // 2, giving 1 to 3.
    EXPECT_EQ(chain.first, xq::ref_t(1, 1, 1));
    EXPECT_EQ(chain.last, xq::ref_t(1, 5, 3));

    // A relative origin further down: B2 seen from B2 is stored as row 1, column 1.
    const auto own = std::get<xq::range_t>(single(context, "B2:B3", {4, 2, 2}).value);
    EXPECT_EQ(own.first, xq::ref_t(4, 1, 1));
    // One row below the origin adds one to the stored row, so B3 becomes row 2, column 1.
    EXPECT_EQ(own.last, xq::ref_t(4, 2, 1));
}

TEST(FormulaParser, LiteralsKeepTheirValues)
{
    fake_context context;
    // Three string literals joined by two ampersands, so five tokens with the literals at even
    // indexes.
    const std::string text = "\"ab\"&\"x\"\"y\"&\"\"";
    const auto tokens = tokens_of(context, text);
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(std::get<std::string_view>(tokens[0].value), "ab");
    // A doubled quote inside a literal is kept doubled in the stored view, not collapsed to one
    // quote.
    EXPECT_EQ(std::get<std::string_view>(tokens[2].value), "x\"\"y");
    EXPECT_EQ(std::get<std::string_view>(tokens[4].value), "");
    // A bare leading dot, a trailing dot and leading zeros are all read as ordinary decimals.
    const std::pair<const char*, double> numbers[] = {{"1.5", 1.5}, {".5", 0.5}, {"5.", 5.0}, {"007", 7.0}};
    for (const auto& [literal, value] : numbers)
        EXPECT_DOUBLE_EQ(std::get<double>(single(context, literal).value), value) << literal;
}

// The exception's text, or "" when nothing of that type was thrown.
template <typename E>
std::string thrown(fake_context& context, const std::string& text)
{
    // The origin is fixed at {1,1,1}. A thrown E must leave the token list empty, and an exception
    // of any other type propagates out of the test.
    formula_parser parser(context, {1, 1, 1}, text);
    try {
        parser.parse();
    } catch (const E& e) {
        EXPECT_TRUE(parser.get_tokens().empty());
        return e.what();
    }
    return {};
}

TEST(FormulaParser, ThrowsForOpenCallsAndBadNumbers)
{
    fake_context context;
    EXPECT_EQ(thrown<std::runtime_error>(context, "SUM(1"), "Incomplete parentheses.");
    EXPECT_EQ(thrown<std::runtime_error>(context, "{1,2"), "Incomplete parentheses.");
    // 400 nines exceed the double range, so the message quotes the whole literal, also when it
    // follows an operator; a lone dot fails the same way.
    const std::string huge(400, '9');
    EXPECT_EQ(thrown<std::runtime_error>(context, huge), "value overflow: " + huge);
    EXPECT_EQ(thrown<std::runtime_error>(context, "1+" + huge), "value overflow: " + huge);
    EXPECT_EQ(thrown<std::runtime_error>(context, "."), "value overflow: .");
    // The largest finite double is still a number.
    EXPECT_DOUBLE_EQ(std::get<double>(single(context, "179769313486231570" + std::string(291, '0')).value),
                     1.7976931348623157e308);
}

// The refusal message of a text the parser refuses, or "accepted".
std::string refusal(fake_context& context, const std::string& text)
{
    formula_parser parser(context, {1, 1, 1}, text);
    // parse refuses by returning false; the message is then read from xq::run_msg and the token
    // list must be empty.
    if (parser.parse())
        return "accepted";
    EXPECT_TRUE(parser.get_tokens().empty()) << text;
    return xq::run_msg();
}

TEST(FormulaParser, RefusesWithTheLastMessage)
{
    fake_context context;
    EXPECT_EQ(refusal(context, "Foo"), "Undefined name: Foo");
    // Only the unknown name is quoted, not the operators around it.
    EXPECT_EQ(refusal(context, "1+Foo*2"), "Undefined name: Foo");
    // An unterminated string is reported by the text after its opening quote.
    EXPECT_EQ(refusal(context, "1&\"abc"), "Error in parsing formula: abc");

    // Mode 4 refuses cell references but still accepts plain arithmetic.
    context.mode = 4;
    EXPECT_EQ(refusal(context, "A1+1"), "Error in parsing formula: A1");
    EXPECT_EQ(refusal(context, "1+2"), "accepted");
}

TEST(FormulaParser, RefusesUnknownReferenceModes)
{
    // These modes make the constructor itself throw general_error, so parse is never reached.
    for (int mode : {0, 1, 2, 5}) {
        fake_context context;
        context.mode = mode;
        try {
            formula_parser parser(context, {1, 1, 1}, "1");
            ADD_FAILURE() << mode;
        } catch (const xq::general_error& e) {
            EXPECT_STREQ(e.what(), "formula parser: cell reference mode error.");
        }
    }
}

TEST(FormulaParser, DeepNestingIsRefusedNotRecursed)
{
    // Each text is 100000 levels deep in brackets, unary minus signs, repeated plus signs or open
    // calls, and each must be refused with the depth message.
    const std::string too_deep[] = {
        std::string(100000, '(') + "1",
        std::string(100000, '-') + "1",
        "1" + std::string(100000, '+') + "1",
        [] {
            std::string calls;
            for (int i = 0; i < 100000; ++i)
                calls += "SUM(";
            return calls;
        }(),
    };
    for (const auto& text : too_deep) {
        fake_context context;
        // Only the first eight characters are printed, to keep failure output short.
        EXPECT_EQ(refusal(context, text), "The formula is nested too deeply: more than 256 levels.")
            << text.substr(0, 8);
    }
    // As deep as allowed, and long flat formulas, are fine.
    fake_context context;
    // Exactly 256 levels passes. 10000 sibling bracket pairs at depth one also pass, because the
    // limit is on depth, not length.
    EXPECT_EQ(refusal(context, std::string(256, '(') + "1" + std::string(256, ')')), "accepted");
    EXPECT_EQ(refusal(context, std::string(256, '-') + "1"), "accepted");
    std::string flat = "1";
    for (int i = 0; i < 10000; ++i)
        flat += "+(1)";
    EXPECT_EQ(refusal(context, flat), "accepted");
}

} // namespace
