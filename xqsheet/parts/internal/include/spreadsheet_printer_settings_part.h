#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// The printer settings of a sheet, carried as bytes.
class spreadsheet_printer_settings_part_t : public xml_part_t {
public:
    static constexpr int kind = 18;

    explicit spreadsheet_printer_settings_part_t(xml_part_t* parent);
    ~spreadsheet_printer_settings_part_t() override;
};

} // namespace xq
