#pragma once

#include "common/include/xml/xml_node.h"

namespace xq {

class xml_part_t;

// The model object a part owns; it receives the part's parse nodes.
class component_base_t {
public:
    explicit component_base_t(xml_part_t& part) : m_part(part) {}
    virtual ~component_base_t();

    component_base_t(const component_base_t&) = delete;
    component_base_t& operator=(const component_base_t&) = delete;

    virtual xml::sxml::status_t assign_node_(const xml::sxml::xml_node_t* node) = 0;

protected:
    xml_part_t& part_() const noexcept { return m_part; }

private:
    xml_part_t& m_part;
};

} // namespace xq
