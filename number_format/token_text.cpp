/*
 * Maps one non-digit token to the text it adds, or to nullopt for a token it cannot render, which
 * makes general_section_text give up on the whole section.
 */
#include "number_format/token_text.h"

namespace xq::numfmt {

std::optional<std::string> token_text(const token_t& token)
{
    switch (token.kind) {
    case token_kind::literal: return token.text;
    case token_kind::skip_width: return std::string(" ");
    case token_kind::fill:
    case token_kind::scaling_marker:
    case token_kind::group_separator: return std::string();
    case token_kind::fraction_slash: return std::string("/");
    case token_kind::international:
        // "[$€-407]" shows "€", "[$-409]" nothing.
        return token.text.substr(1, token.text.find('-') == std::string::npos ? std::string::npos : token.text.find('-') - 1);
    case token_kind::symbol:
        if (token.is_symbol(symbol_kind::percent))
            return std::string("%");
        if (token.is_symbol(symbol_kind::thousands_separator))
            return std::string(",");
        if (token.is_symbol(symbol_kind::decimal_point))
            return std::string(".");
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace xq::numfmt
