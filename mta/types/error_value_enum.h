#pragma once

#include <cstdint>

namespace xq::mta {

// A cell's error value as stored in the cell table, "#NULL!" to "#SPILL!".
enum class error_value_enum : int32_t {
    null_error = 0,   // #NULL!
    div0 = 1,         // #DIV/0!
    value = 2,        // #VALUE!
    ref = 3,          // #REF!
    name = 4,         // #NAME?
    num = 5,          // #NUM!
    na = 6,           // #N/A
    getting_data = 7, // #GETTING_DATA
    spill = 8,        // #SPILL!
};

} // namespace xq::mta
