/*
 * Checks how token_t builds, holds and gives up its value. The opcode-only constructor refuses
 * some opcode values with std::invalid_argument and leaves the accepted ones holding 0.0. Each
 * value constructor pairs one opcode with one variant alternative. The table reference and matrix
 * constructors empty the objects passed to them, and a move leaves the source's opcode in place
 * with its owned parts emptied. A copy of a text token points at the same characters, and a vector
 * of tokens keeps its matrices through reallocation. Each test builds its own tokens and shares no
 * state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "mta/formula/formula_token.h"

namespace {

using namespace xq::mta::formula;
using xq::mta::defined_name_key;
using xq::mta::tabledef_item_enum;
using xq::mta::tabledef_ref;

TEST(FormulaToken, ValueKindOpcodesAreRefusedByTheOpcodeConstructor)
{
    // Every value here must throw, so reaching ADD_FAILURE means the constructor took it;
    // static_cast passes raw integers, not named enumerators.
    for (int op : {700, 701, 702, 703, 704, 705, 706, 707, 1000, 1001, -1}) {
        try {
            token_t t(static_cast<opcode_t>(op));
            ADD_FAILURE() << op << " accepted";
        } catch (const std::invalid_argument& e) {
            // The message is compared exactly, so rewording the exception text breaks this test.
            EXPECT_STREQ(e.what(), "This opcode cannot be instantiated by this constructor");
        }
    }
    // Accepted values keep their opcode and leave the variant on its first alternative, the double
    // 0.0.
    for (int op : {100, 202, 500, 708}) {
        const token_t t(static_cast<opcode_t>(op));
        EXPECT_EQ(static_cast<int>(t.opcode), op);
        EXPECT_EQ(std::get<0>(t.value), 0.0);
    }
}

TEST(FormulaToken, EachConstructorSetsOpcodeAndAlternative)
{
    matrix_t m(1, 1, 2.0);
    tabledef_ref table{"T", "A", "", tabledef_item_enum::all};
    range_set_t set{xq::range_t(1, 1, 2, 2)};
    // The table is filled in an immediately called lambda so it can stay const; each entry pairs a
    // token with the opcode and variant index it must carry, from 0 for a double up to 11 for an
    // error.
    const std::vector<std::pair<token_t, std::pair<opcode_t, size_t>>> cases = [&] {
        std::vector<std::pair<token_t, std::pair<opcode_t, size_t>>> v;
        v.emplace_back(token_t(1.5), std::pair(opcode_t::number, 0));
        v.emplace_back(token_t(true), std::pair(opcode_t::boolean, 1));
        v.emplace_back(token_t(std::string_view("x")), std::pair(opcode_t::text, 2));
        v.emplace_back(token_t(xq::datetime_base_t<1900, true>(5)), std::pair(opcode_t::datetime, 3));
        v.emplace_back(token_t(xq::ref_t(1, 2)), std::pair(opcode_t::ref, 4));
        v.emplace_back(token_t(xq::range_t(1, 2, 3, 4)), std::pair(opcode_t::range, 5));
        v.emplace_back(token_t(set), std::pair(opcode_t::range_set, 6));
        v.emplace_back(token_t(defined_name_key{"N", -1}), std::pair(opcode_t::defined_name, 7));
        v.emplace_back(token_t(table), std::pair(opcode_t::table_ref, 8));
        v.emplace_back(token_t(function_opcode_t(420)), std::pair(opcode_t::function, 9));
        v.emplace_back(token_t(m), std::pair(opcode_t::matrix, 10));
        v.emplace_back(token_t(formula_error(err::formula_error_enum::undefined_name)), std::pair(opcode_t::error, 11));
        return v;
    }();
    for (const auto& [token, expected] : cases) {
        EXPECT_EQ(token.opcode, expected.first);
        EXPECT_EQ(token.value.index(), expected.second) << static_cast<int>(expected.first);
        // No constructor fills texts, so every optional in the array stays empty.
        for (const auto& text : token.texts)
            EXPECT_FALSE(text.has_value());
    }
    // A number token holds a double, so asking for bool throws rather than converting.
    EXPECT_THROW((void)std::get<bool>(cases[0].first.value), std::bad_variant_access);
}

TEST(FormulaToken, TableReferenceAndMatrixAreTakenOver)
{
    tabledef_ref table{"Table1", "Col1", "Col2", tabledef_item_enum::headers};
    // The constructor takes a non-const argument and moves its strings out: afterwards the
    // caller's name and both columns are empty, while the token holds the originals.
    const token_t t(table);
    EXPECT_TRUE(table.table_name.empty());
    EXPECT_TRUE(table.first_column.empty());
    EXPECT_TRUE(table.second_column.empty());
    const auto& held = std::get<tabledef_ref>(t.value);
    EXPECT_EQ(held.table_name, "Table1");
    EXPECT_EQ(held.second_column, "Col2");
    EXPECT_EQ(held.item, tabledef_item_enum::headers);

    matrix_t m(2, 3, 1.0);
    const token_t mt(m);
    // The matrix argument is emptied the same way; the token keeps the 2 by 3 shape, so its column
    // count is 3.
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(std::get<matrix_t>(mt.value).size().column, 3u);
}

TEST(FormulaToken, MovedFromTokenKeepsOpcodeWithOwnedPartsEmpty)
{
    matrix_t m(2, 2, 7.0);
    token_t source(m);
    source.texts[0] = "book.xlsx";
    // After the move the source still reports opcode matrix, but its matrix and first text are
    // empty and the target holds both.
    token_t target(std::move(source));
    EXPECT_EQ(source.opcode, opcode_t::matrix);
    EXPECT_TRUE(std::get<matrix_t>(source.value).empty());
    EXPECT_FALSE(source.texts[0].has_value());
    EXPECT_EQ(std::get<matrix_t>(target.value).get_numeric(1, 1), 7.0);
    EXPECT_EQ(target.texts[0], "book.xlsx");

    // Assignment over a matrix with a matrix, then with a set.
    matrix_t other(1, 1, 3.0);
    token_t second(other);
    // Move-assigning over a token that already holds a matrix replaces it: the target's row count
    // becomes 1 and the source's matrix is empty.
    target = std::move(second);
    EXPECT_EQ(std::get<matrix_t>(target.value).size().row, 1u);
    EXPECT_TRUE(std::get<matrix_t>(second.value).empty());

    token_t set_token(range_set_t{xq::range_t(1, 1, 1, 1)});
    // Here a range set replaces the matrix alternative, and the moved-from token is left with an
    // empty set.
    target = std::move(set_token);
    EXPECT_EQ(std::get<range_set_t>(target.value).size(), 1u);
    EXPECT_TRUE(std::get<range_set_t>(set_token.value).empty());

    tabledef_ref table{"T", "C", "", tabledef_item_enum::data};
    token_t table_token(table);
    token_t moved_table(std::move(table_token));
    EXPECT_TRUE(std::get<tabledef_ref>(table_token.value).table_name.empty());

    const token_t number(2.5);
    token_t copy_source = number;
    token_t after(std::move(copy_source));
    // A double owns nothing, so a moved-from number token still reads 2.5.
    EXPECT_EQ(std::get<double>(copy_source.value), 2.5);
}

TEST(FormulaToken, CopyKeepsTheViewNotTheCharacters)
{
    const std::string formula = "\"abc\"";
    // The token views characters 1 to 3 of formula, the text between the quotes, without copying
    // them.
    const token_t text(std::string_view(formula).substr(1, 3));
    const token_t copy = text;
    // The copy points at the same address inside formula, so it is valid only while formula lives.
    EXPECT_EQ(std::get<std::string_view>(copy.value).data(), formula.data() + 1);
    EXPECT_EQ(std::get<std::string_view>(copy.value), "abc");
}

TEST(FormulaToken, VectorGrowthMovesMatricesIntact)
{
    std::vector<token_t> tokens;
    // Twenty emplace_back calls make the vector reallocate while it fills, and each matrix must
    // come through the moves with its value i at (0, 0).
    for (int i = 0; i < 20; ++i) {
        matrix_t m(1, 1, static_cast<double>(i));
        tokens.emplace_back(m);
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(std::get<matrix_t>(tokens[i].value).get_numeric(0, 0), i);
}

} // namespace
