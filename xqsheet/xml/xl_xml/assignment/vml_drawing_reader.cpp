#include "xqsheet/xml/xl_xml/assignment/vml_drawing_reader.h"

#include <optional>
#include <string_view>

#include "common/include/convert.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

std::int32_t read_line(const xml::sxml::xml_node_t* node)
{
    return to_number<int>(std::string_view(node->value ? node->value : ""), true);
}

} // namespace

xml::sxml::status_t vml_drawing_reader_t::assign_node(const xml::sxml::xml_node_t* node)
{
    // The client data closes after its children: the whole note is in the tree by then. Names
    // are matched by namespace: writers bind the vocabularies to prefixes of their own ("ns2").
    if (!node->closed || !node->parent || !element_is(node, "ClientData", ns::vml_excel))
        return xml::sxml::leave;
    const char* type = get_attr_value("ObjectType", node->first_attribute);
    if (!type || std::string_view(type) != "Note")
        return xml::sxml::leave;
    std::optional<std::int32_t> row;
    std::optional<std::int32_t> col;
    vml_drawing_t::shape_record record;
    for (const xml::sxml::xml_node_t* child = node->first_child; child; child = child->next_sibling) {
        if (element_is(child, "Row", ns::vml_excel))
            row = read_line(child);
        else if (element_is(child, "Column", ns::vml_excel))
            col = read_line(child);
        else if (element_is(child, "Visible", ns::vml_excel))
            record.visible = true;
    }
    if (row && col && *row >= 0 && *col >= 0) {
        record.row = *row;
        record.col = *col;
        record.shape = node->parent;
        m_drawing.add_shape__(record);
    }
    return xml::sxml::leave;
}

} // namespace xq
