#pragma once

#include "common/include/xml/xml_node.h"

namespace xq::xml::sxml {

// Calls visit with the element and every node below it, in document order, without recursion:
// a kept tree is as deep as its file made it.
template <class Visit>
void for_each_in_tree(const xml_node_t& element, Visit&& visit)
{
    const xml_node_t* node = &element;
    for (;;) {
        visit(*node);
        if (node->first_child) {
            node = node->first_child;
            continue;
        }
        while (node != &element && !node->next_sibling)
            node = node->parent;
        if (node == &element)
            return;
        node = node->next_sibling;
    }
}

} // namespace xq::xml::sxml
