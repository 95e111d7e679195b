#pragma once

#include <cstdint>

#include "mta/table/utils/drawing/image/image_region.h"
#include "xqsheet/parts/output_handler.h"

namespace xq {

class drawings_part_t;

namespace mta::image {
struct table_image_t;
}

// Writer of the drawing part: one anchor per picture placed on the drawing's worktable, the
// background picture left out, each picture pointing at the image part that shows it; the
// loaded drawing's other anchors (charts, shapes, groups, connectors) in their places.
// Positions and sizes are kept in pixels and written in EMU (9525 per pixel), in 64 bits so
// that a huge picture does not wrap; offsets inside the anchor cells are kept in EMU and written
// as they are, so a loaded picture keeps its place.
class drawings_part_xml : public output_handler {
public:
    explicit drawings_part_xml(const drawings_part_t& part) : m_part(part) {}

    void output() override;

private:
    void write_drawing_info__(const xml::sxml::xml_node_t* kept);
    void write_picture__(image_id_t id, const mta::image::table_image_t& picture);
    void write_drawing_image_with_two_cells__(image_id_t id, const mta::image::table_image_t& picture);
    void write_drawing_image_with_one_cell__(image_id_t id, const mta::image::table_image_t& picture);
    void write_drawing_absolute_picture__(image_id_t id, const mta::image::table_image_t& picture);
    // The picture element of an anchor and the anchor's client data.
    void write_image__(image_id_t id);
    void write_nvPicPr__(image_id_t id);
    void write_blipFill__(image_id_t id);
    // A cell marker, xdr:from or xdr:to: the cell counted from 0 and the offsets inside it.
    void write_marker__(const char* element, std::int32_t row, std::int32_t col, std::int64_t row_off,
                        std::int64_t col_off);

    const drawings_part_t& m_part;
    xml::xml_writer* m_writer = nullptr;
};

} // namespace xq
