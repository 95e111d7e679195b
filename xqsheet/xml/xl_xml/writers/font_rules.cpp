/*
 * Writes a font's child elements for rich-text runs and for the styles part's fonts, each as an
 * empty element with a val attribute and only when it differs from its unset value.
 * write_run_properties writes sz, color, rFont and family, then passes to write_font_flags for
 * charset through scheme, so the call order fixes the element order. The spelling changes only how
 * the size number and bold are written.
 */
#include "xqsheet/xml/xl_xml/writers/font_rules.h"

#include "mta/table/style/font.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/color_rules.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

void write_flag(xml::xml_writer& writer, std::string_view element, bool flag)
{
    // A false flag writes nothing, so an unset flag is left out rather than written with val "0".
    if (flag)
        write_val(writer, element, "1");
}

} // namespace

void write_val(xml::xml_writer& writer, std::string_view element, std::string_view value)
{
    writer.label(element);
    write_text_attr(writer, "val", value);
    writer.self_close();
}

void write_font_flags(xml::xml_writer& writer, const mta::font_t& font, run_spelling spelling)
{
    if (font.charset != 0) {
        number_buffer buffer;
        write_val(writer, "charset", integer_text(buffer, font.charset));
    }
    write_flag(writer, "condense", font.condense);
    write_flag(writer, "extend", font.extend);
    write_flag(writer, "outline", font.outline);
    write_flag(writer, "shadow", font.shadow);
    write_flag(writer, "strike", font.strike);
    // In the trimmed spelling a set bold is a bare b; a false b falls to write_flag and still
    // writes nothing.
    if (font.b && spelling == run_spelling::trimmed) {
        writer.label("b");
        writer.self_close();
    } else {
        write_flag(writer, "b", font.b);
    }
    write_flag(writer, "i", font.i);
    // The enum's integer value indexes its name table, so an enum value is written as its spelled
    // name.
    if (font.u != mta::underline_enum::none)
        write_val(writer, "u", mta::enum_name(mta::underline_names, static_cast<int>(font.u)));
    if (font.vertAlign != mta::v_align_run_enum::baseline)
        write_val(writer, "vertAlign",
                  mta::enum_name(mta::v_align_run_names, static_cast<int>(font.vertAlign)));
    if (font.scheme != mta::font_scheme_enum::none)
        write_val(writer, "scheme", mta::enum_name(mta::font_scheme_names, static_cast<int>(font.scheme)));
}

void write_run_properties(xml::xml_writer& writer, const mta::font_t& font, run_spelling spelling)
{
    // A size of 0 counts as unset and writes no sz element.
    if (font.sz != 0) {
        writer.label("sz");
        if (spelling == run_spelling::trimmed)
            writer.attr_trimmed("val", font.sz);
        else
            writer.attr_fixed("val", font.sz);
        writer.self_close();
    }
    write_run_color(writer, "color", font.color);
    if (!font.name.empty())
        write_val(writer, "rFont", font.name);
    if (font.family != mta::font_family_enum::unknown) {
        number_buffer buffer;
        write_val(writer, "family", integer_text(buffer, static_cast<int>(font.family)));
    }
    write_font_flags(writer, font, spelling);
}

} // namespace xq
