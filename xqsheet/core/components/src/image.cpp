/*
 * An image component holds only its part and adds nothing to component_base_t.
 */
#include "xqsheet/core/components/include/image.h"

namespace xq {

image_t::image_t(xml_part_t& part) : component_base_t(part) {}

image_t::~image_t() = default;

} // namespace xq
