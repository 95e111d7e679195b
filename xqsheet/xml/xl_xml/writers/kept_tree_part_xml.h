#pragma once

#include "xqsheet/parts/output_handler.h"

namespace xq {

class xml_part_t;

// Writer of a part carried as its bytes until an edit turned them into the parse tree it keeps:
// a part still holding its bytes goes out through the part before any writer is asked; the tree
// is written back as it stands.
class kept_tree_part_xml : public output_handler {
public:
    explicit kept_tree_part_xml(const xml_part_t& part) : m_part(part) {}

    void output() override;

private:
    const xml_part_t& m_part;
};

} // namespace xq
