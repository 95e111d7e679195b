#pragma once

#include <string>
#include <string_view>

namespace xq::numfmt {

// The text a number shows through a number-format code, as spreadsheet programs show it in a
// column of standard width. The section is picked by sign (positive;negative;zero, a single
// section showing a minus before a negative number); colours are ignored. A code holding what is
// not rendered (a condition, a text placeholder beside digits, an era or localised day name, a
// date out of range, an invalid code) shows the General text.
std::string shown_text(std::string_view code, double value, bool date1904);

} // namespace xq::numfmt
