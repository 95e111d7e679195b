/*
 * Parses a part's bytes into a tree whose node blocks outlive the parser, and unlinks nodes from
 * such trees. A UTF-8 byte order mark is skipped, the text goes to the parser in one call, a
 * second call with no bytes ends the input, and the blocks then move into the caller's holder.
 */
#include "xqsheet/parts/kept_part_tree.h"

#include <cstdint>
#include <string_view>

#include "common/include/general_error.h"
#include "common/include/xml/sxml_parser.h"
#include "xqsheet/parts/part.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

// As a package is read: no data nodes, prefixes and closing tags checked, a DTD met as a node.
constexpr std::int32_t parse_flags =
    sxml::no_data_nodes | sxml::validate_prefixes | sxml::validate_closing_tags | sxml::doctype_node;

} // namespace

sxml::xml_node_t* parse_part_bytes(const xml_part_t& part, xml::kept_nodes_t& blocks)
{
    const part_bytes& bytes = part.get_data();
    std::string_view text(bytes.data(), bytes.empty() ? 0 : bytes.size());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    sxml::sxml_parser parser(parse_flags);
    parser.init();
    bool doctype = false;
    // Once a doctype node is met, this node and every later one answer stop; every other node is
    // left in the tree.
    const sxml::SXML_NODE_HANDLER keep = [&doctype](const sxml::xml_node_t* node) {
        doctype = doctype || node->type == sxml::node_doctype;
        return doctype ? sxml::stop : sxml::leave;
    };
    sxml::xml_node_t* current = nullptr;
    std::size_t tail = 0;
    const char* name = part.get_target();
    if (!parser.parse(name, text.data(), text.size(), tail, current, keep))
        throw loading_error("a DTD is not allowed");
    parser.parse(name, nullptr, 0, tail, current, keep);
    // From here the returned nodes live as long as blocks does, not as long as the parser.
    blocks.reset(parser.shift_nodes_out());
    // current is the last node the parser reached. Climbing to the top and back to the first
    // sibling lets kept_document_element skip any leading top nodes that are unnamed or not
    // elements.
    while (current && current->parent)
        current = current->parent;
    while (current && current->prev_sibling)
        current = current->prev_sibling;
    return const_cast<sxml::xml_node_t*>(kept_document_element(current));
}

void unlink_kept_node(sxml::xml_node_t& node) noexcept
{
    // The node's own parent, sibling and child links stay as they were, so the subtree below it
    // can still be walked; the parent is used only when the node is its first child.
    if (node.prev_sibling)
        node.prev_sibling->next_sibling = node.next_sibling;
    else
        node.parent->first_child = node.next_sibling;
    if (node.next_sibling)
        node.next_sibling->prev_sibling = node.prev_sibling;
}

} // namespace xq
