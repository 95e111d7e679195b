#pragma once

#include "number_format/section.h"
#include "number_format/token.h"

namespace xq::numfmt {

// Groups the tokens of a whole code into sections and builds each section's rule. An invalid code
// yields no sections.
class CParser {
public:
    section_list parse(token_list tokens);

private:
    enum class bracket_outcome { kept, dropped, invalid };

    bracket_outcome read_bracket(token_t& token);
    bool push_section();
    bool conflicting() const;
    bool code_shape_is_valid() const;

    token_list m_tokens;
    section_list m_sections;
    section_t m_section;
    bool m_general = false;
    bool m_digit = false;
    bool m_fraction = false;
    bool m_exponent = false;
    bool m_date = false;
    bool m_time = false;
    // Once a "@" has occurred it stays set for the rest of the code, not just its own section.
    bool m_text = false;
    bool m_literal = false;
    dt_part m_last_elapsed = dt_part::none;
};

} // namespace xq::numfmt
