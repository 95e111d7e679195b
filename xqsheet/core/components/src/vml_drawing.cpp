#include "xqsheet/core/components/include/vml_drawing.h"

#include <algorithm>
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

vml_drawing_t::vml_drawing_t(xml_part_t& part) : component_base_t(part) {}

vml_drawing_t::~vml_drawing_t() = default;

xml::sxml::status_t vml_drawing_t::assign_node_(const xml::sxml::xml_node_t* node)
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
        m_shapes.push_back(m_current);
        m_shape_open = false;
        m_current = {};
    }
    return xml::sxml::erase;
}

int vml_drawing_t::update_cell_comments(int mode, int dimension, std::int32_t index, std::int32_t count)
{
    if ((mode != 1 && mode != 2) || (dimension != 1 && dimension != 2))
        return -1;
    // Lines are compared and moved in 64 bits, so that no count can wrap a record around.
    const std::int64_t first = index;
    const std::int64_t moved = count;
    auto line = [dimension](shape_record& r) -> std::int32_t& { return dimension == 1 ? r.row : r.col; };
    if (mode == 1) {
        for (shape_record& r : m_shapes)
            if (line(r) + 1 >= first)
                line(r) = static_cast<std::int32_t>(std::clamp<std::int64_t>(line(r) + moved, INT32_MIN, INT32_MAX));
        return 0;
    }
    std::erase_if(m_shapes, [&](shape_record& r) {
        const std::int64_t v = line(r);
        if (v + 1 < first)
            return false;
        if (v + 1 >= first + moved) {
            line(r) = static_cast<std::int32_t>(std::clamp<std::int64_t>(v - moved, INT32_MIN, INT32_MAX));
            return false;
        }
        return true;
    });
    return 0;
}

} // namespace xq
