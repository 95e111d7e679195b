#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

#include <algorithm>
#include <vector>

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

} // namespace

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
                        const kept_value_t& value)
{
    // A walk without recursion: a kept tree is as deep as the file made it.
    const sxml::xml_node_t* node = &element;
    for (;;) {
        if (!node->name) {
            if ((node->type == sxml::node_data || node->type == sxml::node_cdata) && node->value)
                writer.value(node->value);
        } else {
            writer.label(written_name(*node, own_prefix));
            write_kept_attributes(writer, *node, {}, value);
            if (!node->value && !node->first_child) {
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
                           const std::vector<std::string_view>& skipped, const kept_value_t& value)
{
    // The parser links attributes last first: they are written back in the file's order.
    std::vector<const sxml::node_attr_t*> attributes;
    for (const sxml::node_attr_t* a = element.first_attribute; a; a = a->next)
        if (std::find(skipped.begin(), skipped.end(), std::string_view(a->name)) == skipped.end())
            attributes.push_back(a);
    for (auto a = attributes.rbegin(); a != attributes.rend(); ++a)
        writer.attr((*a)->name, value ? value(element, **a) : std::string_view((*a)->value));
}

} // namespace xq
