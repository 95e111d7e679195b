#pragma once

#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/core/components/include/vml_drawing.h"

namespace xq {

// Reads where the note shapes of a legacy VML drawing stand; takes every node. A shape in the
// first row or column is not recorded.
class vml_drawing_reader_t final : public component_reader_t {
public:
    explicit vml_drawing_reader_t(vml_drawing_t& drawing) : m_drawing(drawing) {}

    xml::sxml::status_t assign_node(const xml::sxml::xml_node_t* node) override;

private:
    vml_drawing_t& m_drawing;
    // Inside a v:shape that has no record yet; the node itself is gone once taken.
    bool m_shape_open = false;
    vml_drawing_t::shape_record m_current;
};

} // namespace xq
