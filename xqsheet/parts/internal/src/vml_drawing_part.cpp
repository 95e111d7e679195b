#include "xqsheet/parts/internal/include/vml_drawing_part.h"

#include "xqsheet/xml/xl_xml/writers/vml_drawing_part_xml.h"

namespace xq {

vml_drawing_part::vml_drawing_part(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind)) {}

vml_drawing_part::~vml_drawing_part() = default;

void vml_drawing_part::create_output_resolver(file_format_enum format)
{
    create_writer_<vml_drawing_part_xml>(format, *this);
}

} // namespace xq
