#pragma once

#include <string_view>

#include "common/include/xml/xml_node.h"
#include "xqsheet/vocabulary/namespaces.h"

namespace xq {

// Whether the element is called local in the namespace uri (one of ns::). An unprefixed name
// is compared directly (writers that leave the prefix out bind the expected vocabulary as the
// default namespace); a prefixed one matches when its prefix is bound to uri on the element or
// an ancestor, whatever the prefix is.
bool element_is(const xml::sxml::xml_node_t* node, std::string_view local,
                std::string_view uri = ns::main) noexcept;

// The value of the element's attribute local whose prefix is bound to uri (an unprefixed
// attribute belongs to no namespace); null when absent.
const char* get_ns_attr_value(const xml::sxml::xml_node_t* node, std::string_view local, std::string_view uri) noexcept;

// Whether the element's attribute has a prefix bound to uri (one of ns::).
bool attribute_in(const xml::sxml::xml_node_t* node, const xml::sxml::node_attr_t& attribute,
                  std::string_view uri) noexcept;

} // namespace xq
