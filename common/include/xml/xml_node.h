#pragma once

#include <cstdint>
#include <functional>

namespace xq::xml::sxml {

// Node type codes.
enum node_type : std::int32_t {
    node_root = 0,
    node_element = 1,
    node_data = 2,
    node_cdata = 3,
    node_comment = 4,
    node_declaration = 5,
    node_doctype = 6,
    node_pi = 7,
};

// A node handler's answer to the parser.
enum status_t : std::int32_t {
    erase = 1,
    leave = 2,
    stop = 3,
    error = 4,
};

struct node_attr_t {
    std::int32_t prefix_length;
    char* name;
    char* value;
    node_attr_t* next;
    // The namespace the name's prefix is bound to where the parser read it, empty when bound to
    // none; null for a name without prefix or one the parser did not read (a copy).
    const char* uri;
};

struct xml_node_t {
    std::int32_t type;
    std::int32_t status;
    std::uint8_t closed;
    std::uint8_t has_prefix;
    std::int32_t prefix_length;
    // 1 for a node without parent; the parser counts it as it links the node in.
    std::int32_t depth;
    char* name;
    // As an attribute's uri, for the element's name.
    const char* uri;
    char* value;
    node_attr_t* first_attribute;
    xml_node_t* parent;
    // An ancestor further up (a skew-binary jump), so that an ancestor at a given depth is
    // found in logarithmic steps however deep the node is; null where only parent leads up.
    xml_node_t* jump;
    xml_node_t* first_child;
    xml_node_t* prev_sibling;
    xml_node_t* next_sibling;
};

// The node's ancestor at that depth (the node itself at its own), or null.
const xml_node_t* ancestor_at(const xml_node_t* node, std::int32_t depth) noexcept;

using SXML_NODE_HANDLER = std::function<status_t(const xml_node_t*)>;

} // namespace xq::xml::sxml
