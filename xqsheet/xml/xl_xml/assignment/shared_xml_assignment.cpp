/*
 * Implements the base reader's tree helpers on top of the parser's node depth and ancestors, and
 * keeps a closed extension list in its part as a copy.
 */
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

#include "xqsheet/parts/part.h"

namespace xq {

shared_xml_assignment::~shared_xml_assignment() = default;

std::int32_t shared_xml_assignment::node_level(const node_t* node) noexcept
{
    return node ? node->depth : 0;
}

const shared_xml_assignment::node_t* shared_xml_assignment::parent_level(const node_t* node,
                                                                         std::int32_t level) noexcept
{
    return xml::sxml::ancestor_at(node, level);
}

shared_xml_assignment::status_t shared_xml_assignment::keep_closed_list_(const node_t* node, xml_part_t& part)
{
    const node_t* list = parent_level(node, 2);
    // Calls for descendants, and the list's own open call, answer leave so the parse keeps the
    // subtree until the list closes.
    if (node != list || !node->closed)
        return xml::sxml::leave;
    xml::sxml::xml_pool_t pool;
    xml::sxml::xml_node_t* root = copy_kept_element(pool, *list->parent, nullptr);
    copy_kept_tree(pool, *list, root);
    part.keep_nodes(pool.shift_out_allocated_space(), root);
    return xml::sxml::erase;
}

} // namespace xq
