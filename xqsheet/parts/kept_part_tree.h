#pragma once

#include "common/include/xml/xml_node.h"
#include "xqsheet/parts/kept_nodes.h"

namespace xq {

class xml_part_t;

// The document element of a part carried as bytes, parsed as a package is read, its nodes in
// blocks; throws a general_error when the bytes are no well-formed XML or hold a DTD. A part
// that edits the tree keeps it (keep_nodes) and lets go of its bytes, and its writer writes the
// tree.
xml::sxml::xml_node_t* parse_part_bytes(const xml_part_t& part, xml::kept_nodes_t& blocks);

// Takes a node out of its parent's children; the node itself stays in its blocks.
void unlink_kept_node(xml::sxml::xml_node_t& node) noexcept;

} // namespace xq
