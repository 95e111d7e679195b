#include "xqsheet/xml/xl_xml/assignment/vml_drawing_reader.h"

#include <string_view>

#include "common/include/convert.h"
#include "common/include/xml/attribute_lookup.h"

namespace xq {

namespace {

std::int32_t read_line(const xml::sxml::xml_node_t* node)
{
    return to_number<int>(std::string_view(node->value ? node->value : ""), true);
}

} // namespace

xml::sxml::status_t vml_drawing_reader_t::assign_node(const xml::sxml::xml_node_t* node)
{
    // Each shape starts from nothing, so that a row or column of an unrecorded shape never
    // completes the next shape's record.
    if (name_is(node->name, "v:shape")) {
        m_shape_open = !node->closed;
        m_current = {};
    }
    if (name_is(node->name, "x:Row"))
        m_current.row = read_line(node);
    else if (name_is(node->name, "x:Column"))
        m_current.col = read_line(node);
    if (m_shape_open && m_current.row != 0 && m_current.col != 0) {
        m_drawing.add_shape__(m_current);
        m_shape_open = false;
        m_current = {};
    }
    return xml::sxml::erase;
}

} // namespace xq
