#pragma once

#include <string>

namespace xq {

// The number of a relationship id ("rId7" gives 7); std::invalid_argument or std::out_of_range on failure.
int string_to_relationship_id(const std::string& text);

} // namespace xq
