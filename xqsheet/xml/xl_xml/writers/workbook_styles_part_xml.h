#pragma once

#include "xqsheet/parts/output_handler.h"

namespace xq {

class workbook_styles_part_t;

namespace mta {
struct style_sheet;
}

// Writer of the styles part: the style sheet of the style manager that the workbook's tables
// share, as it stands at the time of the save.
class workbook_styles_part_xml : public output_handler {
public:
    explicit workbook_styles_part_xml(const workbook_styles_part_t& part) : m_part(part) {}

    const workbook_styles_part_t& part() const noexcept { return m_part; }

    void output() override;

private:
    const workbook_styles_part_t& m_part;
};

// The whole styles part of the sheet, declaration included. Lists keep their stored order, so
// the ids that cells and formats hold stay positions in them.
void write_style_sheet(xml::xml_writer& writer, const mta::style_sheet& sheet);

} // namespace xq
