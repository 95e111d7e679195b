#pragma once

#include "xqsheet/xml/xl_xml/writers/output_handler.h"

namespace xq {

class worksheet_part_t;

// Writer of the worksheet part; it writes nothing yet.
class worksheet_part_xml : public output_handler {
public:
    explicit worksheet_part_xml(const worksheet_part_t& part) : m_part(part) {}

    const worksheet_part_t& part() const noexcept { return m_part; }

private:
    const worksheet_part_t& m_part;
};

} // namespace xq
