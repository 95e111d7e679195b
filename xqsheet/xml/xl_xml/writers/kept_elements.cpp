#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

std::string_view written_name(const sxml::xml_node_t& element, std::string_view own_prefix) noexcept
{
    const std::string_view name = element.name;
    if (!own_prefix.empty() && prefix_of(element) == own_prefix)
        return name.substr(own_prefix.size() + 1);
    return name;
}

using binding_t = std::pair<std::string_view, std::string_view>;
// Prefixes with how many of the elements open where a walk stands bind each.
using open_bindings_t = std::map<std::string_view, int>;

// The bindings in scope above the element, the nearest one of each prefix winning.
std::map<std::string_view, std::string_view> bindings_above(const sxml::xml_node_t& element)
{
    std::map<std::string_view, std::string_view> above;
    for (const sxml::xml_node_t* node = element.parent; node; node = node->parent)
        for (const sxml::node_attr_t* a = node->first_attribute; a; a = a->next)
            if (const std::string_view prefix = bound_prefix(*a); !prefix.empty())
                above.emplace(prefix, a->value);
    return above;
}

void count_bindings(const sxml::xml_node_t& node, int step, open_bindings_t& open)
{
    for (const sxml::node_attr_t* a = node.first_attribute; a; a = a->next)
        if (const std::string_view prefix = bound_prefix(*a); !prefix.empty())
            open[prefix] += step;
}

// The bindings of outside that the names at and below element use where no element open binds
// them, in the order of first use. One walk, each name looked up in maps: a hostile tree may be
// deep and wide.
std::vector<binding_t> outer_bindings(const sxml::xml_node_t& element,
                                      const std::map<std::string_view, std::string_view>& outside,
                                      open_bindings_t& open, std::string_view own_prefix)
{
    std::vector<binding_t> bindings;
    std::set<std::string_view> taken;
    const auto use = [&](std::string_view prefix) {
        if (const auto bound_inside = open.find(prefix); bound_inside != open.end() && bound_inside->second > 0)
            return;
        if (const auto bound = outside.find(prefix); bound != outside.end() && taken.insert(prefix).second)
            bindings.push_back(*bound);
    };
    // A walk without recursion: a kept tree is as deep as the file made it.
    const sxml::xml_node_t* node = &element;
    for (;;) {
        count_bindings(*node, 1, open);
        if (node->name && prefix_of(*node) != own_prefix)
            use(prefix_of(*node));
        for (const sxml::node_attr_t* a = node->first_attribute; a; a = a->next)
            if (a->prefix_length > 0)
                use(std::string_view(a->name, static_cast<std::size_t>(a->prefix_length)));
        if (node->first_child) {
            node = node->first_child;
            continue;
        }
        for (;;) {
            count_bindings(*node, -1, open);
            if (node == &element)
                return bindings;
            if (node->next_sibling) {
                node = node->next_sibling;
                break;
            }
            node = node->parent;
        }
    }
}

using dropped_t = std::unordered_set<const sxml::xml_node_t*>;

bool names_nothing_kept(const sxml::xml_node_t& element, const kept_value_t& value)
{
    for (const sxml::node_attr_t* a = element.first_attribute; a; a = a->next)
        if (!value(element, *a))
            return true;
    return false;
}

// Whether value gives no value for an attribute at or below element; most kept markup leaves
// nothing out.
bool drops_any(const sxml::xml_node_t& element, const kept_value_t& value)
{
    return any_element_at_or_below(element, [&](const sxml::xml_node_t& node) { return names_nothing_kept(node, value); });
}

// Whether the element names a relationship itself (a control its part), which makes it more
// than a list of what it holds.
bool names_relationship(const sxml::xml_node_t& element)
{
    for (const sxml::node_attr_t* a = element.first_attribute; a; a = a->next)
        if (attribute_in(&element, *a, ns::relationships))
            return true;
    return false;
}

// The elements at and below element that value leaves out: those it gives no value for, with
// everything below them, and those whose child elements all go and that hold no text nor name
// a relationship themselves. One walk without recursion, each element decided after its children.
dropped_t dropped_elements(const sxml::xml_node_t& element, const kept_value_t& value)
{
    dropped_t dropped;
    if (!value || !drops_any(element, value))
        return dropped;
    struct open_element {
        const sxml::xml_node_t* node;
        std::size_t children = 0;
        std::size_t gone = 0;
        bool text = false;
    };
    std::vector<open_element> open;
    const sxml::xml_node_t* node = &element;
    for (;;) {
        if (node->name && names_nothing_kept(*node, value)) {
            dropped.insert(node);
        } else if (node->name && node->first_child) {
            open.push_back({node});
            node = node->first_child;
            continue;
        }
        for (;;) {
            if (node == &element)
                return dropped;
            open_element& parent = open.back();
            if (node->name) {
                ++parent.children;
                parent.gone += dropped.contains(node) ? 1 : 0;
            } else if (node->value && *node->value) {
                parent.text = true;
            }
            if (node->next_sibling) {
                node = node->next_sibling;
                break;
            }
            const open_element done = parent;
            open.pop_back();
            node = done.node;
            if (done.children > 0 && done.gone == done.children && !done.text && !(node->value && *node->value) &&
                !names_relationship(*node))
                dropped.insert(node);
        }
    }
}

// Whether anything below the element is written: a child that is not left out.
bool holds_written(const sxml::xml_node_t& element, const dropped_t& dropped)
{
    for (const sxml::xml_node_t* child = element.first_child; child; child = child->next_sibling)
        if (!child->name || !dropped.contains(child))
            return true;
    return false;
}

} // namespace

bool kept_element_written(const sxml::xml_node_t& element, const kept_value_t& value)
{
    return !dropped_elements(element, value).contains(&element);
}

std::string standalone_markup(const sxml::xml_node_t& element, std::string_view own_prefix)
{
    sxml::xml_pool_t pool;
    sxml::xml_node_t* copy = copy_kept_tree(pool, element, nullptr);
    const std::map<std::string_view, std::string_view> outside = bindings_above(element);
    open_bindings_t open;
    count_bindings(element, 1, open);
    sxml::xml_node_t* to = copy->first_child;
    for (const sxml::xml_node_t* from = element.first_child; from; from = from->next_sibling, to = to->next_sibling) {
        for (const auto& [prefix, uri] : outer_bindings(*from, outside, open, own_prefix)) {
            const std::string name = "xmlns:" + std::string(prefix);
            pool.allocate_attribute(to, name.data(), name.size(), uri.data(), uri.size());
        }
    }
    std::string text;
    xml::xml_writer writer([&text](const char* bytes, std::uint32_t length) { text.append(bytes, length); });
    write_kept_element(writer, *copy, own_prefix);
    writer.submit();
    return text;
}

std::string_view bound_prefix(const sxml::node_attr_t& attribute) noexcept
{
    const std::string_view name = attribute.name;
    return name.starts_with("xmlns:") ? name.substr(6) : std::string_view();
}

std::string_view prefix_of(const sxml::xml_node_t& element) noexcept
{
    if (!element.name || !element.has_prefix)
        return {};
    return std::string_view(element.name, static_cast<std::size_t>(element.prefix_length));
}

std::string_view own_name(const sxml::xml_node_t& element, std::string_view own_prefix) noexcept
{
    if (!element.name)
        return {};
    const std::string_view prefix = prefix_of(element);
    if (prefix.empty())
        return element.name;
    return prefix == own_prefix ? std::string_view(element.name).substr(prefix.size() + 1) : std::string_view();
}

void write_kept_element(xml::xml_writer& writer, const sxml::xml_node_t& element, std::string_view own_prefix,
                        const kept_value_t& value, std::string_view apostrophed)
{
    const dropped_t dropped = dropped_elements(element, value);
    // A walk without recursion: a kept tree is as deep as the file made it.
    const sxml::xml_node_t* node = &element;
    for (;;) {
        if (!node->name) {
            if ((node->type == sxml::node_data || node->type == sxml::node_cdata) && node->value)
                writer.value(node->value);
        } else if (dropped.empty() || !dropped.contains(node)) {
            writer.label(written_name(*node, own_prefix));
            write_kept_attributes(writer, *node, {}, value, apostrophed);
            if (!node->value && !holds_written(*node, dropped)) {
                writer.self_close();
            } else {
                writer.close();
                if (node->value)
                    writer.value(node->value);
                if (node->first_child) {
                    node = node->first_child;
                    continue;
                }
                writer.close(written_name(*node, own_prefix));
            }
        }
        for (;;) {
            if (node == &element)
                return;
            if (node->next_sibling) {
                node = node->next_sibling;
                break;
            }
            node = node->parent;
            writer.close(written_name(*node, own_prefix));
        }
    }
}

void write_kept_attributes(xml::xml_writer& writer, const sxml::xml_node_t& element,
                           const std::vector<std::string_view>& skipped, const kept_value_t& value,
                           std::string_view apostrophed)
{
    // The parser links attributes last first: they are written back in the file's order.
    std::vector<const sxml::node_attr_t*> attributes;
    for (const sxml::node_attr_t* a = element.first_attribute; a; a = a->next)
        if (std::find(skipped.begin(), skipped.end(), std::string_view(a->name)) == skipped.end())
            attributes.push_back(a);
    for (auto a = attributes.rbegin(); a != attributes.rend(); ++a) {
        const std::string_view name = (*a)->name;
        const std::optional<std::string_view> given = value ? value(element, **a) : std::string_view((*a)->value);
        if (!given)
            continue;
        const std::string_view text = *given;
        if (apostrophed.empty() || name != apostrophed) {
            writer.attr(name, text);
            continue;
        }
        writer.text(" ");
        writer.text(name);
        writer.text("='");
        writer.attr_value(text);
        writer.text("'");
    }
}

} // namespace xq
