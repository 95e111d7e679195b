#pragma once

#include <memory>

#include "number_format/rule_base.h"

namespace xq::numfmt {

// Date and time parts (format type date, time or datetime) with the 12-hour flag.
class datetime_rule_t : public rule_base_t {
public:
    datetime_rule_t() : rule_base_t(format_type::datetime, {}) {}

    // A date-time rule, an error rule (digit placeholders in a date or time section), or nothing.
    static std::unique_ptr<rule_base_t> parse(token_list& tokens);

    bool twelve_hour = false;
};

} // namespace xq::numfmt
