#include "xqsheet/xml/xl_xml/writers/pivot_table_part_xml.h"

#include <string>

#include "common/include/a1.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/pivot_table.h"
#include "xqsheet/parts/internal/include/pivot_table_part.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

// The attributes as read, in the file's order, but the location's range, which follows the table.
void write_attributes(xml::xml_writer& writer, const sxml::xml_node_t& node, const std::string& location)
{
    if (!name_is(node.name, "location")) {
        write_kept_attributes(writer, node, {});
        return;
    }
    write_kept_attributes(writer, node, {}, [&](const sxml::xml_node_t&, const sxml::node_attr_t& a) {
        return name_is(a.name, "ref") ? std::string_view(location) : std::string_view(a.value);
    });
}

} // namespace

void pivot_table_part_xml::output()
{
    // The saver lists the part's children itself; the relationships read with it are stale.
    m_part.get_part_container().empty_relationships();
    const sxml::xml_node_t* node = m_part.kept_root();
    if (!node)
        return;
    xml::xml_writer* writer = &m_part.output_writer();
    const std::string location =
        to_range_string(m_part.pivot_table().location());
    write_xml_declaration(*writer);
    while (node) {
        // Nameless nodes are text, CDATA or comments kept beside the elements: only text is content.
        if (!node->name) {
            if ((node->type == sxml::node_data || node->type == sxml::node_cdata) && node->value)
                writer->value(node->value);
            node = writer->skip(node);
            continue;
        }
        writer->label(node->name);
        write_attributes(*writer, *node, location);
        node = writer->write_next_node(node);
    }
}

} // namespace xq
