#pragma once

#include <optional>
#include <string>

#include "number_format/token.h"

namespace xq::numfmt {

// What a token other than a digit placeholder or a date-time part adds to the text a value
// shows: literal and quoted text, a space for a skipped width, a currency's symbol; nothing for
// a fill, whose repetition depends on the column's width. Empty for a token not rendered.
std::optional<std::string> token_text(const token_t& token);

} // namespace xq::numfmt
