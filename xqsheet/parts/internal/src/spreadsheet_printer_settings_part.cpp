#include "xqsheet/parts/internal/include/spreadsheet_printer_settings_part.h"

#include "xqsheet/xml/xl_xml/writers/spreadsheet_printer_settings_part_xml.h"

namespace xq {

spreadsheet_printer_settings_part_t::spreadsheet_printer_settings_part_t(xml_part_t* parent)
    : xml_part_t(parent, part_constants_of(kind))
{
}

spreadsheet_printer_settings_part_t::~spreadsheet_printer_settings_part_t() = default;

void spreadsheet_printer_settings_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<spreadsheet_printer_settings_part_xml>(format, *this);
}

} // namespace xq
