#pragma once

#include <string>

#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

// Reads a worktable's drawing: for each anchor that shows a picture it files where the picture
// goes under the relationship id of its image part, for the drawing part to place once that
// part has been read. Every anchor stays in the part's kept tree: shapes, charts, groups and
// connectors are written back from it, and the pictures' anchors keep their places among them.
// Elements are matched by namespace, whatever prefix (or default namespace) the drawing uses.
// The plain cell and offset elements of the anchors' cell markers, which make up a third of a
// picture anchor's nodes, are left out of the kept tree and written again from their numbers.
class assign_for_drawings_t final : public shared_xml_assignment, public component_reader_t {
public:
    explicit assign_for_drawings_t(drawings_t& drawings);
    ~assign_for_drawings_t() override;

    status_t assign_node(const node_t* node) override;

    status_t assign_absoluteAnchor(const node_t* node);
    status_t assign_oneCellAnchor(const node_t* node);
    status_t assign_twoCellAnchor(const node_t* node);
    status_t assign_from(const node_t* node);
    status_t assign_to(const node_t* node);
    status_t assign_pic(const node_t* node);
    status_t assign_pos(const node_t* node);
    status_t assign_ext(const node_t* node);

private:
    // Reads the node into the anchor being read.
    void read_node_(const node_t* node);
    // Files the anchor just closed when it shows a picture and starts the next one afresh.
    void end_anchor_();
    // Whether the closed node is the next plain child of a cell marker, recorded as left out.
    bool drop_marker_child_(const node_t* node);

    drawings_t& m_drawings;
    drawings_t::anchors_t& m_anchors;
    bool m_has_picture = false;
    std::string m_embed_id;
    drawings_t::image_info m_current;
};

} // namespace xq
