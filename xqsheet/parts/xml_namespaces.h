#pragma once

#include <string_view>

#include "common/include/xml/xml_node.h"

namespace xq {

// The vocabularies the readers take names from.
enum class xml_namespace {
    spreadsheetml,       // the parts' own elements
    spreadsheet_drawing, // drawing anchors and markers
    drawingml,           // pictures and their blips
    relationships,       // r:id, r:embed
    package_relationships, // the elements of a relationships part
    content_types,         // the elements of "[Content_Types].xml"
};

const char* namespace_uri(xml_namespace ns) noexcept;

// Whether the element is called local in ns. An unprefixed name is compared directly (writers
// that leave the prefix out bind the expected vocabulary as the default namespace); a prefixed
// one matches when its prefix is bound to ns on the element or an ancestor, whatever the
// prefix is.
bool element_is(const xml::sxml::xml_node_t* node, std::string_view local,
                xml_namespace ns = xml_namespace::spreadsheetml) noexcept;

// The value of the element's attribute local whose prefix is bound to ns (an unprefixed
// attribute belongs to no namespace); null when absent.
const char* get_ns_attr_value(const xml::sxml::xml_node_t* node, std::string_view local, xml_namespace ns) noexcept;

// Whether the element's attribute has a prefix bound to ns.
bool attribute_in(const xml::sxml::xml_node_t* node, const xml::sxml::node_attr_t& attribute,
                  xml_namespace ns) noexcept;

} // namespace xq
