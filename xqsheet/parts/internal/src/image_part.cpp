#include "xqsheet/parts/internal/include/image_part.h"

namespace xq {

image_part_t::image_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind)) {}

image_part_t::~image_part_t() = default;

} // namespace xq
