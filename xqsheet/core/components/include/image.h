#pragma once

#include "xqsheet/core/components/include/component_base.h"

namespace xq {

// The component of an image part: the picture bytes stay in the part, so it reads nothing.
class image_t : public component_base_t {
public:
    explicit image_t(xml_part_t& part);
    ~image_t() override;
};

} // namespace xq
