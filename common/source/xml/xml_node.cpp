/*
 * Finds a node's ancestor at a given depth, following jump links where they don't overshoot,
 * otherwise parent links.
 */
#include "common/include/xml/xml_node.h"

namespace xq::xml::sxml {

const xml_node_t* ancestor_at(const xml_node_t* node, std::int32_t depth) noexcept
{
    if (!node || depth <= 0 || depth > node->depth)
        return nullptr;
    while (node->depth > depth)
        node = node->jump && node->jump->depth >= depth ? node->jump : node->parent;
    return node;
}

} // namespace xq::xml::sxml
