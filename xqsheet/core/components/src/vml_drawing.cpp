/*
 * Holds the shapes of a vml drawing with serial numbers, and moves the shapes' cells when rows or
 * columns are inserted or deleted.
 */
#include "xqsheet/core/components/include/vml_drawing.h"

#include <limits>

namespace xq {

vml_drawing_t::vml_drawing_t(xml_part_t& part) : component_base_t(part) {}

vml_drawing_t::~vml_drawing_t() = default;

void vml_drawing_t::add_shape__(shape_record shape)
{
    shape.serial = m_next_serial++;
    m_shapes.push_back(shape);
}

void vml_drawing_t::clear_shapes__() noexcept
{
    m_shapes.clear();
    m_next_serial = 0;
}

// Renumbers the shapes in list order: starting from 5, three shapes get 5, 6 and 7, and 8 is
// returned.
std::int32_t vml_drawing_t::number_shapes_from__(std::int32_t first) noexcept
{
    for (shape_record& shape : m_shapes)
        shape.serial = first++;
    return first;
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
