#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "common/include/range.h"
#include "mta/formula/formula_token.h"

namespace xq::mta::formula {

class model_context;

// Deeper parentheses, or longer runs of operators without an operand between them, are
// refused: later stages walk them recursively.
inline constexpr int32_t max_formula_nesting = 256;

// Turns the text of one formula (without its "=") into tokens in source order, relative
// references encoded against the origin cell. Built for one text and run once. Text and
// defined-name tokens view the text, which must outlive them.
class formula_parser {
public:
    // Throws general_error unless the context's reference mode is 3 (A1) or 4 (R1C1).
    formula_parser(model_context& context, const coord_t& origin, std::string_view formula);
    ~formula_parser();
    formula_parser(const formula_parser&) = delete;
    formula_parser& operator=(const formula_parser&) = delete;

    // False, with the reason as the last message, when the text is refused. Throws
    // std::runtime_error for unclosed function calls and array constants ("Incomplete
    // parentheses.") and for number literals past the double range ("value overflow: ").
    bool parse();

    std::vector<token_t>& get_tokens();
    const std::vector<token_t>& get_tokens() const;

    class impl;

private:
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta::formula
