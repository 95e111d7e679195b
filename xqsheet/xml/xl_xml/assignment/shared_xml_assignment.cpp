#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

shared_xml_assignment::~shared_xml_assignment() = default;

std::int32_t shared_xml_assignment::node_level(const node_t* node) noexcept
{
    std::int32_t level = 0;
    for (; node; node = node->parent)
        ++level;
    return level;
}

const shared_xml_assignment::node_t* shared_xml_assignment::parent_level(const node_t* node,
                                                                         std::int32_t level) noexcept
{
    const std::int32_t depth = node_level(node);
    if (level <= 0 || level > depth)
        return nullptr;
    for (std::int32_t up = depth - level; up > 0; --up)
        node = node->parent;
    return node;
}

} // namespace xq
