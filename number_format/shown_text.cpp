/*
 * Renders a number through a format code: rendered parses the code and picks a section by sign,
 * then section_text writes the value through that section's rule according to its format type. Any
 * step that cannot render returns nullopt, and shown_text turns that, or a general_error thrown
 * while parsing, into the General text.
 */
#include "number_format/shown_text.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/include/general_error.h"
#include "number_format/datetime_text.h"
#include "number_format/digits_text.h"
#include "number_format/general_text.h"
#include "number_format/number_format.h"
#include "number_format/token_text.h"

namespace xq::numfmt {

namespace {

// General with literal text around it ("General\" kg\"").
std::optional<std::string> general_section_text(const rule_base_t& rule, double value)
{
    // One token that token_text cannot render makes the whole section unrendered.
    std::string out;
    for (const token_t& t : rule.tokens) {
        if (t.kind == token_kind::general) {
            out += general_text(value);
            continue;
        }
        const std::optional<std::string> text = token_text(t);
        if (!text)
            return std::nullopt;
        out += *text;
    }
    return out;
}

std::optional<std::string> section_text(const rule_base_t& rule, double value, bool signed_section, bool date1904)
{
    const double magnitude = std::abs(value);
    // Only a lone section writes the minus itself; the negative section of a code with several
    // sections shows the magnitude.
    const std::string sign = signed_section && value < 0 ? "-" : "";
    std::optional<shown_magnitude> text;
    switch (rule.type) {
    case format_type::general: return general_section_text(rule, signed_section ? value : magnitude);
    case format_type::empty: return std::string();
    case format_type::literal: return general_section_text(rule, magnitude);
    case format_type::number: text = digits_text(static_cast<const number_rule_t&>(rule), magnitude); break;
    case format_type::exponential: text = exponential_text(static_cast<const exponential_rule_t&>(rule), magnitude); break;
    case format_type::fraction: text = fraction_text(static_cast<const fraction_rule_t&>(rule), magnitude); break;
    case format_type::date:
    case format_type::time:
    case format_type::datetime:
        // A negative value has no date or time, so it falls back to General.
        if (value < 0)
            return std::nullopt;
        return datetime_text(static_cast<const datetime_rule_t&>(rule), value, date1904);
    // Text, error and any other format type are not rendered.
    default: return std::nullopt;
    }
    if (!text)
        return std::nullopt;
    // A negative number rounded to zero shows no minus.
    if (text->zero)
        return std::move(text->text);
    return sign + text->text;
}

std::optional<std::string> rendered(std::string_view code, double value, bool date1904)
{
    number_format_t format(code);
    const section_list sections = format.take_sections();
    std::vector<const section_t*> numeric;
    for (const section_t& section : sections) {
        // Any condition makes the whole code unrendered, because sections are picked by sign alone
        // here.
        if (section.condition)
            return std::nullopt;
        // Text sections are skipped, and only the first three others count.
        if (section.kind != section_kind::text && numeric.size() < 3)
            numeric.push_back(&section);
    }
    if (numeric.empty())
        return std::nullopt;
    const section_t* picked = numeric[0];
    // With three sections, -5 takes the second and 0 the third; with two sections, 0 stays on the
    // first.
    if (value < 0 && numeric.size() >= 2)
        picked = numeric[1];
    else if (value == 0 && numeric.size() == 3)
        picked = numeric[2];
    return section_text(*picked->rule, value, picked == numeric[0] && numeric.size() == 1, date1904);
}

} // namespace

std::string shown_text(std::string_view code, double value, bool date1904)
{
    try {
        // A nullopt from rendered falls through to the General text below, just as an exception
        // does.
        if (std::optional<std::string> text = rendered(code, value, date1904))
            return std::move(*text);
    } catch (const general_error&) {
        // A malformed code shows the number as General does.
    }
    return general_text(value);
}

} // namespace xq::numfmt
