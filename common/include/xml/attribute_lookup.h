#pragma once

#include <cstdint>
#include <optional>

#include "common/include/xml/xml_node.h"

namespace xq {

// Byte-exact comparison; false when either side is null.
bool name_is(const char* a, const char* b) noexcept;
// Position of name among the first count names, or -1.
int get_value_sn(const char* name, const char* const* names, int count) noexcept;
// Value of the first attribute of that name, or null.
const char* get_attr_value(const char* name, const xml::sxml::node_attr_t* first) noexcept;
// Value of the first attribute of that name read whole as a decimal integer; nothing when it is
// absent or no such number.
std::optional<std::int64_t> get_attr_int(const char* name, const xml::sxml::node_attr_t* first) noexcept;
// Replaces each of the count names by its attribute's value (null when absent); returns how many were found.
std::uint32_t get_attr_value(const char** names, int count, const xml::sxml::node_attr_t* first) noexcept;

} // namespace xq
