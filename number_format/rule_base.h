#pragma once

#include <memory>

#include "number_format/format_type.h"
#include "number_format/token.h"

namespace xq::numfmt {

// The rule of one section: its format type and its tokens. General, empty, literal and text sections
// use this record as it is; the other format types derive from it.
class rule_base_t {
public:
    rule_base_t(format_type type, token_list tokens) : type(type), tokens(std::move(tokens)) {}
    virtual ~rule_base_t() = default;

    // A section that mixes kinds of format it cannot hold: its tokens give way to one error marker.
    static std::unique_ptr<rule_base_t> make_error_rule(token_list& tokens);

    format_type type;
    token_list tokens;
};

} // namespace xq::numfmt
