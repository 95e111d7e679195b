/*
 * Tests defined_name_manager, which keys each name by its spelling and a scope number (-1, or a
 * sheet id). Lookups ignore case and prefer the exact spelling. Names are listed by index in the
 * order they were added, and each name keeps its own copy of its expression text, which its tokens
 * view. The Names fixture registers two full-size Tables and gets the one manager both share. It
 * then rewrites expressions and reparses only those that had tokens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mta/formula/formula_token.h"
#include "mta/table/defined_names.h"
#include "mta/table/table/table.h"

using xq::mta::defined_name_manager;
using xq::mta::defined_name_prop;
using xq::mta::Table;
using xq::mta::formula::token_t;

namespace {

// Two registered sheets of one workbook sharing its names; each name holds one token.
struct Names : ::testing::Test {
    std::unique_ptr<Table> sheet = std::make_unique<Table>(xq::Rect<int64_t>{}, 1048576, 16384);
    std::unique_ptr<Table> other = std::make_unique<Table>(xq::Rect<int64_t>{}, 1048576, 16384);
    defined_name_manager* names = nullptr;

    void SetUp() override
    {
        // After registering, both sheets must hand back the same manager; Register's second
        // argument is passed as given.
        sheet->Register(1, 40);
        other->Register(2, 40);
        names = sheet->get_defined_name_manager();
        ASSERT_EQ(names, other->get_defined_name_manager());
    }

    void define(const char* name, token_t token)
    {
        std::vector<token_t> tokens;
        tokens.push_back(std::move(token));
        // add without properties returns null when the key is already taken.
        ASSERT_NE(names->add({name, -1}, "expr", std::move(tokens)), nullptr);
    }
    const token_t& token(const char* name) const { return names->get_tokens({name, -1})->front(); }
};

} // namespace

TEST(DefinedNames, ScopesAreSeparateAndTheFirstDefinitionStays)
{
    defined_name_manager names;
    defined_name_prop hidden;
    hidden.hidden = true;
    std::vector<token_t> first_tokens;
    first_tokens.emplace_back(1.0);
    // The overload taking properties reports success as a bool instead of a pointer.
    EXPECT_TRUE(names.add({"Rate", -1}, hidden, "0.5", std::move(first_tokens)));
    EXPECT_NE(names.add({"Rate", 3}, "Sheet3!$A$1", {}), nullptr);
    EXPECT_EQ(names.size(), 2u);

    std::vector<token_t> other_tokens;
    other_tokens.emplace_back(2.0);
    other_tokens.emplace_back(3.0);
    // A second definition of a taken key is refused, and the first text and tokens stay.
    EXPECT_FALSE(names.add({"Rate", -1}, defined_name_prop{}, "9", std::move(other_tokens)));
    EXPECT_EQ(names.add({"Rate", 3}, "Sheet3!$B$2", {}), nullptr);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.get_expr({"Rate", -1}), "0.5");
    EXPECT_EQ(names.get_expr({"Rate", 3}), "Sheet3!$A$1");
    ASSERT_EQ(names.get_tokens({"Rate", -1})->size(), 1u);
    EXPECT_EQ(std::get<double>(names.get_tokens({"Rate", -1})->front().value), 1.0);

    EXPECT_TRUE(names.name_exists("Rate"));
    // Other programs take names differing only in case for one name.
    EXPECT_TRUE(names.name_exists("RATE"));
    EXPECT_TRUE(names.has({"rate", -1}));
    // No name is defined in scope 5, and a different scope is a different key.
    EXPECT_FALSE(names.has({"rate", 5}));
    EXPECT_EQ(names.get_expr({"RATE", 3}), "Sheet3!$A$1");
    EXPECT_EQ(names.get_tokens({"rATE", -1}), names.get_tokens({"Rate", -1}));

    std::string_view name = "kept", expr = "kept";
    int32_t local = 77;
    // Index 2 is past the two names: each read reports nothing and leaves its output arguments
    // unchanged.
    EXPECT_TRUE(names.get_name(2).empty());
    EXPECT_TRUE(names.get_expr(2).empty());
    EXPECT_EQ(names.get_local_id(2), -1);
    EXPECT_FALSE(names.get_defined_name(2, name, local, expr));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(local, 77);
    EXPECT_EQ(expr, "kept");
}

// A loaded file may hold spellings of one name that differ in case only: each is kept, a lookup
// takes its exact spelling first, else the first added that is left.
TEST(DefinedNames, SpellingsOfOneNameInAnotherCase)
{
    defined_name_manager names;
    ASSERT_NE(names.add({"Num", -1}, "1", {}), nullptr);
    ASSERT_NE(names.add({"NUM", -1}, "2", {}), nullptr);
    ASSERT_NE(names.add({"num", -1}, "3", {}), nullptr);
    // Only an exact repeat of a spelling is refused; the three case variants are all stored.
    EXPECT_EQ(names.add({"NUM", -1}, "4", {}), nullptr);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.get_expr({"NUM", -1}), "2");
    // With no exact spelling "nUm", the lookup takes the earliest added spelling still present:
    // "Num".
    EXPECT_EQ(names.get_expr({"nUm", -1}), "1");
    // remove needs the exact spelling.
    EXPECT_FALSE(names.remove({"nUm", -1}));
    ASSERT_TRUE(names.remove({"Num", -1}));
    EXPECT_EQ(names.get_expr({"nUm", -1}), "2");
    ASSERT_TRUE(names.remove({"NUM", -1}));
    EXPECT_EQ(names.get_expr({"nUm", -1}), "3");
    // Removing by scope drops every name defined in scope -1.
    names.remove(-1);
    EXPECT_FALSE(names.has({"num", -1}));
    ASSERT_NE(names.add({"NUM", -1}, "5", {}), nullptr);
    EXPECT_EQ(names.get_expr({"num", -1}), "5");
}

// Saved files list names in this order: it must not depend on hashing.
TEST(DefinedNames, ListedInAddingOrderAcrossRemovals)
{
    defined_name_manager names;
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i)
        keys.push_back("N" + std::to_string((i * 7919) % 1000));
    for (std::size_t i = 0; i < keys.size(); ++i)
        names.add({keys[i], i % 3 == 0 ? 5 : -1}, keys[i], {});
    // Drops every key whose index is a multiple of 3, since those were added in scope 5.
    names.remove(5);
    names.remove(int32_t{99}); // no name of that sheet: nothing happens
    EXPECT_TRUE(names.remove({keys[1], -1}));
    EXPECT_FALSE(names.remove({keys[1], -1}));

    std::vector<std::string> expected;
    // Indexes 0 and 1 are gone, as is every multiple of 3, so the survivors start 2, 4, 5, 7.
    for (std::size_t i = 2; i < keys.size(); ++i)
        if (i % 3 != 0)
            expected.push_back(keys[i]);
    ASSERT_EQ(names.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string_view name, expr;
        int32_t local = 0;
        ASSERT_TRUE(names.get_defined_name(i, name, local, expr));
        EXPECT_EQ(name, expected[i]);
        EXPECT_EQ(expr, expected[i]);
        EXPECT_EQ(local, -1);
    }
    // Read backwards, by jumps, and between removals, the indexes give the same names.
    for (std::size_t i = expected.size(); i-- > 0;)
        EXPECT_EQ(names.get_name(i), expected[i]);
    for (const std::size_t i : {std::size_t{50}, std::size_t{3}, std::size_t{120}, std::size_t{119}, std::size_t{0}})
        EXPECT_EQ(names.get_name(i), expected[i]);
    EXPECT_EQ(names.get_name(10), expected[10]);
    // Removing a name shifts later indexes down by one, and reads before and after must agree.
    ASSERT_TRUE(names.remove({expected[5], -1}));
    expected.erase(expected.begin() + 5);
    EXPECT_EQ(names.get_name(10), expected[10]);
    EXPECT_EQ(names.get_name(5), expected[5]);
    EXPECT_EQ(names.get_name(expected.size() - 1), expected.back());
    EXPECT_TRUE(names.get_name(expected.size()).empty());
}

// Tokens view the text they were parsed from; the caller's text may be gone after adding.
TEST(DefinedNames, TokenViewsOutliveTheCallersText)
{
    defined_name_manager names;
    auto text = std::make_unique<std::string>("\"label\"&Other");
    std::vector<token_t> tokens;
    // In "label"&Other, characters 1-5 are label and those from 8 on are Other.
    tokens.emplace_back(std::string_view(*text).substr(1, 5));
    tokens.emplace_back(xq::mta::defined_name_key{std::string_view(*text).substr(8), -1});
    names.add({"Label", -1}, *text, std::move(tokens));
    text->assign(text->size(), 'x');
    // The caller's text is overwritten and then freed; the stored tokens must still read
    // correctly, so they point into the manager's own copy.
    text.reset();

    const auto& stored = *names.get_tokens({"Label", -1});
    EXPECT_EQ(std::get<std::string_view>(stored[0].value), "label");
    EXPECT_EQ(std::get<xq::mta::defined_name_key>(stored[1].value).name, "Other");
    // The string token starts one character into the stored expression, at the same offset it had
    // in the caller's text.
    EXPECT_EQ(std::get<std::string_view>(stored[0].value).data(), names.get_expr({"Label", -1}).data() + 1);
}

// A rewritten name keeps its text and tokens together; a name read from a file stays
// without tokens.
TEST_F(Names, RewrittenTextsAreParsedAgainOnlyWhereTheyHadTokens)
{
    define("Parsed", token_t(1.0));
    EXPECT_TRUE(names->add({"Loaded", sheet->get_id()}, defined_name_prop{}, "Sheet1!$C$3", {}));
    EXPECT_TRUE(names->add({"Kept", -1}, defined_name_prop{}, "Sheet1!$A$1", {}));
    std::vector<std::string> parsed;
    // The first callback gives the new text, or nullopt to keep the old; the second is called only
    // for names that had tokens.
    names->rewrite(
        [](std::string_view expr) -> std::optional<std::string> {
            if (expr == "Sheet1!$A$1")
                return std::nullopt;
            return "\"new\"&" + std::string(expr);
        },
        [&](std::string_view expr) {
            parsed.emplace_back(expr);
            std::vector<token_t> tokens;
            tokens.emplace_back(expr.substr(1, 3));
            return tokens;
        });
    // Only "Parsed" had tokens, so only its new text reaches the parser; "Loaded" gets the new
    // text with no tokens, and "Kept" is left alone.
    EXPECT_EQ(parsed, std::vector<std::string>{"\"new\"&expr"});
    EXPECT_EQ(names->get_expr({"Parsed", -1}), "\"new\"&expr");
    // The reparsed token ("new") points into the stored new text, one character in.
    EXPECT_EQ(std::get<std::string_view>(token("Parsed").value).data(), names->get_expr({"Parsed", -1}).data() + 1);
    EXPECT_EQ(names->get_expr({"Loaded", sheet->get_id()}), "\"new\"&Sheet1!$C$3");
    EXPECT_TRUE(names->get_tokens({"Loaded", sheet->get_id()})->empty());
    EXPECT_EQ(names->get_expr({"Kept", -1}), "Sheet1!$A$1");
}
