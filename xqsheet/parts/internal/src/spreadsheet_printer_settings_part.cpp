/*
 * Sets up a part of its kind with its part constants and no component; the destructor is
 * defaulted.
 */
#include "xqsheet/parts/internal/include/spreadsheet_printer_settings_part.h"

namespace xq {

spreadsheet_printer_settings_part_t::spreadsheet_printer_settings_part_t(xml_part_t* parent)
    : xml_part_t(parent, part_constants_of(kind))
{
}

spreadsheet_printer_settings_part_t::~spreadsheet_printer_settings_part_t() = default;

} // namespace xq
