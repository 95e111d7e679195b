#pragma once

#include <string_view>

#include "mta/types/error_value_enum.h"

namespace xq::mta {

// "#NULL!" .. "#SPILL!"; an empty text for a value outside the enumeration.
std::string_view error_value_text(error_value_enum value) noexcept;

} // namespace xq::mta
