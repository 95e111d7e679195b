#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mta/table/utils/drawing/image/image_region.h"
#include "xqsheet/parts/output_handler.h"
#include "xqsheet/parts/subpart_container.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

namespace xq {

class drawings_part_t;

namespace mta::image {
struct table_image_t;
}

// Writer of the drawing part: one anchor per picture placed on the drawing's worktable, the
// background picture left out, each picture pointing at the image part that shows it; the
// loaded drawing's other anchors (charts, shapes, groups, connectors) in their places. A loaded
// picture keeps the markup it was read with (name, alt text, outline, effects, cropping) and
// takes only its place from the model. The links the kept markup names (a click hyperlink to
// a place or a web address) are written after the image parts in the relationships file.
// Positions and sizes are kept in pixels and written in EMU (9525 per pixel), in 64 bits so
// that a huge picture does not wrap; offsets inside the anchor cells are kept in EMU and written
// as they are, so a loaded picture keeps its place.
class drawings_part_xml : public output_handler {
public:
    explicit drawings_part_xml(const drawings_part_t& part) : m_part(part) {}

    void output() override;
    void write_ext_target_rels(xml::xml_writer& writer) override;

private:
    void write_drawing_info__(const xml::sxml::xml_node_t* kept);
    // The id the save gives a relationship the kept markup names: a child part's new id, or the
    // next free one for a link; an id naming neither stays as read.
    std::string_view saved_id__(const char* read_id);
    // The saved id of the child part first read under the id; null for none.
    const char* child_read_id__(const char* read_id) const;
    // Whether every relationship the element and its descendants name is still there.
    bool names_kept_parts__(const xml::sxml::xml_node_t& element) const;
    // How many of the marker's first children were left out of the kept tree.
    std::size_t dropped_count__(const xml::sxml::xml_node_t& marker) const;
    // A kept anchor as it was read.
    void write_kept_anchor__(const xml::sxml::xml_node_t& anchor, const kept_value_t& renamed);
    void write_kept_picture__(const xml::sxml::xml_node_t& anchor, const mta::image::table_image_t& picture,
                              const kept_value_t& renamed);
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
    // The child parts' saved ids by the ids they were read under, the first part's for an id
    // read twice: every kept anchor names one.
    std::unordered_map<std::string_view, const char*> m_child_ids;
    // The links named so far: the id as read and the record as saved.
    std::vector<std::pair<std::string, relationship_t>> m_links;
};

} // namespace xq
