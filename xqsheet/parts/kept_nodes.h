#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/include/xml/namespace_scope.h"
#include "common/include/xml/xml_pool.h"

namespace xq::xml {

// The parser blocks that hold a parse tree kept after its file was read.
struct kept_nodes_deleter {
    void operator()(sxml::xml_pool_t::header_t* blocks) const noexcept
    {
        // Kept blocks come from the parser's default allocator, which a default pool frees.
        sxml::xml_pool_t().free_allocated_space(blocks);
    }
};

using kept_nodes_t = std::unique_ptr<sxml::xml_pool_t::header_t, kept_nodes_deleter>;

} // namespace xq::xml

namespace xq {

// The first element of the kept tree that starts at top, or null.
inline const xml::sxml::xml_node_t* kept_document_element(const xml::sxml::xml_node_t* top) noexcept
{
    using xml::sxml::node_element;
    using xml::sxml::node_root;
    while (top && !((top->type == node_root || top->type == node_element) && top->name))
        top = top->next_sibling;
    return top;
}

// Copies of parsed nodes in a pool of their own, for a part that keeps one element of a parse
// whose other nodes go. Each is linked in as the last child of parent (none: a tree of its own).
// The element alone: its name, text and attributes.
xml::sxml::xml_node_t* copy_kept_element(xml::sxml::xml_pool_t& pool, const xml::sxml::xml_node_t& element,
                                         xml::sxml::xml_node_t* parent);
// The element with everything below it.
xml::sxml::xml_node_t* copy_kept_tree(xml::sxml::xml_pool_t& pool, const xml::sxml::xml_node_t& element,
                                      xml::sxml::xml_node_t* parent);

// Whether test holds for an element at or below top: a walk without recursion or memory, as a
// kept tree is as deep as the file made it.
template <typename Test>
bool any_element_at_or_below(const xml::sxml::xml_node_t& top, Test test)
{
    const xml::sxml::xml_node_t* node = &top;
    for (;;) {
        if (node->name && test(*node))
            return true;
        if (node->first_child) {
            node = node->first_child;
            continue;
        }
        for (;;) {
            if (node == &top)
                return false;
            if (node->next_sibling) {
                node = node->next_sibling;
                break;
            }
            node = node->parent;
        }
    }
}

// Takes the node with everything below it out of its tree: its parent and siblings no longer
// lead to it. The node must have a parent.
void unlink_kept_node(xml::sxml::xml_node_t& node) noexcept;

// A kept element held as bytes rather than as nodes, for a part that keeps very many small
// elements: their names, texts and attributes with a byte or two of structure each, a fraction of
// the nodes they would take. Unpacking gives back the same tree.
std::string pack_kept_tree(const xml::sxml::xml_node_t& element);
// The tree of packed in pool, its top element below scope (whose prefix bindings its names use)
// without being linked in among scope's children. Its names are resolved against bindings, which
// stand at scope (namespace_scope::reach) before and after: made once for many trees unpacked
// below one scope.
const xml::sxml::xml_node_t* unpack_kept_tree(xml::sxml::xml_pool_t& pool, std::string_view packed,
                                              const xml::sxml::xml_node_t* scope,
                                              xml::sxml::namespace_scope& bindings);

} // namespace xq
