#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "fake_context.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/formula_interpreter.h"
#include "mta/formula/parser/formula_parser.h"

// A fake context with one formula cell whose tokens are parsed from its text or given.
struct interpreter_fixture {
    fake_context context;
    std::unique_ptr<xq::mta::formula::formula_cell> cell;

    // The cell's tokens view its own text, so they live as long as it.
    xq::mta::formula::formula_cell& parsed(std::string_view text, xq::coord_t at = {1, 1, 1})
    {
        cell = std::make_unique<xq::mta::formula::formula_cell>(context, at, text);
        xq::mta::formula::formula_parser parser(context, at, cell->get_expr());
        EXPECT_TRUE(parser.parse()) << text;
        cell->tokens() = std::move(parser.get_tokens());
        return *cell;
    }

    xq::mta::formula::formula_cell& given(std::vector<xq::mta::formula::token_t> tokens, xq::coord_t at = {1, 1, 1})
    {
        cell = std::make_unique<xq::mta::formula::formula_cell>(context, at, "");
        cell->tokens() = std::move(tokens);
        return *cell;
    }

    // Interprets the cell and returns its cached value.
    const std::optional<xq::mta::formula::formula_result_t>& run()
    {
        xq::mta::formula::formula_interpreter(*cell).interpret();
        return cell->get_formula_value();
    }

    const std::vector<xq::mta::formula::token_t>& collected()
    {
        xq::mta::formula::formula_interpreter(*cell).get_reference_tokens();
        return cell->reference_tokens__();
    }
};

// The ranges held by reference tokens.
inline std::vector<xq::range_t> ranges_of(const std::vector<xq::mta::formula::token_t>& tokens)
{
    std::vector<xq::range_t> out;
    for (const auto& token : tokens)
        out.push_back(std::get<xq::range_t>(token.value));
    return out;
}

inline xq::range_t cells(int32_t table, int32_t r1, int32_t c1, int32_t r2, int32_t c2)
{
    return {xq::ref_t(table, r1, c1), xq::ref_t(table, r2, c2)};
}
