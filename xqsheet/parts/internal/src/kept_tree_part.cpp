/*
 * Reads a part's bytes into a tree of kept nodes on demand and lets callers cut elements out of
 * it. A parse yields the document element and hands the nodes to the caller's blocks. Once
 * take_out__ removes something, the part adopts the tree as m_root and clears its bytes, and later
 * parses return that tree.
 */
#include "xqsheet/parts/internal/include/kept_tree_part.h"

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/sxml_parser.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

// As a package is read: no data nodes, prefixes and closing tags checked, a DTD met as a node.
constexpr std::int32_t parse_flags =
    sxml::no_data_nodes | sxml::validate_prefixes | sxml::validate_closing_tags | sxml::doctype_node;

} // namespace

kept_tree_part_t::kept_tree_part_t(xml_part_t* parent, const part_constants& constants, std::string_view uri)
    : xml_part_t(parent, constants), m_uri(uri)
{
}

kept_tree_part_t::~kept_tree_part_t() = default;

sxml::xml_node_t* kept_tree_part_t::tree__(xml::kept_nodes_t& blocks, std::string_view what)
{
    try {
        return parse__(blocks);
    } catch (const general_error& e) {
        // A failed parse is only reported: the part keeps its bytes and the caller gets null.
        runtime_message::get().add_msg("The part " + std::string(get_target()) + " is kept as it is: " +
                                       std::string(what) + " cannot be read: " + e.what());
        return nullptr;
    }
}

sxml::xml_node_t* kept_tree_part_t::parse__(xml::kept_nodes_t& blocks)
{
    if (m_root)
        return m_root;
    const part_bytes& bytes = get_data();
    std::string_view text(bytes.data(), bytes.empty() ? 0 : bytes.size());
    // A leading UTF-8 byte order mark is skipped before parsing.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    sxml::sxml_parser parser(parse_flags);
    parser.init();
    bool doctype = false;
    const sxml::SXML_NODE_HANDLER keep = [&doctype](const sxml::xml_node_t* node) {
        doctype = doctype || node->type == sxml::node_doctype;
        // Nodes before the first doctype node are left in place; from that node on, the handler
        // asks the parser to stop.
        return doctype ? sxml::stop : sxml::leave;
    };
    sxml::xml_node_t* current = nullptr;
    std::size_t tail = 0;
    const char* name = get_target();
    if (!parser.parse(name, text.data(), text.size(), tail, current, keep))
        throw loading_error("a DTD is not allowed");
    // A call with no text finishes the parse.
    parser.parse(name, nullptr, 0, tail, current, keep);
    blocks.reset(parser.shift_nodes_out());
    // From whatever node the parse ended on, climb to the top level and back to its first node,
    // then pick the document element from there.
    while (current && current->parent)
        current = current->parent;
    while (current && current->prev_sibling)
        current = current->prev_sibling;
    return const_cast<sxml::xml_node_t*>(kept_document_element(current));
}

void kept_tree_part_t::take_out__(std::span<sxml::xml_node_t* const> elements, xml::kept_nodes_t& blocks,
                                  sxml::xml_node_t* root)
{
    for (sxml::xml_node_t* element : elements)
        unlink_kept_node(*element);
    // blocks is empty when parse__ returned the adopted tree, and then only the unlinking happens.
    if (blocks) {
        m_root = root;
        keep_nodes(blocks.release(), root);
        share_data(part_bytes());
    }
}

} // namespace xq
