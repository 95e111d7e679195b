#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// A media file below a drawing or a worktable; its picture bytes are the part's raw bytes.
class image_part_t : public xml_part_t {
public:
    static constexpr int kind = 14;

    explicit image_part_t(xml_part_t* parent);
    ~image_part_t() override;
};

} // namespace xq
