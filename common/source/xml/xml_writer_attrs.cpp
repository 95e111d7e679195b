/*
 * Writes typed values as attributes. Integers go through plain_attr unescaped, because to_chars
 * emits only digits and a sign, while doubles and booleans go through attr, which escapes. The
 * _if, _true and _enum forms write nothing when the value equals its absent marker.
 */
#include <charconv>

#include "common/include/number_class.h"
#include "common/include/xml/xml_writer.h"

namespace xq::xml {

namespace {

// Long enough for any double in fixed notation with six decimals (about 310 digits).
constexpr std::size_t number_capacity = 400;

} // namespace

void xml_writer::attr_int(std::string_view name, std::int64_t value)
{
    // The longest int64 in decimal, -9223372036854775808, is 20 characters, so to_chars always
    // fits and end is never the error position.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    plain_attr(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void xml_writer::attr_bool(std::string_view name, bool value)
{
    attr(name, value ? "1" : "0");
}

void xml_writer::attr_fixed(std::string_view name, double value)
{
    char buffer[number_capacity];
    // Six fixed decimals: 2.5 gives "2.500000", -0.0001 gives "-0.000100".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
    attr(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void xml_writer::attr_trimmed(std::string_view name, double value)
{
    attr(name, trim_double_string(value));
}

void xml_writer::attr_g15(std::string_view name, double value)
{
    char buffer[32];
    // Fifteen significant digits, shortest of fixed or exponent: 0.1 gives "0.1", 1e20 gives
    // "1e+20". The longest, such as "-1.23456789012345e-308", is 22 characters.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    attr(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void xml_writer::attr_int_if(std::string_view name, std::int64_t value, std::int64_t missing)
{
    // A caller passes the value that means unset, e.g. -1, and gets no attribute at all.
    if (value != missing)
        attr_int(name, value);
}

void xml_writer::attr_if(std::string_view name, std::string_view text)
{
    if (!text.empty())
        attr(name, text);
}

void xml_writer::attr_true(std::string_view name, bool flag)
{
    if (flag)
        attr(name, "1");
}

void xml_writer::attr_enum(std::string_view name, std::size_t position, std::span<const std::string_view> names,
                           std::size_t missing)
{
    // A position past the table writes nothing, as the missing position does, rather than reading
    // out of range.
    if (position != missing && position < names.size())
        attr(name, names[position]);
}

} // namespace xq::xml
