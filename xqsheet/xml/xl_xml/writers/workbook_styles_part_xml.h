#pragma once

#include "xqsheet/xml/xl_xml/writers/output_handler.h"

namespace xq {

class workbook_styles_part_t;

// Writer of the styles part; it writes nothing yet.
class workbook_styles_part_xml : public output_handler {
public:
    explicit workbook_styles_part_xml(const workbook_styles_part_t& part) : m_part(part) {}

    const workbook_styles_part_t& part() const noexcept { return m_part; }

private:
    const workbook_styles_part_t& m_part;
};

} // namespace xq
