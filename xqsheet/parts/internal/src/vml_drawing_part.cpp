/*
 * Gives a part of its kind a vml_drawing_t built on the part itself.
 */
#include "xqsheet/parts/internal/include/vml_drawing_part.h"

#include "xqsheet/core/components/include/vml_drawing.h"

namespace xq {

vml_drawing_part::vml_drawing_part(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<vml_drawing_t>(*this));
}

vml_drawing_part::~vml_drawing_part() = default;

vml_drawing_t& vml_drawing_part::drawing() const
{
    return static_cast<vml_drawing_t&>(*get_component());
}

bool vml_drawing_part::empty() const
{
    // The part is empty only when it has no raw bytes, no kept tree and no shapes; any one of
    // these makes it non-empty.
    return get_data().empty() && !kept_root() && drawing().shapes().empty();
}

} // namespace xq
