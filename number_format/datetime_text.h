#pragma once

#include <optional>
#include <string>

#include "number_format/datetime_rule.h"

namespace xq::numfmt {

// A serial date-time through a date or time section, in the workbook's date system: in the
// 1900 system serial 1 is 1900-01-01 and 60 the 29 February 1900 spreadsheet programs keep,
// in the 1904 system serial 0 is 1904-01-01. The time is rounded to the seconds or fractions
// of a second shown, but a code showing a date or a time of day never past 23:59:59 of
// 9999-12-31 (to the fractions shown); elapsed times round on that day as on any other. Empty for
// a negative serial, one past 9999-12-31, and for era, Buddhist year and localised day name parts.
std::optional<std::string> datetime_text(const datetime_rule_t& rule, double serial, bool date1904);

} // namespace xq::numfmt
