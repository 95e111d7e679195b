#include "xqsheet/parts/internal/include/workbook_styles_part.h"

#include "xqsheet/core/components/include/workbook_style.h"
#include "xqsheet/xml/xl_xml/writers/workbook_styles_part_xml.h"

namespace xq {

workbook_styles_part_t::workbook_styles_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<workbook_style_t>(*this));
}

workbook_styles_part_t::~workbook_styles_part_t() = default;

void workbook_styles_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<workbook_styles_part_xml>(format, *this);
}

} // namespace xq
