/*
 * Finds and strips relationship ids that a part carried as raw bytes no longer keeps.
 * may_name_relationships scans the bytes cheaply, so a caller can skip parsing. kept_ids_of builds
 * the set of ids that stay. markup_naming_kept_ids walks the parsed tree with names_unkept_id, and
 * only when some attribute names an unkept id does it rewrite the whole document through the
 * kept-element writers, with the document element's offending attributes unlinked.
 */
#include "xqsheet/xml/xl_xml/writers/control_part_ids.h"

#include <string_view>

#include "common/include/xml/tree_walk.h"
#include "common/include/xml/xml_writer.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/parts/output_handler.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"

namespace xq {

namespace sxml = xml::sxml;

namespace {

bool unkept(const saved_ids_t& ids, const sxml::xml_node_t& element, const sxml::node_attr_t& attribute)
{
    // Only an attribute in the relationships namespace counts, and a null value is looked up as an
    // empty id.
    return attribute_in(&element, attribute, ns::relationships) && !ids.find(attribute.value ? attribute.value : "");
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The prefix the declaration ending just before the namespace at uri binds; none for the default
// namespace (no attribute is in it) and for what reads as no plain declaration.
std::optional<std::string_view> bound_prefix(std::string_view text, std::size_t uri)
{
    constexpr std::string_view xmlns = "xmlns";
    constexpr std::size_t reach = 256;
    // A declaration is searched for only within 256 bytes before the URI. With the URI at offset
    // 1000, an xmlns found before 744 is ignored and reads as no plain declaration.
    const std::size_t from = uri > reach ? uri - reach : 0;
    const std::size_t at = text.rfind(xmlns, uri);
    if (at == std::string_view::npos || at < from)
        return std::nullopt;
    std::size_t end = at + xmlns.size();
    // xmlns followed by anything but a colon is taken as a default declaration and yields an empty
    // prefix.
    if (text[end] != ':')
        return std::string_view();
    const std::size_t name = ++end;
    while (end < uri && !is_blank(text[end]) && text[end] != '=')
        ++end;
    // Between the prefix name and the URI only blanks, the equals sign and quotes may appear.
    // Anything else means the xmlns found belongs to another declaration.
    for (std::size_t i = end; i < uri; ++i)
        if (!is_blank(text[i]) && text[i] != '=' && text[i] != '"' && text[i] != '\'')
            return std::nullopt;
    return text.substr(name, end - name);
}

} // namespace

bool may_name_relationships(std::string_view text)
{
    for (std::size_t uri = text.find(ns::relationships); uri != std::string_view::npos;
         uri = text.find(ns::relationships, uri + 1)) {
        const std::optional<std::string_view> prefix = bound_prefix(text, uri);
        // A declaration that cannot be read counts as a possible use, so the search errs toward
        // parsing.
        if (!prefix)
            return true;
        if (prefix->empty())
            continue;
        const std::string used = std::string(*prefix) + ':';
        // A prefix counts as used when prefix-colon follows a blank, as an attribute name does.
        // For prefix r, text holding " r:id" returns true.
        for (std::size_t at = text.find(used); at != std::string_view::npos; at = text.find(used, at + 1))
            if (at > 0 && is_blank(text[at - 1]))
                return true;
    }
    return false;
}

saved_ids_t kept_ids_of(const xml_part_t& part)
{
    saved_ids_t ids(part, part.get_target());
    ids.keep_standalone_records(part);
    return ids;
}

bool names_unkept_id(const saved_ids_t& ids, const sxml::xml_node_t& element)
{
    // element.name is part of the loop condition, so an unnamed node reports no attribute at all.
    for (const sxml::node_attr_t* a = element.first_attribute; a && element.name; a = a->next)
        if (unkept(ids, element, *a))
            return true;
    return false;
}

std::optional<std::string> markup_naming_kept_ids(const saved_ids_t& ids, const sxml::xml_node_t& document)
{
    bool any = false;
    // The whole tree is checked before anything is copied, so a part that names only kept ids
    // costs no copy and no serialisation.
    sxml::for_each_in_tree(document, [&](const sxml::xml_node_t& node) { any = any || names_unkept_id(ids, node); });
    if (!any)
        return std::nullopt;

    sxml::xml_pool_t pool;
    sxml::xml_node_t* copy = copy_kept_tree(pool, document, nullptr);
    // The walk goes pointer-to-pointer, so an unkept attribute is unlinked in place without
    // tracking a previous node. The link advances only past kept attributes.
    for (sxml::node_attr_t** link = &copy->first_attribute; *link;) {
        if (!unkept(ids, *copy, **link)) {
            link = &(*link)->next;
            continue;
        }
        ids.warn_unkept(*copy, (*link)->value ? (*link)->value : "", "id");
        *link = (*link)->next;
    }
    // The document element is written whatever goes below it: a part is never left empty.
    const kept_value_t value = ids.kept_value();
    std::string markup;
    xml::xml_writer writer([&markup](const char* bytes, std::uint32_t length) { markup.append(bytes, length); });
    write_xml_declaration(writer);
    writer.label(copy->name);
    write_kept_attributes(writer, *copy, {}, value);
    writer.close();
    if (copy->value)
        writer.value(copy->value);
    for (const sxml::xml_node_t* child = copy->first_child; child; child = child->next_sibling)
        write_kept_element(writer, *child, {}, value);
    writer.close(copy->name);
    writer.submit();
    return markup;
}

} // namespace xq
