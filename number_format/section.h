#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "number_format/attributes.h"
#include "number_format/rule_base.h"

namespace xq::numfmt {

// One ";"-separated section of a number-format code: its rule and bracketed attributes.
struct section_t {
    section_kind kind = section_kind::other;
    std::optional<international_t> international;
    std::optional<switch_t> dbnum_switch;
    std::optional<condition_t> condition;
    std::optional<color_t> color;
    std::unique_ptr<rule_base_t> rule;

    bool is_number_section() const { return !rule || rule->type != format_type::text; }
};

using section_list = std::vector<section_t>;

} // namespace xq::numfmt

namespace xq::numfmt {

// The first section whose condition holds for the value; sections without a condition are passed over.
const section_t* find_section_by_condition(const section_list& sections, double value);

} // namespace xq::numfmt
