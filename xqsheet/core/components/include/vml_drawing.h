#pragma once

#include <cstdint>
#include <vector>

#include "xqsheet/core/components/include/component_base.h"

namespace xq {

// The component of a legacy VML drawing part: where its note shapes stand. The part's writer
// builds the VML afresh from the sheet's comments, so these records only follow the sheet.
class vml_drawing_t : public component_base_t {
public:
    // A shape's x:Row and x:Column, counting from 0.
    struct shape_record {
        std::int32_t row = 0;
        std::int32_t col = 0;

        bool operator==(const shape_record&) const = default;
    };

    explicit vml_drawing_t(xml_part_t& part);
    ~vml_drawing_t() override;

    // Mode 1 inserts, 2 deletes; dimension 1 rows, 2 columns; index counts from 1. Answers 0,
    // or -1 for another mode or dimension and for a move past the coordinate range, which
    // change nothing.
    int update_cell_comments(int mode, int dimension, std::int32_t index, std::int32_t count);

    const std::vector<shape_record>& shapes() const noexcept { return m_shapes; }
    void add_shape__(const shape_record& shape) { m_shapes.push_back(shape); }

private:
    std::vector<shape_record> m_shapes;
};

} // namespace xq
