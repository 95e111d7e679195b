#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

class vml_drawing_t;

// The legacy VML drawing that shows a sheet's comments.
class vml_drawing_part : public xml_part_t {
public:
    static constexpr int kind = 33;

    explicit vml_drawing_part(xml_part_t* parent);
    ~vml_drawing_part() override;

    // The component the part owns from its construction on.
    vml_drawing_t& drawing() const;

    // Nothing kept from the file (bytes or tree) and no shape recorded.
    bool empty() const override;
};

} // namespace xq
