#pragma once

#include <cstdint>

#include "common/include/range.h"

namespace xq::mta::formula {

// The "t" attribute of a formula element.
enum class formula_type_enum : int32_t {
    normal = 0,
    shared = 1,
    array = 2,
    data_table = 3,
};

// The attributes a loaded formula element carries; kept as given and written back.
struct formula_prop_t {
    uint8_t ca : 1 = 0;
    uint8_t aca : 1 = 0;
    uint8_t bx : 1 = 0;
    uint8_t del1 : 1 = 0;
    uint8_t del2 : 1 = 0;
    uint8_t dt2d : 1 = 0;
    uint8_t dtr : 1 = 0;
    formula_type_enum t = formula_type_enum::normal;
    int32_t si = 0;
    coord_t r1;
    coord_t r2;
    range_t ref;

    bool operator==(const formula_prop_t&) const = default;

    // A shared formula's master carries the range it covers; its followers carry none.
    bool shared_master() const
    {
        const auto set = [](const ref_t& corner) { return corner.table_id != 0 || corner.row != 0 || corner.col != 0; };
        return t == formula_type_enum::shared && set(ref.first) && set(ref.last);
    }
};

} // namespace xq::mta::formula
