#pragma once

#include <cstdint>

namespace xq::mta {

// What a cell holds as the public interface reports it.
enum class cell_role_enum : int32_t {
    formula = 0, // a formula cell without a cached result
    empty = 1,
    number = 2,
    text = 3,
    boolean = 4,
    datetime = 5,
    error = 6,
};

} // namespace xq::mta
