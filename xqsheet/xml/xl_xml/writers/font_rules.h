#pragma once

#include <string_view>

#include "common/include/xml/xml_writer.h"

namespace xq {

namespace mta {
struct font_t;
}

// An empty element with its val attribute.
void write_val(xml::xml_writer& writer, std::string_view element, std::string_view value);

// The font children that rich-text runs and the fonts of the styles part share, charset to
// scheme, each only when set.
void write_font_flags(xml::xml_writer& writer, const mta::font_t& font);

} // namespace xq
