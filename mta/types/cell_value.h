#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "common/include/datetime/datetime_base.h"
#include "mta/types/error_value_enum.h"

namespace xq::mta {

class rich_text;

namespace formula {
class formula_cell;
}

// A cell's value in the kinds of the cell store; the text views the shared-string pool.
using cell_value_t = std::variant<int32_t,                     // 0
                                  int64_t,                     // 1
                                  double,                      // 2
                                  std::string_view,            // 3
                                  bool,                        // 4
                                  datetime_base_t<1900, true>, // 5
                                  rich_text*,                  // 6
                                  formula::formula_cell*,      // 7
                                  error_value_enum>;           // 8

} // namespace xq::mta
