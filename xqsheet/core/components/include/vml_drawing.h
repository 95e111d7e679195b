#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/include/xml/xml_node.h"
#include "xqsheet/core/components/include/component_base.h"

namespace xq {

// The component of a legacy VML drawing part: the note shapes of its kept tree and the cells
// they show. A note whose comment the document keeps unchanged is written back as read; the
// other shapes of the drawing are written back as read too.
class vml_drawing_t : public component_base_t {
public:
    // x:Anchor: left column, its offset, top row, its offset, right column, its offset, bottom
    // row, its offset; lines counting from 0.
    using anchor_t = std::array<std::int32_t, 8>;

    // A note shape: its x:Row and x:Column counting from 0, whether it is shown always
    // (x:Visible), its number in the order of reading, and its x:Anchor brought inside the sheet
    // (none when it is not eight whole numbers). A note that is a shape of the drawing's top
    // element is held as its packed markup (pack_kept_tree), out of the kept tree, with the
    // top element's child it followed there (null: it came first), so that many notes cost
    // little; a note further down stays in the tree, and its markup is empty.
    struct shape_record {
        std::int32_t row = 0;
        std::int32_t col = 0;
        bool visible = false;
        // The anchor as read was outside the sheet: it is written as brought inside.
        bool anchor_moved_inside = false;
        std::int32_t serial = 0;
        std::optional<anchor_t> anchor;
        std::string markup;
        const xml::sxml::xml_node_t* after = nullptr;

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
