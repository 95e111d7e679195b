/*
 * Writes one colour rule as a single empty element whose attributes come from whichever parts of
 * color_t are set, under any element name the caller passes.
 */
#include "xqsheet/xml/xl_xml/writers/color_rules.h"

#include "common/include/hex_color.h"
#include "mta/table/style/color.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

void write_run_color(xml::xml_writer& writer, std::string_view element, const color_t& color)
{
    if (!color.is_set())
        return;
    writer.label(element);
    if (color.has_indexed()) {
        writer.attr_int("indexed", color.indexed());
    } else {
        if (color.is_auto())
            writer.attr("auto", "1");
        if (color.has_theme())
            writer.attr_int("theme", color.theme());
        if (color.has_rgb()) {
            char rgb[8];
            RGB2String(rgb, color.rgb());
            // The attribute is the full eight-character buffer, sized by sizeof rather than by a
            // terminator.
            writer.attr("rgb", std::string_view(rgb, sizeof rgb));
        }
        if (color.has_tint()) {
            number_buffer buffer;
            writer.attr("tint", shortest_number(buffer, color.tint()));
        }
    }
    writer.self_close();
}

} // namespace xq
