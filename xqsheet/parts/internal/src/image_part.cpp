#include "xqsheet/parts/internal/include/image_part.h"

#include "xqsheet/core/components/include/image.h"

namespace xq {

image_part_t::image_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<image_t>(*this));
}

image_part_t::~image_part_t() = default;

} // namespace xq
