#pragma once

#include <cstdint>
#include <string_view>

namespace xq::mta {

// Identifies a defined name; the name views text owned by whoever holds the formula.
struct defined_name_key {
    std::string_view name;
    // -1 for a name of the whole workbook, else the id of the table the name is local to.
    int32_t local_sheet_id = -1;
};

} // namespace xq::mta
