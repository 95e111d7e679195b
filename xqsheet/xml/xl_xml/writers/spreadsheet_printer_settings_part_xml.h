#pragma once

#include "xqsheet/parts/output_handler.h"

namespace xq {

class spreadsheet_printer_settings_part_t;

// Writer of a printer-settings part. It writes nothing itself: the part's bytes go out
// unchanged through the part before any writer is asked.
class spreadsheet_printer_settings_part_xml : public output_handler {
public:
    explicit spreadsheet_printer_settings_part_xml(const spreadsheet_printer_settings_part_t& part) : m_part(part) {}

    const spreadsheet_printer_settings_part_t& part() const noexcept { return m_part; }

private:
    const spreadsheet_printer_settings_part_t& m_part;
};

} // namespace xq
