#pragma once

#include "xqsheet/xml/xl_xml/writers/output_handler.h"

namespace xq {

class drawings_part_t;

// Writer of the drawing part; it writes nothing yet.
class drawings_part_xml : public output_handler {
public:
    explicit drawings_part_xml(const drawings_part_t& part) : m_part(part) {}

    const drawings_part_t& part() const noexcept { return m_part; }

private:
    const drawings_part_t& m_part;
};

} // namespace xq
