#pragma once

#include <cstdint>
#include <string_view>

namespace xq::mta {

// A cell's error value, stored as a 32-bit integer in the column's error block.
enum class error_value_enum : int32_t {
    null_ = 0,
    div_0 = 1,
    value = 2,
    ref = 3,
    name = 4,
    num = 5,
    na = 6,
    getting_data = 7,
    spill = 8,
};

// "#NULL!" .. "#SPILL!"; an empty text for a value outside the enumeration.
std::string_view error_value_text(error_value_enum value) noexcept;

} // namespace xq::mta
