#pragma once

#include "common/include/xml/xml_node.h"

namespace xq {

// What a part's parse nodes are handed to while the part is read.
class component_reader_t {
public:
    virtual ~component_reader_t();
    virtual xml::sxml::status_t assign_node(const xml::sxml::xml_node_t* node) = 0;
    // The part's top-level element has closed: what the reader still holds goes in now.
    virtual void end_of_part() {}
};

} // namespace xq
