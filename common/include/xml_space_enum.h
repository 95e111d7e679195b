#pragma once

#include <cstdint>

namespace xq::mta {

// The xml:space flag written with a text: preserve keeps its leading and trailing blanks.
enum class xml_space_enum : int32_t {
    default_ = 0,
    preserve = 1,
};

} // namespace xq::mta
