/*
 * Builds formula token values of each kind for operator tests and checks matrix results. Each
 * helper names its variant alternative by index, from 0 up to 11, so a value holds exactly that
 * kind rather than one an argument could convert to.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "mta/formula/formula_token.h"

// Operand values for the operator tests.
namespace operand_values {

using xq::mta::formula::token_value_t;

inline token_value_t num(double x) { return token_value_t(std::in_place_index<0>, x); }
inline token_value_t flag(bool b) { return token_value_t(std::in_place_index<1>, b); }
inline token_value_t text(std::string_view s) { return token_value_t(std::in_place_index<2>, s); }
inline token_value_t dt(std::int64_t ticks) { return token_value_t(std::in_place_index<3>, ticks); }
// A rows by cols matrix with every element set to fill.
inline token_value_t matrix(size_t rows, size_t cols, double fill)
{
    return token_value_t(std::in_place_index<10>, xq::mta::formula::matrix_t(rows, cols, fill));
}

// One value of each kind that no operator computes with.
inline std::vector<token_value_t> unsupported_kinds()
{
    using namespace xq::mta::formula;
    return {
        token_value_t(std::in_place_index<4>, xq::ref_t{}),
        token_value_t(std::in_place_index<5>, xq::range_t(1, 1, 2, 2)),
        token_value_t(std::in_place_index<6>, range_set_t{}),
        token_value_t(std::in_place_index<7>, xq::mta::defined_name_key{}),
        token_value_t(std::in_place_index<8>, xq::mta::tabledef_ref{}),
        token_value_t(std::in_place_index<9>, function_opcode_t{5}),
        token_value_t(std::in_place_index<11>, err::formula_error_enum::divided_by_zero),
    };
}

// Checks that the value is a matrix of the given size with every element empty.
inline void expect_empty_matrix(const token_value_t& v, size_t rows, size_t cols)
{
    ASSERT_EQ(v.index(), 10u);
    const auto& m = std::get<10>(v);
    EXPECT_EQ(m.size().row, rows);
    EXPECT_EQ(m.size().column, cols);
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < cols; ++c)
            EXPECT_EQ(m.get_type(r, c), mdds::mtm::element_empty);
}

} // namespace operand_values
