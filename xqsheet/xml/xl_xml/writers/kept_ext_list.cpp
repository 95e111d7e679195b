/*
 * Writes a part's kept extension list back out. It takes the extLst under root and writes it with
 * the root's namespace bindings and mc:Ignorable that the written document element does not
 * already carry, then the list's own attributes. Each extension is then written through
 * write_kept_element with the same id mapping.
 */
#include "xqsheet/xml/xl_xml/writers/kept_ext_list.h"

#include <algorithm>
#include <vector>

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

void write_kept_ext_list(xml::xml_writer& writer, const xml::sxml::xml_node_t* root, root_attributes_t ours,
                         const kept_value_t& ids)
{
    const xml::sxml::xml_node_t* list = root ? root->first_child : nullptr;
    // Nothing is written when root is null or childless, or when kept_element_written reports
    // false for the list under ids.
    if (!list || !kept_element_written(*list, ids))
        return;
    const std::string_view prefix = prefix_of(*root);
    std::vector<std::string_view> skipped;
    for (const xml::sxml::node_attr_t* a = root->first_attribute; a; a = a->next) {
        const std::string_view name = a->name;
        const std::string_view bound = bound_prefix(*a);
        const bool binding = !bound.empty() && bound != prefix;
        const bool ignorable = attribute_in(root, *a, ns::markup_compatibility) && name.ends_with(":Ignorable");
        const bool written = std::find(ours.begin(), ours.end(),
                                       std::pair<std::string_view, std::string_view>(name, a->value)) != ours.end();
        // An attribute is carried over only when all three hold: it binds a prefix other than
        // root's own or is mc:Ignorable, it is not in ours with the same value, and the list does
        // not set it itself.
        if (!(binding || ignorable) || written || get_attr_value(a->name, list->first_attribute))
            skipped.push_back(name);
    }
    writer.label("extLst");
    write_kept_attributes(writer, *root, skipped);
    write_kept_attributes(writer, *list, {});
    if (!list->first_child) {
        writer.self_close();
        return;
    }
    writer.close();
    for (const xml::sxml::xml_node_t* ext = list->first_child; ext; ext = ext->next_sibling)
        write_kept_element(writer, *ext, prefix, ids);
    writer.close("extLst");
}

} // namespace xq
