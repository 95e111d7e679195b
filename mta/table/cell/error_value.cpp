#include "mta/table/cell/error_value.h"

#include <array>

namespace xq::mta {

std::string_view error_value_text(error_value_enum value) noexcept
{
    static constexpr std::array<std::string_view, 9> texts{
        "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "#GETTING_DATA", "#SPILL!"};
    const auto at = static_cast<uint32_t>(value);
    return at < texts.size() ? texts[at] : std::string_view();
}

} // namespace xq::mta
