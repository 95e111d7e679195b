#pragma once

#include <string_view>

#include "common/include/xml/xml_writer.h"

namespace xq {

namespace mta {
struct font_t;
}

// An empty element with its val attribute.
void write_val(xml::xml_writer& writer, std::string_view element, std::string_view value);

// How a part spells a run's size and bold: shared strings and the styles part write the size
// with six decimals and b with val "1"; comments write the size trimmed (11, 10.5) and a bare b.
enum class run_spelling { fixed, trimmed };

// The font children that rich-text runs and the fonts of the styles part share, charset to
// scheme, each only when set.
void write_font_flags(xml::xml_writer& writer, const mta::font_t& font, run_spelling spelling = run_spelling::fixed);

// The children of a rich-text run's rPr, sz to scheme, each only when set.
void write_run_properties(xml::xml_writer& writer, const mta::font_t& font, run_spelling spelling);

} // namespace xq
