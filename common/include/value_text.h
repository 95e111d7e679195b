#pragma once

#include <string>

// A cell value as text, the way the library shows numbers and dates where it writes them out.
namespace xq {

// A 1900-system serial as "2024-01-15", "2024-01-15 10:31:17" or "2024-01-15 10:31:17.25":
// rounded to milliseconds, a fraction only when one remains. Works on days and time of day,
// so serials up to 9999-12-31 never overflow.
void append_serial_datetime(std::string& out, double serial);

// The number with 15 significant digits, as "%.15g" writes it.
void append_number(std::string& out, double value);

} // namespace xq
