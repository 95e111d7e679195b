#pragma once

#include "xqsheet/xml/xl_xml/writers/output_handler.h"

namespace xq {

class vml_drawing_part;

// Writer of the legacy VML drawing part; it writes nothing yet.
class vml_drawing_part_xml : public output_handler {
public:
    explicit vml_drawing_part_xml(const vml_drawing_part& part) : m_part(part) {}

    const vml_drawing_part& part() const noexcept { return m_part; }

private:
    const vml_drawing_part& m_part;
};

} // namespace xq
