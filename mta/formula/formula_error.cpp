/*
 * Maps cell error values to formula error codes and back by a shift of one, and gives each code a
 * default message from a table indexed by code.
 */
#include "mta/formula/formula_error.h"

#include <array>

namespace xq::mta::formula {

namespace {

constexpr int32_t last_code = static_cast<int32_t>(err::formula_error_enum::spill_error);

// Entry 0 belongs to none, which err_msg never reads.
constexpr std::array<std::string_view, last_code + 1> code_texts = {
    "",
    "Range disjoint",
    "Divided by zero",
    "Incompatible type",
    "Invalid reference",
    "Undefined name",
    "Outside domain",
    "Invalid range",
    "Invalid value",
    "Spill error",
};

} // namespace

formula_error::formula_error(error_value_enum value)
{
    const int32_t v = static_cast<int32_t>(value);
    // Value 0 becomes code 1, and value 8 becomes code 9, the last.
    if (v >= 0 && v < last_code)
        m_code = static_cast<err::formula_error_enum>(v + 1);
}

error_value_enum formula_error::get_err_value() const noexcept
{
    const int32_t code = static_cast<int32_t>(m_code);
    if (code < 1 || code > last_code)
        return error_value_enum::ref;
    return static_cast<error_value_enum>(code - 1);
}

std::string_view formula_error::err_msg() const
{
    const int32_t code = static_cast<int32_t>(m_code);
    // The cached text is filled only while empty, so a given message is kept; for none it stays
    // empty.
    if (m_message.empty() && code >= 1 && code <= last_code)
        m_message = code_texts[code];
    return m_message;
}

} // namespace xq::mta::formula
