#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mta/formula/formula_prop.h"
#include "mta/types/cell_value.h"

namespace xq::mta {

// A cell as the sheet reader hands it on. A text cell holds its pool index as an int32; a
// formula cell carries its text and attributes, and its cached result as the value.
struct cell_raw_t {
    int32_t row = 0;
    int32_t col = 0;
    cell_value_type type = cell_value_type::none;
    int32_t style_id = 0;
    std::optional<cell_value_t> value;
    formula::formula_prop_t prop{};
    std::string_view formula{};
    // The file's `ph` flag: the cell shows its text's phonetic guide.
    bool phonetic = false;
};

} // namespace xq::mta
