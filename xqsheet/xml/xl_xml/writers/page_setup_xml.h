#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "common/include/xml/xml_writer.h"

namespace xq {

struct header_footer;
struct page_break;
struct page_margins;
struct page_setup;
struct print_options;

// The print settings that a worksheet and each of its custom views carry, each written only
// when its record differs from a new sheet's.
void write_print_options(xml::xml_writer& writer, const print_options& options);
void write_page_margins(xml::xml_writer& writer, const page_margins& margins);
void write_page_setup(xml::xml_writer& writer, const page_setup& setup);
void write_header_footer(xml::xml_writer& writer, const header_footer& record);
// rowBreaks or colBreaks, as element says.
void write_page_breaks(xml::xml_writer& writer, std::string_view element,
                       const std::map<std::int32_t, page_break>& breaks);

} // namespace xq
