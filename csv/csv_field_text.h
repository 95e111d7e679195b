#pragma once

#include <string>
#include <string_view>

#include "common/include/value_text.h"

namespace xq::mta::csv {

using xq::append_number;
using xq::append_serial_datetime;

// The text, between double quotes with inner ones doubled when it holds a comma, a quote or a
// line break.
void append_quoted(std::string& out, std::string_view text);

} // namespace xq::mta::csv
