#include "xqsheet/parts/kept_nodes.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace xq {

namespace {

namespace sxml = xml::sxml;

// The namespaces the names of copied nodes were read in, each copied into the copies' pool once:
// a copy's names mean what they meant where they were read, however far up its declarations
// were, or whatever declarations it is given later.
class namespace_copies {
public:
    explicit namespace_copies(sxml::xml_pool_t& pool) : m_pool(pool) {}

    const char* operator()(const char* uri)
    {
        if (!uri)
            return nullptr;
        const auto [at, added] = m_copies.try_emplace(uri, nullptr);
        if (added)
            at->second = m_pool.copy_text(uri, std::strlen(uri));
        return at->second;
    }

private:
    sxml::xml_pool_t& m_pool;
    std::map<const char*, const char*> m_copies;
};

// The copy of the element alone, linked in after previous, or as the first child of parent.
sxml::xml_node_t* copy_node(sxml::xml_pool_t& pool, namespace_copies& namespaces, const sxml::xml_node_t& element,
                            sxml::xml_node_t* parent, sxml::xml_node_t* previous)
{
    sxml::xml_node_t* node = pool.allocate_node();
    node->type = element.type;
    node->closed = 1;
    node->has_prefix = element.has_prefix;
    node->prefix_length = element.prefix_length;
    if (element.name)
        pool.allocate_node_name(node, element.name, std::strlen(element.name));
    node->uri = namespaces(element.uri);
    if (element.value)
        pool.allocate_node_value(node, element.value, std::strlen(element.value));
    // The pool links each new attribute first: copied from the last on, they keep their order.
    std::vector<const sxml::node_attr_t*> attributes;
    for (const sxml::node_attr_t* a = element.first_attribute; a; a = a->next)
        attributes.push_back(a);
    for (auto a = attributes.rbegin(); a != attributes.rend(); ++a) {
        sxml::node_attr_t* copy =
            pool.allocate_attribute(node, (*a)->name, std::strlen((*a)->name), (*a)->value, std::strlen((*a)->value));
        copy->prefix_length = (*a)->prefix_length;
        copy->uri = namespaces((*a)->uri);
    }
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

// A packed node: a tag byte (its type plus one in the low four bits, then whether it has a name,
// a text, a prefix, attributes), the prefix length, the name and the text each closed by a NUL,
// the attributes in the file's order (a count, then each one's prefix length, name and value),
// the packed children, and a 0 byte that ends them. Numbers are in 7-bit groups, lowest first.
enum : unsigned char { has_name = 0x10, has_value = 0x20, has_prefix = 0x40, has_attributes = 0x80 };

void pack_number(std::string& out, std::uint32_t number)
{
    for (; number >= 0x80; number >>= 7)
        out += static_cast<char>((number & 0x7f) | 0x80);
    out += static_cast<char>(number);
}

void pack_text(std::string& out, const char* text)
{
    out.append(text, std::strlen(text) + 1);
}

void pack_node(std::string& out, const sxml::xml_node_t& node)
{
    std::vector<const sxml::node_attr_t*> attributes;
    for (const sxml::node_attr_t* a = node.first_attribute; a; a = a->next)
        attributes.push_back(a);
    unsigned char tag = static_cast<unsigned char>((node.type & 0x7) + 1);
    tag |= node.name ? has_name : 0;
    tag |= node.value ? has_value : 0;
    tag |= node.has_prefix ? has_prefix : 0;
    tag |= attributes.empty() ? 0 : has_attributes;
    out += static_cast<char>(tag);
    if (node.has_prefix)
        pack_number(out, static_cast<std::uint32_t>(node.prefix_length));
    if (node.name)
        pack_text(out, node.name);
    if (node.value)
        pack_text(out, node.value);
    if (attributes.empty())
        return;
    pack_number(out, static_cast<std::uint32_t>(attributes.size()));
    // The parser links attributes last first: the last linked is the file's first.
    for (auto a = attributes.rbegin(); a != attributes.rend(); ++a) {
        pack_number(out, static_cast<std::uint32_t>((*a)->prefix_length));
        pack_text(out, (*a)->name);
        pack_text(out, (*a)->value ? (*a)->value : "");
    }
}

struct unpacker {
    std::string_view packed;
    std::size_t at = 0;

    std::uint32_t number()
    {
        std::uint32_t value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(packed[at++]);
            value |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if (byte < 0x80)
                return value;
        }
    }
    std::string_view text()
    {
        const std::string_view rest = packed.substr(at);
        const std::string_view found = rest.substr(0, rest.find('\0'));
        at += found.size() + 1;
        return found;
    }
};

} // namespace

std::string pack_kept_tree(const sxml::xml_node_t& element)
{
    std::string packed;
    // A walk without recursion: the tree is as deep as the file made it.
    const sxml::xml_node_t* node = &element;
    for (;;) {
        pack_node(packed, *node);
        if (node->first_child) {
            node = node->first_child;
            continue;
        }
        for (;;) {
            packed += '\0';
            if (node == &element) {
                packed.shrink_to_fit();
                return packed;
            }
            if (node->next_sibling) {
                node = node->next_sibling;
                break;
            }
            node = node->parent;
        }
    }
}

const sxml::xml_node_t* unpack_kept_tree(sxml::xml_pool_t& pool, std::string_view packed,
                                         const sxml::xml_node_t* scope, sxml::namespace_scope& bindings)
{
    unpacker in{packed};
    sxml::xml_node_t* top = nullptr;
    // The node whose children are being read, and its last child so far.
    sxml::xml_node_t* parent = nullptr;
    sxml::xml_node_t* last = nullptr;
    // Each name is resolved as the parser resolves it, so that a reader of a deep tree finds its
    // namespace without looking up the ancestors.
    while (in.at < packed.size()) {
        const auto tag = static_cast<unsigned char>(packed[in.at++]);
        if (tag == 0) {
            bindings.leave(*parent);
            if (parent == top)
                break;
            last = parent;
            parent = parent->parent;
            continue;
        }
        sxml::xml_node_t* node = pool.allocate_node();
        node->type = (tag & 0x0f) - 1;
        node->closed = 1;
        if (tag & has_prefix) {
            node->has_prefix = 1;
            node->prefix_length = static_cast<std::int32_t>(in.number());
        }
        if (tag & has_name) {
            const std::string_view name = in.text();
            pool.allocate_node_name(node, name.data(), name.size());
        }
        if (tag & has_value) {
            const std::string_view value = in.text();
            pool.allocate_node_value(node, value.data(), value.size());
        }
        if (tag & has_attributes) {
            // Linked each first, in the file's order: the list ends up last first, as parsed.
            for (std::uint32_t count = in.number(); count > 0; --count) {
                const auto prefix_length = static_cast<std::int32_t>(in.number());
                const std::string_view name = in.text();
                const std::string_view value = in.text();
                pool.allocate_attribute(node, name.data(), name.size(), value.data(), value.size())->prefix_length =
                    prefix_length;
            }
        }
        if (!top) {
            // Only read through: the scope is never changed.
            node->parent = const_cast<sxml::xml_node_t*>(scope);
            top = node;
        } else {
            node->parent = parent;
            if (last) {
                last->next_sibling = node;
                node->prev_sibling = last;
            } else {
                parent->first_child = node;
            }
        }
        node->depth = node->parent ? node->parent->depth + 1 : 1;
        bindings.enter(*node);
        bindings.resolve(*node);
        parent = node;
        last = nullptr;
    }
    return top;
}

void unlink_kept_node(sxml::xml_node_t& node) noexcept
{
    if (node.prev_sibling)
        node.prev_sibling->next_sibling = node.next_sibling;
    else
        node.parent->first_child = node.next_sibling;
    if (node.next_sibling)
        node.next_sibling->prev_sibling = node.prev_sibling;
}

sxml::xml_node_t* copy_kept_element(sxml::xml_pool_t& pool, const sxml::xml_node_t& element, sxml::xml_node_t* parent)
{
    namespace_copies namespaces(pool);
    return copy_node(pool, namespaces, element, parent, last_child(parent));
}

sxml::xml_node_t* copy_kept_tree(sxml::xml_pool_t& pool, const sxml::xml_node_t& element, sxml::xml_node_t* parent)
{
    // A walk without recursion: the tree is as deep as the file made it.
    namespace_copies namespaces(pool);
    sxml::xml_node_t* top = copy_node(pool, namespaces, element, parent, last_child(parent));
    const sxml::xml_node_t* from = &element;
    sxml::xml_node_t* to = top;
    for (;;) {
        if (from->first_child) {
            from = from->first_child;
            to = copy_node(pool, namespaces, *from, to, nullptr);
            continue;
        }
        for (;;) {
            if (from == &element)
                return top;
            if (from->next_sibling) {
                from = from->next_sibling;
                to = copy_node(pool, namespaces, *from, to->parent, to);
                break;
            }
            from = from->parent;
            to = to->parent;
        }
    }
}

} // namespace xq
