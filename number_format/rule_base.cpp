/*
 * Clears the caller's tokens and returns an error rule whose only token is one error marker.
 */
#include "number_format/rule_base.h"

namespace xq::numfmt {

std::unique_ptr<rule_base_t> rule_base_t::make_error_rule(token_list& tokens)
{
    tokens.clear();
    token_list marker;
    marker.push_back(token_t::make(token_kind::error_marker));
    return std::make_unique<rule_base_t>(format_type::error, std::move(marker));
}

} // namespace xq::numfmt
