#pragma once

#include <array>
#include <string_view>

#include "common/include/xml/xml_node.h"

namespace xq {

// The anchors a worksheet drawing holds its objects in, matched by namespace whatever prefix
// the file gives them: the reader, the part and the writer agree on what a picture anchor is.
inline constexpr std::array<std::string_view, 3> anchor_names{"twoCellAnchor", "absoluteAnchor", "oneCellAnchor"};
// The children of a cell marker (xdr:from, xdr:to) in their order.
inline constexpr std::array<std::string_view, 4> marker_children{"col", "colOff", "row", "rowOff"};

bool is_anchor(const xml::sxml::xml_node_t* element) noexcept;
// Whether the kept element is an anchor whose picture the worktable holds.
bool is_picture_anchor(const xml::sxml::xml_node_t* element) noexcept;

} // namespace xq
