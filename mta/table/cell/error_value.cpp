/*
 * Maps error values to their display text, and checks stored integers against the enumeration.
 */
#include "mta/table/cell/error_value.h"

#include <array>
#include <stdexcept>
#include <string>

namespace xq::mta {

std::string_view error_value_text(error_value_enum value) noexcept
{
    static constexpr std::array<std::string_view, 9> texts{
        "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "#GETTING_DATA", "#SPILL!"};
    const auto at = static_cast<uint32_t>(value);
    // A value past the nine texts gives an empty view rather than a read past the array.
    return at < texts.size() ? texts[at] : std::string_view();
}

error_value_enum get_error_value_enum_value(int value)
{
    // Cast to unsigned, a negative input becomes huge, so this one test rejects it along with
    // values past spill.
    if (static_cast<unsigned>(value) > static_cast<unsigned>(error_value_enum::spill))
        throw std::runtime_error("Enumeration subscript out of bounds: " + std::to_string(value) + "\"");
    return static_cast<error_value_enum>(value);
}

} // namespace xq::mta
