#include "xqsheet/parts/kept_nodes.h"

#include <cstring>
#include <vector>

namespace xq {

namespace {

namespace sxml = xml::sxml;

// The copy of the element alone, linked in after previous, or as the first child of parent.
sxml::xml_node_t* copy_node(sxml::xml_pool_t& pool, const sxml::xml_node_t& element, sxml::xml_node_t* parent,
                            sxml::xml_node_t* previous)
{
    sxml::xml_node_t* node = pool.allocate_node();
    node->type = element.type;
    node->closed = 1;
    node->has_prefix = element.has_prefix;
    node->prefix_length = element.prefix_length;
    if (element.name)
        pool.allocate_node_name(node, element.name, std::strlen(element.name));
    if (element.value)
        pool.allocate_node_value(node, element.value, std::strlen(element.value));
    // The pool links each new attribute first: copied from the last on, they keep their order.
    std::vector<const sxml::node_attr_t*> attributes;
    for (const sxml::node_attr_t* a = element.first_attribute; a; a = a->next)
        attributes.push_back(a);
    for (auto a = attributes.rbegin(); a != attributes.rend(); ++a)
        pool.allocate_attribute(node, (*a)->name, std::strlen((*a)->name), (*a)->value, std::strlen((*a)->value))
            ->prefix_length = (*a)->prefix_length;
    if (!parent)
        return node;
    node->parent = parent;
    node->depth = parent->depth + 1;
    if (previous) {
        previous->next_sibling = node;
        node->prev_sibling = previous;
    } else {
        parent->first_child = node;
    }
    return node;
}

sxml::xml_node_t* last_child(sxml::xml_node_t* parent) noexcept
{
    sxml::xml_node_t* last = parent ? parent->first_child : nullptr;
    while (last && last->next_sibling)
        last = last->next_sibling;
    return last;
}

} // namespace

sxml::xml_node_t* copy_kept_element(sxml::xml_pool_t& pool, const sxml::xml_node_t& element, sxml::xml_node_t* parent)
{
    return copy_node(pool, element, parent, last_child(parent));
}

sxml::xml_node_t* copy_kept_tree(sxml::xml_pool_t& pool, const sxml::xml_node_t& element, sxml::xml_node_t* parent)
{
    // A walk without recursion: the tree is as deep as the file made it.
    sxml::xml_node_t* top = copy_kept_element(pool, element, parent);
    const sxml::xml_node_t* from = &element;
    sxml::xml_node_t* to = top;
    for (;;) {
        if (from->first_child) {
            from = from->first_child;
            to = copy_node(pool, *from, to, nullptr);
            continue;
        }
        for (;;) {
            if (from == &element)
                return top;
            if (from->next_sibling) {
                from = from->next_sibling;
                to = copy_node(pool, *from, to->parent, to);
                break;
            }
            from = from->parent;
            to = to->parent;
        }
    }
}

} // namespace xq
