/*
 * Parses a number-format code into sections once, at construction, and answers which section type
 * a value would use.
 */
#include "number_format/number_format.h"

#include <string>
#include <utility>

#include "number_format/code_parser.h"
#include "number_format/code_tokenizer.h"

namespace xq::numfmt {

struct number_format_t::impl {
    std::string code;
    section_list sections;
};

number_format_t::number_format_t(std::string_view code) : m_impl(std::make_unique<impl>())
{
    m_impl->code = code;
    // An empty code skips parsing and leaves no sections, so is_valid is false.
    if (code.empty())
        return;
    m_impl->sections = CParser().parse(CTokenizer(m_impl->code).tokenize());
}

number_format_t::~number_format_t() = default;

bool number_format_t::is_valid() const
{
    return !m_impl->sections.empty();
}

section_list number_format_t::take_sections()
{
    // Afterwards the object has no sections and reports itself invalid.
    return std::exchange(m_impl->sections, {});
}

format_type number_format_t::get_format_type(double value) const
{
    const section_list& sections = m_impl->sections;
    if (sections.empty())
        return format_type::none;
    const section_t& first = sections.front();
    // A first section of text kind decides for every value; otherwise a value no condition picks
    // falls back to the first section.
    if (first.kind == section_kind::text)
        return first.rule->type;
    const section_t* picked = find_section_by_condition(sections, value);
    return (picked ? picked : &first)->rule->type;
}

} // namespace xq::numfmt
