#include "xqsheet/parts/internal/include/worksheet_part.h"

#include "xqsheet/xml/xl_xml/writers/worksheet_part_xml.h"

namespace xq {

worksheet_part_t::worksheet_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind)) {}

worksheet_part_t::~worksheet_part_t() = default;

void worksheet_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<worksheet_part_xml>(format, *this);
}

} // namespace xq
