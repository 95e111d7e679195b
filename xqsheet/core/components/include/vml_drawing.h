#pragma once

#include <cstdint>
#include <vector>

#include "common/include/xml/xml_node.h"
#include "xqsheet/core/components/include/component_base.h"

namespace xq {

// The component of a legacy VML drawing part: the note shapes of its kept tree and the cells
// they show. A note whose comment the document keeps unchanged is written back as read; the
// other shapes of the drawing are written back as read too.
class vml_drawing_t : public component_base_t {
public:
    // A note shape: its x:Row and x:Column counting from 0, whether it is shown always
    // (x:Visible), its number in the order of reading, and its element in the kept tree.
    struct shape_record {
        std::int32_t row = 0;
        std::int32_t col = 0;
        bool visible = false;
        std::int32_t serial = 0;
        const xml::sxml::xml_node_t* shape = nullptr;

        bool operator==(const shape_record&) const = default;
    };

    explicit vml_drawing_t(xml_part_t& part);
    ~vml_drawing_t() override;

    // Mode 1 inserts, 2 deletes; dimension 1 rows, 2 columns; index counts from 1. Answers 0,
    // or -1 for another mode or dimension and for a move past the coordinate range, which
    // change nothing.
    int update_cell_comments(int mode, int dimension, std::int32_t index, std::int32_t count);

    const std::vector<shape_record>& shapes() const noexcept { return m_shapes; }
    // Numbers the shape after those already recorded.
    void add_shape__(shape_record shape);
    // Forgets every recorded shape: a read that failed left them.
    void clear_shapes__() noexcept;
    // Numbers the recorded shapes in order from first on, so that the notes of all a sheet's
    // drawings have numbers of their own; answers the number after the last.
    std::int32_t number_shapes_from__(std::int32_t first) noexcept;

private:
    std::vector<shape_record> m_shapes;
    std::int32_t m_next_serial = 0;
};

} // namespace xq
