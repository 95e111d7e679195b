#pragma once

#include <optional>
#include <string_view>

namespace xq {

// The serial number of an ISO 8601 date ("2024-01-31"), date-time ("2024-01-31T13:45:30.5",
// a trailing "Z" allowed) or time ("13:45:00") in the 1900 date system, or in the 1904 one
// when date1904 is set; nothing for another text, a day the calendar does not have, or a date
// before the first day of the date system.
std::optional<double> iso_datetime_serial(std::string_view text, bool date1904);

} // namespace xq
