#pragma once

#include <optional>

#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/core/components/include/vml_drawing.h"

namespace xq {

// Leaves the legacy VML drawing in the parse, which the part keeps, and records its note
// shapes: those whose client data is of the type "Note" and names a row and a column. A note
// that is a shape of the top element leaves the parse as it closes, packed into its record.
class vml_drawing_reader_t final : public component_reader_t {
public:
    explicit vml_drawing_reader_t(vml_drawing_t& drawing) : m_drawing(drawing) {}

    xml::sxml::status_t assign_node(const xml::sxml::xml_node_t* node) override;

private:
    vml_drawing_t& m_drawing;
    // The note of a top-level shape, read from its client data, until the shape closes.
    std::optional<vml_drawing_t::shape_record> m_open_note;
    const xml::sxml::xml_node_t* m_open_shape = nullptr;
};

} // namespace xq
