#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "common/include/datetime/datetime_base.h"
#include "mta/types/error_value_enum.h"

namespace xq::mta {

class rich_text;

namespace formula {
class formula_cell;
}

// One cell's value as the accessor and the sheet reader's raw records carry it. Texts and
// rich texts live in the shared-string pool, formula cells in their column.
using cell_value_t = std::variant<int32_t, int64_t, double, std::string_view, bool, datetime_base_t<1900, true>,
                                  const rich_text*, const formula::formula_cell*, error_value_enum>;

// The runs of a rich text joined, for code that sees rich texts only through cell values.
std::string plain_text(const rich_text& text);

// The kind of a cell value.
enum class cell_value_type : uint8_t {
    none = 0,
    int32 = 1,
    int64 = 2,
    number = 3,
    text = 4,
    rich_text = 5,
    boolean = 6,
    datetime = 7,
    formula = 8,
    error = 9,
};

} // namespace xq::mta
