#pragma once

#include <string_view>
#include <vector>

#include "fake_context.h"
#include "mta/formula/parser/formula_parser.h"

namespace parse_support {

// The tokens of a text the parser accepts; a refusal fails the test.
inline std::vector<xq::mta::formula::token_t> tokens_of(fake_context& context, std::string_view text,
                                                        xq::coord_t origin = {1, 1, 1})
{
    xq::mta::formula::formula_parser parser(context, origin, text);
    EXPECT_TRUE(parser.parse()) << text;
    return std::move(parser.get_tokens());
}

inline std::vector<int> opcodes_of(const std::vector<xq::mta::formula::token_t>& tokens)
{
    std::vector<int> out;
    for (const auto& token : tokens)
        out.push_back(static_cast<int>(token.opcode));
    return out;
}

// The one token a text gives.
inline xq::mta::formula::token_t single(fake_context& context, std::string_view text, xq::coord_t origin = {1, 1, 1})
{
    auto tokens = tokens_of(context, text, origin);
    EXPECT_EQ(tokens.size(), 1u) << text;
    return tokens.empty() ? xq::mta::formula::token_t(0.0) : std::move(tokens.front());
}

} // namespace parse_support
