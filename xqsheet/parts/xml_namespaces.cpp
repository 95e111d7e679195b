#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

constexpr std::string_view xmlns_colon = "xmlns:";

// The URI a name's prefix is bound to: as the parser resolved it where it read the name, or, for
// a node it did not read, the nearest declaration in the node's scope.
const char* bound_uri(const xml::sxml::xml_node_t* node, const char* resolved, std::string_view prefix) noexcept
{
    if (resolved)
        return resolved;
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

// Whether the prefixed name [prefix]:local, resolved as given, is bound to uri in the node's scope.
bool prefixed_name_is(const xml::sxml::xml_node_t* scope, std::string_view name, std::size_t prefix_length,
                      const char* resolved, std::string_view local, std::string_view uri) noexcept
{
    if (name.size() != prefix_length + 1 + local.size() || name.substr(prefix_length + 1) != local)
        return false;
    const char* bound = bound_uri(scope, resolved, name.substr(0, prefix_length));
    return bound && std::string_view(bound) == uri;
}

} // namespace

bool element_is(const xml::sxml::xml_node_t* node, std::string_view local, std::string_view uri) noexcept
{
    if (!node || !node->name)
        return false;
    if (!node->has_prefix) {
        // Compared as it is read, without measuring the name first: every cell asks this.
        const char* name = node->name;
        for (const char c : local)
            if (*name++ != c)
                return false;
        return *name == '\0';
    }
    return prefixed_name_is(node, node->name, static_cast<std::size_t>(node->prefix_length), node->uri, local, uri);
}

const char* get_ns_attr_value(const xml::sxml::xml_node_t* node, std::string_view local, std::string_view uri) noexcept
{
    if (!node)
        return nullptr;
    for (const xml::sxml::node_attr_t* a = node->first_attribute; a; a = a->next) {
        if (a->prefix_length > 0 &&
            prefixed_name_is(node, a->name, static_cast<std::size_t>(a->prefix_length), a->uri, local, uri))
            return a->value;
    }
    return nullptr;
}

bool attribute_in(const xml::sxml::xml_node_t* node, const xml::sxml::node_attr_t& attribute,
                  std::string_view uri) noexcept
{
    if (attribute.prefix_length <= 0)
        return false;
    const char* bound = bound_uri(node, attribute.uri,
                                  std::string_view(attribute.name, static_cast<std::size_t>(attribute.prefix_length)));
    return bound && std::string_view(bound) == uri;
}

} // namespace xq
