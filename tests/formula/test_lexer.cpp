/*
 * Tests how the formula lexer cuts raw text into kinded pieces without resolving them.
 * formula_lexer_t is built over a string_view, tokenize fills its token list, and each
 * lexer_token_t carries a kind plus inclusive start and stop byte offsets into that view. The lex
 * helper turns those into kind-and-text pieces that can be compared. The cases pin down which
 * characters end names, numbers, strings and error constants, how quotes and brackets protect what
 * they hold, and that lexing keeps to the view's bytes even on long pathological input.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "mta/formula/parser/formula_lexer.h"

namespace {

using namespace xq::mta::formula;
using kind = lexer_opcode_t;

// Kind and text of one token; the defaulted equality lets whole vectors be compared with
// EXPECT_EQ.
struct piece {
    kind k;
    std::string text;
    bool operator==(const piece&) const = default;
};

// Prints the kind as its integer and the text in brackets, so a failed comparison shows each
// piece.
std::ostream& operator<<(std::ostream& os, const piece& p)
{
    return os << static_cast<int>(p.k) << ":[" << p.text << "]";
}

std::vector<piece> lex(std::string_view formula)
{
    formula_lexer_t lexer(formula);
    lexer.tokenize();
    std::vector<piece> out;
    for (const auto& t : lexer.lexer_tokens()) {
        // stop is inclusive, so the text is stop - start + 1 bytes; an empty string token has stop
        // one below start, fails the test below and keeps empty text, as the empty string in x+""
        // does with start 3 and stop 2.
        std::string text;
        if (t.stop() + 1 > t.start())
            text = std::string(formula.substr(t.start(), t.stop() - t.start() + 1));
        out.push_back({t.get_lexer_opcode(), text});
    }
    return out;
}

struct lex_case {
    std::string formula;
    std::vector<piece> expected;
};

TEST(FormulaLexer, CutsTextByCharacterClass)
{
    // Rules shown by these cases: a run of blanks is one separator whose text is only its first
    // byte; quote delimiters are dropped and doubled quotes kept; a second dot or a letter turns a
    // number into a name, while a lone dot is a number; <= stays two operator tokens; an error
    // constant needs its full form, otherwise it lexes as a name; bytes above ASCII are name
    // characters.
    const lex_case cases[] = {
        {"", {}},
        {"A1  +  B1", {{kind::name, "A1"}, {kind::separator, " "}, {kind::op, "+"}, {kind::separator, " "},
                       {kind::name, "B1"}}},
        {"\"a\"\"b\"", {{kind::string, "a\"\"b"}}},
        {"\"abc", {{kind::unterminated_string, "abc"}}},
        {"\"a\"\"", {{kind::unterminated_string, "a\"\""}}},
        {"\"\"&\"x\"", {{kind::string, ""}, {kind::op, "&"}, {kind::string, "x"}}},
        {"1.2.3", {{kind::name, "1.2.3"}}},
        {"1.2", {{kind::number, "1.2"}}},
        {".", {{kind::number, "."}}},
        {".5+5.", {{kind::number, ".5"}, {kind::op, "+"}, {kind::number, "5."}}},
        {"1A", {{kind::name, "1A"}}},
        {"A1\tB1", {{kind::name, "A1"}, {kind::separator, "\t"}, {kind::name, "B1"}}},
        {"A1\r\n +B1", {{kind::name, "A1"}, {kind::separator, "\r"}, {kind::op, "+"}, {kind::name, "B1"}}},
        {"1E5%+2.5e-3", {{kind::number, "1E5"}, {kind::op, "%"}, {kind::op, "+"}, {kind::number, "2.5e-3"}}},
        {"1E+", {{kind::name, "1E"}, {kind::op, "+"}}},
        {".E5", {{kind::name, ".E5"}}},
        {"#n/a+#DIV/0!", {{kind::error_constant, "#n/a"}, {kind::op, "+"}, {kind::error_constant, "#DIV/0!"}}},
        {"Other!#DIV/0!*2", {{kind::name, "Other!#DIV/0!"}, {kind::op, "*"}, {kind::number, "2"}}},
        {"#NAME", {{kind::name, "#NAME"}}},
        {"'a(b'!A1", {{kind::name, "'a(b'!A1"}}},
        {"'My Sheet'!A1", {{kind::name, "'My Sheet'!A1"}}},
        {"Table1[[#Headers],[Col 1]]", {{kind::name, "Table1[[#Headers],[Col 1]]"}}},
        {"'it''s'!A1", {{kind::name, "'it''s'!A1"}}},
        {"x[a'b", {{kind::name, "x[a'b"}}},
        // Inside brackets an apostrophe takes the next byte literally: a bracket, "#" or itself.
        {"SUM(Tb[Item '#])+1", {{kind::name, "SUM"}, {kind::separator, "("}, {kind::name, "Tb[Item '#]"},
                                {kind::separator, ")"}, {kind::op, "+"}, {kind::number, "1"}}},
        {"Tb[[Qty '[kg']]:[Rock ''n'' roll]]*2", {{kind::name, "Tb[[Qty '[kg']]:[Rock ''n'' roll]]"}, {kind::op, "*"},
                                                 {kind::number, "2"}}},
        {"a\"b\"", {{kind::name, "a\"b\""}}},
        {"$A$1:#REF!", {{kind::name, "$A$1"}, {kind::op, ":"}, {kind::error_constant, "#REF!"}}},
        {"SUM(1,2;{3})", {{kind::name, "SUM"}, {kind::separator, "("}, {kind::number, "1"}, {kind::separator, ","},
                          {kind::number, "2"}, {kind::separator, ";"}, {kind::separator, "{"},
                          {kind::number, "3"}, {kind::separator, "}"}, {kind::separator, ")"}}},
        {"1<=2", {{kind::number, "1"}, {kind::op, "<"}, {kind::op, "="}, {kind::number, "2"}}},
        {"%&*+-/:<=>^", {{kind::op, "%"}, {kind::op, "&"}, {kind::op, "*"}, {kind::op, "+"}, {kind::op, "-"},
                         {kind::op, "/"}, {kind::op, ":"}, {kind::op, "<"}, {kind::op, "="}, {kind::op, ">"},
                         {kind::op, "^"}}},
        {"  ", {{kind::separator, " "}}},
        {"\xc3\xa9+1", {{kind::name, "\xc3\xa9"}, {kind::op, "+"}, {kind::number, "1"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lex(c.formula), c.expected) << c.formula;
}

TEST(FormulaLexer, PositionsAreInclusiveAndEmptyStringsHaveStopBelowStart)
{
    // Three tokens: x, the plus, and an empty string whose opening quote sits at byte 2.
    formula_lexer_t lexer("x+\"\"");
    lexer.tokenize();
    const auto& tokens = lexer.lexer_tokens();
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].start(), 0u);
    EXPECT_EQ(tokens[0].stop(), 0u);
    EXPECT_EQ(tokens[1].start(), 1u);
    EXPECT_EQ(tokens[2].start(), 3u);
    // The string's content would start at byte 3, after its quote, and nothing follows, so stop is
    // 2.
    EXPECT_EQ(tokens[2].stop(), 2u);
}

TEST(FormulaLexer, TokenizeAgainStartsOverAndTokensCanBeTaken)
{
    // Two calls still give 3 tokens, not 6, so each tokenize clears the earlier list.
    formula_lexer_t lexer("A1+B1");
    lexer.tokenize();
    lexer.tokenize();
    std::vector<lexer_token_t> taken;
    // lexer_tokens returns a mutable reference, so the list can be swapped out, leaving the lexer
    // empty.
    taken.swap(lexer.lexer_tokens());
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_TRUE(lexer.lexer_tokens().empty());
}

TEST(FormulaLexer, StaysWithinTheGivenBytes)
{
    // The view ends before the closing quote and bracket that follow in memory.
    const std::string storage = "\"ab\"";
    // Each view ends inside an unfinished construct (a string, a bracket, a bracket ending in an
    // escaping apostrophe), and the token's text stops at the view's last byte.
    EXPECT_EQ(lex(std::string_view(storage).substr(0, 3)), (std::vector<piece>{{kind::unterminated_string, "ab"}}));
    const std::string bracket = "T[x]";
    EXPECT_EQ(lex(std::string_view(bracket).substr(0, 3)), (std::vector<piece>{{kind::name, "T[x"}}));
    const std::string escape = "T[x']";
    EXPECT_EQ(lex(std::string_view(escape).substr(0, 4)), (std::vector<piece>{{kind::name, "T[x'"}}));
}

TEST(FormulaLexer, LongHostileInputsEndInOneToken)
{
    // Unbalanced openers and doubled quotes must not cost more than one pass.
    const std::string brackets(200000, '[');
    // 200000 openers with no closer still make one name token.
    EXPECT_EQ(lex(brackets).size(), 1u);
    // The 200000 quotes after the opener pair up as doubled quotes, so the string never closes and
    // stays one token.
    const std::string quotes = "\"" + std::string(200000, '"');
    ASSERT_EQ(lex(quotes).size(), 1u);
    const std::string spaces(200000, ' ');
    // The blanks collapse into one separator.
    EXPECT_EQ(lex(spaces).size(), 1u);
}

} // namespace
