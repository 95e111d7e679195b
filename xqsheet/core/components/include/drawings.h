#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/include/xml/xml_node.h"
#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/parts/subpart_container.h"

namespace xq {

class xml_part_t;

// The component of a drawings part: the picture anchors read from the drawing, kept until the
// image parts they show have been read; which kept anchor each placed picture was read from;
// and the drawing's relationships that name no part (a shape's click hyperlink), which its
// kept markup may refer to.
class drawings_t : public component_base_t {
public:
    // One anchor as read. Rows and columns count from 1, offsets are EMU, sizes and positions
    // pixels.
    struct image_info {
        std::int32_t anchor = 2; // 0 absolute, 1 one cell, 2 two cells
        std::int32_t edit_as = 2; // 0 absolute, 1 oneCell, 2 twoCell
        std::int32_t from_row = 0;
        std::int32_t from_col = 0;
        std::int32_t to_row = 0;
        std::int32_t to_col = 0;
        std::int64_t from_row_off = 0;
        std::int64_t from_col_off = 0;
        std::int64_t to_row_off = 0;
        std::int64_t to_col_off = 0;
        std::int32_t cell_row = 0;
        std::int32_t cell_col = 0;
        std::int64_t cell_row_off = 0;
        std::int64_t cell_col_off = 0;
        std::int32_t cell_width = 0;
        std::int32_t cell_height = 0;
        double cell_scale = 1.0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t abs_width = 0;
        std::int32_t abs_height = 0;
        double abs_scale = 1.0;
        // The anchor element in the part's kept tree.
        const xml::sxml::xml_node_t* kept = nullptr;
    };
    // Keyed by the relationship id of the picture; equal keys keep their reading order.
    using anchors_t = std::multimap<std::string, image_info>;
    // The first children of a kept cell marker (xdr:from, xdr:to) that were left out of the kept
    // tree as read, being plain: the cell and offset elements in their order (col, colOff, row,
    // rowOff, as marker_children names them), under the marker's prefix, each with only its number as the writer writes it. A
    // placed picture's are written again from the model, any other anchor's from these numbers.
    struct dropped_marker {
        std::uint8_t count = 0;
        std::array<std::int64_t, 4> values{};
    };

    explicit drawings_t(xml_part_t& part);
    ~drawings_t() override;

    // Places the first anchor filed under the image part's relationship id on the worktable
    // of the drawing's parent part, and answers the image id (0 for an anchor of an unknown
    // kind, which places nothing). A used anchor is dropped; the others wait. Without any
    // anchor for that id nothing is placed and the answer is -1.
    std::int32_t set_image(const xml_part_t& image_part, const void* bytes, std::uint32_t size);

    anchors_t& anchors() noexcept { return m_anchors; }
    const anchors_t& anchors() const noexcept { return m_anchors; }

    // A new read of the part: no anchor filed or placed, the part's records that name no part
    // kept from its relationships file.
    void start_reading();
    // The anchor's picture was placed under that id.
    void placed(const image_info& anchor, std::int32_t id);
    // The id of the picture placed from the kept anchor element, or -1 when none was.
    std::int32_t picture_of(const xml::sxml::xml_node_t* anchor) const;

    // The marker's next child was left out; it held the number.
    void drop_marker_child(const xml::sxml::xml_node_t* marker, std::int64_t value);
    // What was left out of the marker; null when nothing was.
    const dropped_marker* dropped_children(const xml::sxml::xml_node_t* marker) const;

    const std::vector<relationship_t>& links() const noexcept { return m_links; }
    // The links the last written drawing named, under the ids it gave them.
    const std::vector<relationship_t>& saved_links() const noexcept { return m_saved_links; }
    void set_saved_links(std::vector<relationship_t> links) { m_saved_links = std::move(links); }

private:
    anchors_t m_anchors;
    std::map<const xml::sxml::xml_node_t*, std::int32_t> m_placed;
    std::unordered_map<const xml::sxml::xml_node_t*, dropped_marker> m_dropped;
    std::vector<relationship_t> m_links;
    std::vector<relationship_t> m_saved_links;
};

} // namespace xq
