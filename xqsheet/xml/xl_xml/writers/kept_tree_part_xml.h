#pragma once

#include "xqsheet/parts/output_handler.h"

namespace xq {

class kept_tree_part_t;

// Writer of a slicer or timeline cache, or of a sheet's slicers or timelines part. A part carried
// as its bytes goes out through the part before any writer is asked; one an edit changed is
// written from its parse tree, as read but for the entries taken out.
class kept_tree_part_xml : public output_handler {
public:
    explicit kept_tree_part_xml(const kept_tree_part_t& part) : m_part(part) {}

    void output() override;

private:
    const kept_tree_part_t& m_part;
};

} // namespace xq
