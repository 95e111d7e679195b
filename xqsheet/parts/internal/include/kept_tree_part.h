#pragma once

#include <span>
#include <string_view>

#include "xqsheet/parts/part.h"

namespace xq {

// A part carried as its bytes until an edit takes elements out of it; from then on it holds its
// parse tree instead of the bytes, which no longer say what it holds, and its writer writes the
// tree.
class kept_tree_part_t : public xml_part_t {
public:
    // uri: the namespace of the part's own vocabulary.
    kept_tree_part_t(xml_part_t* parent, const part_constants& constants, std::string_view uri);
    ~kept_tree_part_t() override;

protected:
    // The document element: the kept one, else the one parsed from the bytes into blocks. Null
    // when the bytes are no well-formed XML or hold a DTD, with a warning that the part is kept as
    // it is since what (the entries the caller looks for) cannot be read.
    xml::sxml::xml_node_t* tree__(xml::kept_nodes_t& blocks, std::string_view what);
    // Takes the elements out of the tree of root (from tree__ with those blocks) and keeps the
    // tree in place of the bytes.
    void take_out__(std::span<xml::sxml::xml_node_t* const> elements, xml::kept_nodes_t& blocks,
                    xml::sxml::xml_node_t* root);

    // tree__ without the warning: throws a general_error.
    xml::sxml::xml_node_t* parse__(xml::kept_nodes_t& blocks);

    std::string_view uri() const noexcept { return m_uri; }

private:
    std::string_view m_uri;
    xml::sxml::xml_node_t* m_root = nullptr;
};

} // namespace xq
