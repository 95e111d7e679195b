/*
 * Tests formula_error, which pairs an error code with a message, converts to and from cell error
 * values, and is thrown as a std::exception.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "mta/formula/formula_error.h"

namespace {

using xq::mta::error_value_enum;
using xq::mta::formula::formula_error;
using code_t = xq::mta::formula::err::formula_error_enum;

TEST(FormulaError, CellErrorValuesRoundTripWithTheirTexts)
{
    constexpr std::string_view texts[] = {"Range disjoint", "Divided by zero", "Incompatible type",
                                          "Invalid reference", "Undefined name", "Outside domain",
                                          "Invalid range", "Invalid value", "Spill error"};
    // Error value v maps to code v + 1, back to v, and to the text at index v.
    for (int v = 0; v <= 8; ++v) {
        const formula_error e(static_cast<error_value_enum>(v));
        EXPECT_EQ(static_cast<int>(e.code()), v + 1);
        EXPECT_EQ(static_cast<int>(e.get_err_value()), v);
        EXPECT_EQ(e.err_msg(), texts[v]);
    }
}

TEST(FormulaError, UnmappedValuesGiveNoCodeAndRef)
{
    // Values outside 0 to 8, a default error, and code 10 all give no message and report ref.
    for (int v : {9, -1, 1000}) {
        const formula_error e(static_cast<error_value_enum>(v));
        EXPECT_EQ(e.code(), code_t::none) << v;
        EXPECT_EQ(e.err_msg(), "") << v;
        EXPECT_EQ(e.get_err_value(), error_value_enum::ref) << v;
    }
    const formula_error none;
    EXPECT_EQ(none.get_err_value(), error_value_enum::ref);
    EXPECT_EQ(none.err_msg(), "");
    const formula_error beyond(static_cast<code_t>(10));
    EXPECT_EQ(beyond.get_err_value(), error_value_enum::ref);
    EXPECT_EQ(beyond.err_msg(), "");
}

TEST(FormulaError, MessageIsFilledOnceAndOwnMessageWins)
{
    const formula_error plain(code_t::invalid_reference);
    const std::string_view first = plain.err_msg();
    EXPECT_EQ(first, "Invalid reference");
    // The message is stored on first use, so later calls return the same pointer.
    EXPECT_EQ(plain.err_msg().data(), first.data()); // stored, not rebuilt

    // Given text replaces the default message, while the error value still follows the code.
    const formula_error own(code_t::divided_by_zero, "my text");
    EXPECT_EQ(own.err_msg(), "my text");
    EXPECT_EQ(own.get_err_value(), error_value_enum::div0);

    // A copy carries both fields.
    const formula_error copy = own;
    EXPECT_EQ(copy.code(), code_t::divided_by_zero);
    EXPECT_EQ(copy.err_msg(), "my text");
}

TEST(FormulaError, ThrowsAsStandardException)
{
    try {
        throw formula_error(code_t::spill_error);
    } catch (const std::exception& e) {
        const auto* fe = dynamic_cast<const formula_error*>(&e);
        ASSERT_NE(fe, nullptr);
        EXPECT_EQ(fe->err_msg(), "Spill error");
    }
}

} // namespace
