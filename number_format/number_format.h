#pragma once

#include <memory>
#include <string_view>

#include "number_format/format_type.h"
#include "number_format/section.h"

namespace xq::numfmt {

// One number-format code parsed into its sections. Parsing is a single linear pass that never
// evaluates anything; malformed UTF-8 and malformed conditions raise numfmt_error, every other fault
// leaves the code without sections.
class number_format_t {
public:
    explicit number_format_t(std::string_view code);
    ~number_format_t();
    number_format_t(const number_format_t&) = delete;
    number_format_t& operator=(const number_format_t&) = delete;

    bool is_valid() const;
    // Moves the sections out; the object is left without sections.
    section_list take_sections();
    // The format type of the section that applies to the value; none without sections.
    format_type get_format_type(double value) const;

private:
    struct impl;
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::numfmt
