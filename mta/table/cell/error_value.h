#pragma once

#include <string_view>

#include "mta/types/error_value_enum.h"

namespace xq::mta {

// "#NULL!" .. "#SPILL!"; an empty text for a value outside the enumeration.
std::string_view error_value_text(error_value_enum value) noexcept;

// The error value of a stored integer; std::runtime_error for one outside the enumeration.
error_value_enum get_error_value_enum_value(int value);

} // namespace xq::mta
