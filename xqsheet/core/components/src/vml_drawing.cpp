#include "xqsheet/core/components/include/vml_drawing.h"

#include <limits>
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
    auto line = [dimension](shape_record& r) -> std::int32_t& { return dimension == 1 ? r.row : r.col; };
    std::vector<shape_record> kept;
    kept.reserve(m_shapes.size());
    for (shape_record r : m_shapes) {
        // In 64 bits, so that no count wraps a line around.
        const std::int64_t v = line(r);
        std::int64_t moved = v;
        if (mode == 1) {
            if (v + 1 >= index)
                moved = v + count;
        } else if (v + 1 >= std::int64_t{index} + count) {
            moved = v - count;
        } else if (v + 1 >= index) {
            continue; // its line is deleted
        }
        if (moved < std::numeric_limits<std::int32_t>::min() || moved > std::numeric_limits<std::int32_t>::max())
            return -1;
        line(r) = static_cast<std::int32_t>(moved);
        kept.push_back(r);
    }
    m_shapes = std::move(kept);
    return 0;
}

} // namespace xq
