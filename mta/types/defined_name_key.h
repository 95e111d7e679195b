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

// Scopes of names a formula uses that are no defined names of the workbook: a parameter of
// LET or LAMBDA, and a name of an external workbook the workbook links to ("[1]!Rate").
inline constexpr int32_t parameter_scope = -2;
inline constexpr int32_t external_scope = -3;

} // namespace xq::mta
