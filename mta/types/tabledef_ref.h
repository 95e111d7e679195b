#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xq::mta {

// The part of a table that a structured reference selects.
enum class tabledef_item_enum : int32_t {
    headers = 1,
    this_row = 2,
    data = 4,
    totals = 8,
    all = 16,
};

// A structured table reference such as Table1[[#Headers],[Col1]:[Col2]].
struct tabledef_ref {
    std::string table_name;
    std::string first_column;  // empty when none
    std::string second_column; // empty unless a column range was written
    tabledef_item_enum item = tabledef_item_enum::this_row;
};

// The refusal of a structured reference without a table name ("[Q1]") where no table holds it.
inline constexpr std::string_view unnamed_table_outside =
    "A table reference without a table name ([Q1], [@Q1]) can only be used in a cell of a table.";

} // namespace xq::mta
