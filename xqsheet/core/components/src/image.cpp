#include "xqsheet/core/components/include/image.h"

namespace xq {

image_t::image_t(xml_part_t& part) : component_base_t(part) {}

image_t::~image_t() = default;

xml::sxml::status_t image_t::assign_node_(const xml::sxml::xml_node_t*)
{
    return xml::sxml::erase;
}

} // namespace xq
