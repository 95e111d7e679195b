#include "xqsheet/parts/xml_namespaces.h"

#include <cstring>

namespace xq {

namespace {

constexpr std::string_view xmlns_colon = "xmlns:";

// The URI the prefix is bound to in the node's scope: the nearest declaration wins.
const char* bound_uri(const xml::sxml::xml_node_t* node, std::string_view prefix) noexcept
{
    for (; node; node = node->parent) {
        for (const xml::sxml::node_attr_t* a = node->first_attribute; a; a = a->next) {
            const std::string_view name(a->name);
            if (name.size() == xmlns_colon.size() + prefix.size() && name.starts_with(xmlns_colon) &&
                name.substr(xmlns_colon.size()) == prefix)
                return a->value;
        }
    }
    return nullptr;
}

// Whether the prefixed name [prefix]:local is bound to ns in the node's scope.
bool prefixed_name_is(const xml::sxml::xml_node_t* scope, std::string_view name, std::size_t prefix_length,
                      std::string_view local, xml_namespace ns) noexcept
{
    if (name.size() != prefix_length + 1 + local.size() || name.substr(prefix_length + 1) != local)
        return false;
    const char* uri = bound_uri(scope, name.substr(0, prefix_length));
    return uri && std::strcmp(uri, namespace_uri(ns)) == 0;
}

} // namespace

const char* namespace_uri(xml_namespace ns) noexcept
{
    switch (ns) {
    case xml_namespace::spreadsheetml:
        return "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    case xml_namespace::spreadsheet_drawing:
        return "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
    case xml_namespace::drawingml:
        return "http://schemas.openxmlformats.org/drawingml/2006/main";
    case xml_namespace::relationships:
        return "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    case xml_namespace::package_relationships:
        return "http://schemas.openxmlformats.org/package/2006/relationships";
    case xml_namespace::content_types:
        return "http://schemas.openxmlformats.org/package/2006/content-types";
    }
    return "";
}

bool element_is(const xml::sxml::xml_node_t* node, std::string_view local, xml_namespace ns) noexcept
{
    if (!node || !node->name)
        return false;
    if (!node->has_prefix)
        return local == node->name;
    return prefixed_name_is(node, node->name, static_cast<std::size_t>(node->prefix_length), local, ns);
}

const char* get_ns_attr_value(const xml::sxml::xml_node_t* node, std::string_view local, xml_namespace ns) noexcept
{
    if (!node)
        return nullptr;
    for (const xml::sxml::node_attr_t* a = node->first_attribute; a; a = a->next) {
        if (a->prefix_length > 0 &&
            prefixed_name_is(node, a->name, static_cast<std::size_t>(a->prefix_length), local, ns))
            return a->value;
    }
    return nullptr;
}

bool attribute_in(const xml::sxml::xml_node_t* node, const xml::sxml::node_attr_t& attribute,
                  xml_namespace ns) noexcept
{
    if (attribute.prefix_length <= 0)
        return false;
    const char* uri = bound_uri(node, std::string_view(attribute.name, static_cast<std::size_t>(attribute.prefix_length)));
    return uri && std::strcmp(uri, namespace_uri(ns)) == 0;
}

} // namespace xq
