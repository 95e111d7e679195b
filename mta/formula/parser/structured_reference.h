#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "mta/types/tabledef_ref.h"

namespace xq::mta::formula {

// Reads a structured table reference such as Table1[[#Headers],[Col1]:[Col2]] whose first
// opening bracket stands at the given position (after the table name). Nothing when the
// text is not one: an unknown "#" item, a third column, nesting three deep, unbalanced
// brackets, text after the last bracket or a bad escape.
std::optional<tabledef_ref> read_structured_reference(std::string_view name, std::size_t bracket);

} // namespace xq::mta::formula
