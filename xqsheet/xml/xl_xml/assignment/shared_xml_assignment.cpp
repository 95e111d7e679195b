#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

shared_xml_assignment::~shared_xml_assignment() = default;

std::int32_t shared_xml_assignment::node_level(const node_t* node) noexcept
{
    return node ? node->depth : 0;
}

const shared_xml_assignment::node_t* shared_xml_assignment::parent_level(const node_t* node,
                                                                         std::int32_t level) noexcept
{
    return xml::sxml::ancestor_at(node, level);
}

} // namespace xq
