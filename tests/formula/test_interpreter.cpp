/*
 * Tests formula_interpreter on cells from interpreter_fixture. It covers precedence, comparison
 * and joining, failures that become the cell's error value, results the cell does not keep, the
 * volatile mark, expansion of defined names, and the caps on nesting and expanded length. Each
 * test either parses text with parsed or hands a token list to given; run then evaluates and
 * returns the cell's value. Values are told apart by variant index: 0 for a double and 5 for a
 * formula_error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "interpreter_support.h"

namespace {

using namespace xq::mta::formula;
using xq::mta::defined_name_key;

struct number_case {
    const char* text;
    double value;
};

TEST(Interpreter, PrecedenceAndAssociativity)
{
    // 2^3^2 is 64, so ^ groups from the left; -2^2 is 4, so negation binds tighter than ^; 10%% is
    // 0.001, each % dividing by 100; a stray closing parenthesis after 1 is ignored; and the text
    // "3" times 2 is 6.
    const std::vector<number_case> cases = {
        {"1+2*3", 7},  {"(1+2)*3", 9}, {"2^3^2", 64}, {"-2^2", 4},  {"2-3-4", -5},  {"8/2/2", 2},
        {"--5", 5},    {"---5", -5},   {"50%", 0.5},  {"-50%", -0.5}, {"2*-3", -6}, {"((4))", 4},
        {"1)", 1},     {"\"3\"*2", 6}, {"10%%", 0.001},
    };
    for (const auto& c : cases) {
        interpreter_fixture f;
        f.parsed(c.text);
        const auto& value = f.run();
        ASSERT_TRUE(value) << c.text;
        ASSERT_EQ(value->index(), 0u) << c.text;
        EXPECT_DOUBLE_EQ(std::get<double>(*value), c.value) << c.text;
    }
}

TEST(Interpreter, ComparisonsAndConcatenation)
{
    interpreter_fixture f;
    f.parsed("1<2");
    EXPECT_EQ(std::get<bool>(*f.run()), true);
    // (1<2)<3: a boolean is greater than every number.
    f.parsed("1<2<3");
    EXPECT_EQ(std::get<bool>(*f.run()), false);
    f.parsed("\"a\"&1.5&\"b\"=\"a1.5b\"");
    EXPECT_EQ(std::get<bool>(*f.run()), true);
    // & binds looser than *, so 2*3 becomes 6 before it is joined to x.
    f.parsed("\"x\"&2*3");
    EXPECT_EQ(std::get<std::string>(*f.run()), "x6");
}

struct error_case {
    const char* text;
    int32_t code;
    const char* message; // null: the code's own text
};

TEST(Interpreter, FailuresInsideTheFormulaBecomeItsValue)
{
    // Codes are compared as plain numbers: an unclosed parenthesis gives 11, while SUM with two
    // arguments and NOW with none give 3, and SUM(1/0,2) keeps the inner 6.
    const std::vector<error_case> cases = {
        {"(1+2", 11, "incomplete paren."},
        {"()", 3, "#VALUE"},
        {"{1,2}", 3, "An error ocured while interpreting constant array."},
        {"1+", 3, "#VALUE"},
        {"-", 3, "#VALUE"},
        {"1/0+2", 6, nullptr},
        // The error of an inner step wins over the operators and parentheses around it.
        {"2+1/0*3", 6, nullptr},
        {"-(1/0)%", 6, nullptr},
        {"(1/0+2)", 6, nullptr},
        {"1+(2", 11, "incomplete paren."},
        {"\"a\"+1", 3, nullptr},
        {"NOW()", 3, "#VALUE"},
        {"SUM(1,2)", 3, "#VALUE"},
        {"SUM(1/0,2)", 6, nullptr},
    };
    for (const auto& c : cases) {
        interpreter_fixture f;
        f.parsed(c.text);
        // A separate interpreter over the fixture's cell, so that get_error can be read after
        // interpret.
        formula_interpreter interpreter(*f.cell);
        interpreter.interpret();
        const auto& value = f.cell->get_formula_value();
        ASSERT_TRUE(value) << c.text;
        ASSERT_EQ(value->index(), 5u) << c.text;
        const auto& error = std::get<formula_error>(*value);
        EXPECT_EQ(static_cast<int32_t>(error.code()), c.code) << c.text;
        // The interpreter's own failures carry their message and set its error code.
        if (c.message) {
            EXPECT_EQ(error.err_msg(), c.message) << c.text;
            EXPECT_EQ(interpreter.get_error(), c.code) << c.text;
        }
    }
}

TEST(Interpreter, ResultsTheCellDoesNotKeepLeaveItUnchanged)
{
    interpreter_fixture f;
    // No tokens at all.
    f.given({});
    // With no tokens, run leaves the cached 5 untouched.
    f.cell->set_formula_value(std::optional<formula_result_t>(5.0));
    EXPECT_EQ(std::get<double>(*f.run()), 5.0);
    // The empty constant array gives a one-by-one matrix, which the cell does not cache.
    f.parsed("{}");
    EXPECT_FALSE(f.run());
}

TEST(Interpreter, FunctionCallsOfNowMarkTheCellVolatile)
{
    interpreter_fixture f;
    f.parsed("1+2");
    f.run();
    // 1+2 leaves the cell not volatile; only evaluating NOW() sets the mark.
    EXPECT_FALSE(f.cell->is_volatile());
    f.parsed("NOW()");
    f.run();
    EXPECT_TRUE(f.cell->is_volatile());
    // The function table computes nothing: a single argument is what the call leaves.
    f.parsed("ABS(2+3)*2");
    // ABS(2+3) leaves 5, so the product is 10.
    EXPECT_EQ(std::get<double>(*f.run()), 10.0);
}

TEST(Interpreter, UnsupportedOperandsThrowAndKeepTheCachedValue)
{
    interpreter_fixture f;
    f.parsed("A1+1");
    f.cell->set_formula_value(std::optional<formula_result_t>(4.0));
    try {
        f.run();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unsupported parameter combination");
    }
    // The throw leaves the 4.0 that was cached before the run.
    EXPECT_EQ(std::get<double>(*f.cell->get_formula_value()), 4.0);
}

token_t name(std::string_view text)
{
    // Wraps a defined name key, with -1 as its second part, in a token.
    return token_t(defined_name_key{text, -1});
}

token_t op(opcode_t code)
{
    return token_t(code);
}

// Runs the cell and requires its value to be a formula_error, at index 5, with the given code and
// message.
void expect_error(interpreter_fixture& f, int32_t code, std::string_view message)
{
    const auto& value = f.run();
    ASSERT_TRUE(value);
    ASSERT_EQ(value->index(), 5u);
    EXPECT_EQ(static_cast<int32_t>(std::get<formula_error>(*value).code()), code);
    EXPECT_EQ(std::get<formula_error>(*value).err_msg(), message);
}

TEST(Interpreter, DefinedNamesExpandInPlace)
{
    interpreter_fixture f;
    f.context.names.insert({"Two", -1});
    f.context.name_tokens["Two"] = {token_t(1.0), op(opcode_t::add), token_t(1.0)};
    // Six expands to Two*3, and Two in turn expands to its own tokens in place.
    f.context.name_tokens["Six"] = {name("Two"), op(opcode_t::mul), token_t(3.0)};
    f.parsed("Two*3");
    // Two*3 expands to 1+1*3, which precedence makes 4, not 6.
    EXPECT_EQ(std::get<double>(*f.run()), 4.0);
    // The tokens take the name's place as they are: 1+1*3-1.
    f.given({name("Six"), op(opcode_t::sub), token_t(1.0)});
    EXPECT_EQ(std::get<double>(*f.run()), 3.0);

    // An unknown name followed by more tokens stops the evaluation with code 5.
    f.given({name("Gone"), op(opcode_t::add), token_t(1.0)});
    expect_error(f, 5, "undefined name");
    // An unknown name alone leaves nothing to evaluate.
    f.given({name("Gone")});
    f.cell->set_formula_value(std::optional<formula_result_t>(true));
    EXPECT_EQ(std::get<bool>(*f.run()), true);
}

TEST(Interpreter, NamesThatReferToThemselvesEndInAnErrorValue)
{
    interpreter_fixture f;
    // Self names itself, while Ping and Pong name each other; starting from any of them ends in
    // code 5.
    f.context.name_tokens["Self"] = {name("Self")};
    f.context.name_tokens["Ping"] = {token_t(1.0), op(opcode_t::add), name("Pong")};
    f.context.name_tokens["Pong"] = {name("Ping")};
    for (const char* start : {"Self", "Ping", "Pong"}) {
        f.given({name(start)});
        expect_error(f, 5, "undefined name");
        // The failed expansion leaves no reference tokens behind on the cell.
        EXPECT_TRUE(f.cell->reference_tokens__().empty());
    }
    // A name used twice side by side is no cycle.
    f.context.name_tokens["One"] = {token_t(1.0)};
    // One appears twice but never inside its own expansion, so both are expanded and the sum is 2.
    f.given({name("One"), op(opcode_t::add), name("One")});
    EXPECT_EQ(std::get<double>(*f.run()), 2.0);
}

TEST(Interpreter, NameChainsPastTheCapsEndInAnErrorValue)
{
    interpreter_fixture f;
    // N0 .. N300, each naming the next: too deep.
    std::vector<std::string> names;
    for (int i = 0; i <= 300; ++i)
        names.push_back("N" + std::to_string(i));
    for (int i = 0; i < 300; ++i)
        f.context.name_tokens[names[i]] = {name(names[i + 1])};
    f.context.name_tokens[names[300]] = {token_t(1.0)};
    f.given({name(names[0])});
    // 300 links exceed the nesting cap, though the last name holds a plain 1.
    expect_error(f, 3, "The formula is nested too deeply.");
    // D0 .. D40, each twice the one before: 2^40 tokens.
    std::vector<std::string> doubles;
    for (int i = 0; i <= 40; ++i)
        doubles.push_back("D" + std::to_string(i));
    f.context.name_tokens[doubles[0]] = {token_t(1.0)};
    for (int i = 1; i <= 40; ++i)
        f.context.name_tokens[doubles[i]] = {name(doubles[i - 1]), op(opcode_t::add), name(doubles[i - 1])};
    f.given({name(doubles[40])});
    expect_error(f, 3, "The formula is too long.");
    f.given({name(doubles[10])});
    // D10 expands to 1024 ones added together, within both caps.
    EXPECT_EQ(std::get<double>(*f.run()), 1024.0);
}

TEST(Interpreter, DeepNestingEndsInAnErrorValue)
{
    constexpr int depth = 100000;
    interpreter_fixture f;

    // 100000 open parentheses around 1, closed again.
    std::vector<token_t> parens;
    for (int i = 0; i < depth; ++i)
        parens.emplace_back(opcode_t::open_paren);
    parens.emplace_back(1.0);
    for (int i = 0; i < depth; ++i)
        parens.emplace_back(opcode_t::close_paren);
    std::vector<token_t> sum_first = {token_t(1.0), op(opcode_t::add)};
    sum_first.insert(sum_first.end(), parens.begin(), parens.end());
    // The depth is counted whether the nesting starts the formula or follows 1+.
    for (auto* tokens : {&parens, &sum_first}) {
        f.given(*tokens);
        expect_error(f, 3, "The formula is nested too deeply.");
    }

    std::vector<token_t> calls;
    for (int i = 0; i < depth; ++i) {
        // A function token before each open parenthesis, never closed: calls nest like parentheses
        // and hit the same cap.
        calls.emplace_back(function_opcode_t{4});
        calls.emplace_back(opcode_t::open_paren);
    }
    f.given(std::move(calls));
    expect_error(f, 3, "The formula is nested too deeply.");

    // Minus signs take no nesting: any number of them is evaluated.
    std::vector<token_t> minus(depth, op(opcode_t::neg));
    minus.emplace_back(5.0);
    f.given(std::move(minus));
    EXPECT_EQ(std::get<double>(*f.run()), 5.0);

    // Nesting within the cap evaluates.
    std::vector<token_t> shallow(200, op(opcode_t::open_paren));
    shallow.emplace_back(2.0);
    shallow.insert(shallow.end(), 200, op(opcode_t::close_paren));
    f.given(std::move(shallow));
    // 200 levels evaluate, so the cap lies between 200 and 100000.
    EXPECT_EQ(std::get<double>(*f.run()), 2.0);
}

} // namespace
