#pragma once

#include <string_view>

#include "common/include/xml/xml_writer.h"

namespace xq {

class color_t;

// The run colour rule of rich-text run properties: an empty element of that name, written only
// for a colour that is set; a palette index stands alone, otherwise auto, theme, rgb and tint
// each when given.
void write_run_color(xml::xml_writer& writer, std::string_view element, const color_t& color);

} // namespace xq
