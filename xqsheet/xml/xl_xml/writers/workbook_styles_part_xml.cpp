/*
 * Serializes a spreadsheet style sheet model into the markup of the workbook's styles part: number
 * formats, fonts, fills, borders, the two format lists, named cell styles, differential formats,
 * table styles and the colour palette. write_style_sheet writes the root element with its
 * namespaces, then one section after another in a fixed order, each through a small helper in the
 * anonymous namespace. Most helpers use the writer's label/attr/close/self_close sequence: a start
 * tag stays open for attributes until close() or self_close() ends it, so attributes must come
 * before any child. Colours, fills, alignment and protection share helpers, so the main lists and
 * the differential formats follow the same rules. The part's output() takes the style sheet from
 * the style manager reached through any worktable of the workbook.
 */
#include "xqsheet/xml/xl_xml/writers/workbook_styles_part_xml.h"

#include <charconv>
#include <string>

#include "common/include/convert.h"
#include "common/include/general_error.h"
#include "common/include/hex_color.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/style/style_sheet.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/font_rules.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {


// Turns an enum into its text name by looking up its integer value in the generated name list
// passed as names.
template <typename Enum>
std::string_view name_of(std::string_view names, Enum value)
{
    return mta::enum_name(names, static_cast<std::int64_t>(value));
}

void write_rgb(xml::xml_writer& writer, std::string_view name, std::uint64_t rgb)
{
    // Eight characters with no room for a terminator: the attribute takes the whole buffer, so
    // RGB2String's text must fill all eight.
    char text[8];
    RGB2String(text, rgb);
    writer.attr(name, std::string_view(text, sizeof text));
}

// Other applications read the foreground tint with more digits than any other number here.
void write_long_tint(xml::xml_writer& writer, double tint)
{
    // The buffer is far larger than 17 fixed decimals of a tint need; to_chars still reports an
    // error rather than overrun, and that error stops the save.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, tint, std::chars_format::fixed, 17);
    if (result.ec != std::errc())
        throw xqsheet_error("A fill colour's tint cannot be written.");
    writer.attr("tint", std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Six decimals where they read back as the same tint; otherwise every digit the tint needs
// (Excel's theme tints such as -0.249977111117893 would change on each save).
void write_tint(xml::xml_writer& writer, double tint)
{
    // Trace: a tint of -0.25 prints as -0.250000, reads back as -0.25 and goes through attr_fixed;
    // -0.249977111117893 prints as -0.249977, reads back unequal and takes the shortest-number
    // path.
    char fixed[400];
    const auto written = std::to_chars(fixed, fixed + sizeof fixed, tint, std::chars_format::fixed, 6);
    double read_back = 0;
    std::from_chars(fixed, written.ptr, read_back);
    // written.ec is checked together with the round trip, so a failed conversion also falls
    // through to the shortest form; read_back starts at 0 so the comparison never reads an
    // uninitialised value.
    if (written.ec == std::errc() && read_back == tint) {
        writer.attr_fixed("tint", tint);
        return;
    }
    number_buffer buffer;
    writer.attr("tint", shortest_number(buffer, tint));
}

// Every given field, 0 included: theme="0" and indexed="0" are colours of their own.
void write_full_color(xml::xml_writer& writer, std::string_view element, const color_t& color, bool long_tint = false)
{
    // Attributes go out in a fixed order (auto, indexed, theme, rgb, tint), and long_tint is set
    // only for a pattern fill's foreground colour.
    writer.label(element);
    if (color.is_auto())
        writer.attr("auto", "1");
    if (color.has_indexed())
        writer.attr_int("indexed", color.indexed());
    if (color.has_theme())
        writer.attr_int("theme", color.theme());
    if (color.has_rgb())
        write_rgb(writer, "rgb", color.rgb());
    if (color.has_tint()) {
        if (long_tint)
            write_long_tint(writer, color.tint());
        else
            write_tint(writer, color.tint());
    }
    writer.self_close();
}

// Unlike write_full_color, an indexed font colour is written alone, and a theme is left out
// whenever an rgb value is also present, so each font colour carries just one of indexed, theme or
// rgb.
void write_font_color(xml::xml_writer& writer, const color_t& color)
{
    writer.label("color");
    if (color.has_indexed()) {
        writer.attr_int("indexed", color.indexed());
    } else {
        if (color.is_auto())
            writer.attr("auto", "1");
        if (color.has_theme() && !color.has_rgb())
            writer.attr_int("theme", color.theme());
        if (color.has_rgb())
            write_rgb(writer, "rgb", color.rgb());
        if (color.has_tint())
            write_tint(writer, color.tint());
    }
    writer.self_close();
}

void write_val_int(xml::xml_writer& writer, std::string_view element, std::int64_t value)
{
    writer.label(element);
    writer.attr_int("val", value);
    writer.self_close();
}

// Used both for the main font list and for a differential format's font; a size of 0 means no
// size, so no sz element is written.
void write_font(xml::xml_writer& writer, const mta::font_t& font)
{
    writer.open("font");
    if (font.sz != 0) {
        writer.label("sz");
        writer.attr_fixed("val", font.sz);
        writer.self_close();
    }
    if (font.color.is_set())
        write_font_color(writer, font.color);
    if (!font.name.empty())
        write_val(writer, "name", font.name);
    if (font.family != mta::font_family_enum::unknown) {
        // A family without a name cannot be told apart from a damaged one: the save stops.
        const std::string family(name_of(mta::ENUM_NAMES_OF_font_family_enum, font.family));
        // The value written is the number enum_value_of finds for the family's name, not the raw
        // enum value.
        write_val_int(writer, "family", enum_value_of(mta::ENUM_NAMES_OF_font_family_enum.data(), family));
    }
    write_font_flags(writer, font);
    writer.close("font");
}

// Small values within 0.000001 of zero count as unset, so a fill whose angles and sides are all
// near zero, whose type is linear and that has no stops is written as a pattern fill instead.
bool has_gradient(const mta::gradien_fill& gradient)
{
    constexpr double threshold = 0.000001;
    for (const double value : {gradient.degree, gradient.left, gradient.right, gradient.top, gradient.bottom})
        if (value > threshold || value < -threshold)
            return true;
    return gradient.type != mta::gradient_type_enum::linear || !gradient.stop.empty();
}

// Attributes here are tested against exactly zero, not the tolerance of has_gradient, so only true
// zeros are left out; type is always written, even when linear.
void write_gradient(xml::xml_writer& writer, const mta::gradien_fill& gradient)
{
    writer.label("gradientFill");
    const std::pair<std::string_view, double> sides[] = {{"degree", gradient.degree},
                                                         {"left", gradient.left},
                                                         {"right", gradient.right},
                                                         {"top", gradient.top},
                                                         {"bottom", gradient.bottom}};
    for (const auto& [name, value] : sides)
        if (value != 0)
            writer.attr_fixed(name, value);
    writer.attr("type", name_of(mta::ENUM_NAMES_OF_gradient_type_enum, gradient.type));
    if (gradient.stop.empty()) {
        writer.self_close();
        return;
    }
    // A stop without a set colour is written as a self-closed stop that keeps only its position.
    writer.close();
    for (const auto& stop : gradient.stop) {
        writer.label("stop");
        writer.attr_fixed("position", stop.position);
        if (!stop.color.is_set()) {
            writer.self_close();
            continue;
        }
        writer.close();
        write_full_color(writer, "color", stop.color);
        writer.close("stop");
    }
    writer.close("gradientFill");
}

// pattern_given is false only for differential formats whose loaded fill had no pattern type; then
// a pattern of none is left out, while main fills always carry patternType.
void write_fill(xml::xml_writer& writer, const mta::fill_t& fill, bool pattern_given = true)
{
    writer.open("fill");
    if (has_gradient(fill.gradient)) {
        write_gradient(writer, fill.gradient);
    } else {
        writer.label("patternFill");
        // Example: a differential fill with only a background colour and pattern none writes
        // patternFill with no patternType attribute but with its bgColor child.
        if (pattern_given || fill.patternType != mta::pattern_type_enum::none)
            writer.attr("patternType", name_of(mta::ENUM_NAMES_OF_pattern_type_enum, fill.patternType));
        if (!fill.fgColor.is_set() && !fill.bgColor.is_set()) {
            writer.self_close();
        } else {
            writer.close();
            if (fill.fgColor.is_set())
                write_full_color(writer, "fgColor", fill.fgColor, true);
            if (fill.bgColor.is_set())
                write_full_color(writer, "bgColor", fill.bgColor);
            writer.close("patternFill");
        }
    }
    writer.close("fill");
}

// A side whose style is none still gets its element, with no style attribute; the colour child is
// added only when a colour is set.
void write_side(xml::xml_writer& writer, std::string_view element, const mta::border_side& side)
{
    writer.label(element);
    if (side.style != mta::border_style_enum::none)
        writer.attr("style", name_of(mta::ENUM_NAMES_OF_border_style_enum, side.style));
    if (!side.color.is_set()) {
        writer.self_close();
        return;
    }
    writer.close();
    write_full_color(writer, "color", side.color);
    writer.close(element);
}

void write_border(xml::xml_writer& writer, const mta::border_t& border)
{
    writer.label("border");
    writer.attr_true("diagonalUp", border.has(mta::border_t::diagonal_up));
    writer.attr_true("diagonalDown", border.has(mta::border_t::diagonal_down));
    writer.attr_true("outline", border.has(mta::border_t::outline));
    writer.close();
    // left, right, top, bottom and diagonal are always written, in this order; vertical and
    // horizontal appear only when they have a style, even if a colour is set on them.
    write_side(writer, "left", border.left);
    write_side(writer, "right", border.right);
    write_side(writer, "top", border.top);
    write_side(writer, "bottom", border.bottom);
    write_side(writer, "diagonal", border.diagonal);
    if (border.vertical.style != mta::border_style_enum::none)
        write_side(writer, "vertical", border.vertical);
    if (border.horizontal.style != mta::border_style_enum::none)
        write_side(writer, "horizontal", border.horizontal);
    writer.close("border");
}

// general and bottom are the model's defaults and are left out; alignment_set checks the same
// defaults to decide whether a format needs this element at all.
void write_alignment(xml::xml_writer& writer, const mta::alignment_t& alignment)
{
    writer.label("alignment");
    if (alignment.horizontal != mta::h_align_enum::general)
        writer.attr("horizontal", name_of(mta::ENUM_NAMES_OF_h_align_enum, alignment.horizontal));
    writer.attr_int_if("indent", alignment.indent);
    writer.attr_true("justifyLastLine", alignment.justifyLastLine);
    writer.attr_int_if("readingOrder", alignment.readingOrder);
    writer.attr_int_if("relativeIndent", alignment.relativeIndent);
    writer.attr_true("shrinkToFit", alignment.shrinkToFit);
    writer.attr_int_if("textRotation", alignment.textRotation);
    if (alignment.vertical != mta::v_align_enum::bottom)
        writer.attr("vertical", name_of(mta::ENUM_NAMES_OF_v_align_enum, alignment.vertical));
    writer.attr_true("wrapText", alignment.wrapText);
    writer.self_close();
}

// locked is taken to be true when absent, so only its false value is written.
void write_protection(xml::xml_writer& writer, const mta::Protection& protection)
{
    writer.label("protection");
    writer.attr_true("hidden", protection.hidden);
    if (!protection.locked)
        writer.attr("locked", "0");
    writer.self_close();
}

// True when any field differs from the defaults that write_alignment leaves out; finish_xf uses it
// to skip an alignment child that would carry no attributes.
bool alignment_set(const mta::alignment_t& a)
{
    return a.relativeIndent != 0 || a.indent != 0 || a.readingOrder != 0 || a.textRotation != 0 ||
           a.horizontal != mta::h_align_enum::general || a.vertical != mta::v_align_enum::bottom || a.wrapText ||
           a.shrinkToFit || a.justifyLastLine;
}

// Pairs each apply bit of a format with its attribute name; the two format lists read the table in
// opposite ways, style formats writing "0" for clear bits and cell formats writing "1" for set
// bits.
constexpr std::pair<std::uint64_t, std::string_view> apply_attributes[] = {
    {mta::apply_numfmt, "applyNumberFormat"}, {mta::apply_font, "applyFont"},
    {mta::apply_fill, "applyFill"},           {mta::apply_border, "applyBorder"},
    {mta::apply_alignment, "applyAlignment"}, {mta::apply_protection, "applyProtection"},
};

// The flags and the body shared by both format lists. The two flags are written so that a
// text typed with a leading quote keeps its mark in other applications.
void finish_xf(xml::xml_writer& writer, const mta::xf_t& xf)
{
    writer.attr_true("quotePrefix", xf.quotePrefix);
    writer.attr_true("pivotButton", xf.pivotButton);
    const bool alignment = alignment_set(xf.alignment);
    const bool protection = xf.protection.hidden || !xf.protection.locked;
    if (!alignment && !protection) {
        writer.self_close();
        return;
    }
    writer.close();
    if (alignment)
        write_alignment(writer, xf.alignment);
    if (protection)
        write_protection(writer, xf.protection);
    writer.close("xf");
}

void write_numFmts(xml::xml_writer& writer, const mta::style_sheet& sheet)
{
    // Formats come out sorted by id; with none the whole numFmts element is left out.
    const auto formats = sheet.numFmts.sorted_numfmts();
    if (formats.empty())
        return;
    writer.label("numFmts");
    writer.attr_int("count", static_cast<std::int64_t>(formats.size()));
    writer.close();
    for (const auto& [id, code] : formats) {
        writer.label("numFmt");
        writer.attr_int("numFmtId", id);
        write_text_attr(writer, "formatCode", code);
        writer.self_close();
    }
    writer.close("numFmts");
}

// A counted group that is written even when empty, as an empty element.
template <typename List, typename Write>
void write_group(xml::xml_writer& writer, std::string_view element, const List& list, Write write_one)
{
    writer.label(element);
    writer.attr_int("count", static_cast<std::int64_t>(list.size()));
    if (list.empty()) {
        writer.self_close();
        return;
    }
    writer.close();
    for (const auto& item : list)
        write_one(writer, item);
    writer.close(element);
}

// Left out entirely when empty, whereas the fonts, fills, borders and cellXfs groups are always
// written, empty or not.
void write_cellStyleXfs(xml::xml_writer& writer, const mta::style_sheet& sheet)
{
    if (sheet.cellStyleXfs.empty())
        return;
    write_group(writer, "cellStyleXfs", sheet.cellStyleXfs, [](xml::xml_writer& w, const mta::xf_t& xf) {
        // The id attributes go out in a different order here than in cellXfs, and no xfId is
        // written for a style format.
        w.label("xf");
        w.attr_int("borderId", xf.borderId);
        w.attr_int("fillId", xf.fillId);
        w.attr_int("fontId", xf.fontId);
        w.attr_int("numFmtId", xf.numFmtId);
        for (const auto& [bit, name] : apply_attributes)
            if ((xf.apply & bit) == 0)
                w.attr(name, "0");
        finish_xf(w, xf);
    });
}

void write_cellXfs(xml::xml_writer& writer, const mta::style_sheet& sheet)
{
    write_group(writer, "cellXfs", sheet.cellXfs, [](xml::xml_writer& w, const mta::xf_t& xf) {
        w.label("xf");
        w.attr_int("numFmtId", xf.numFmtId);
        w.attr_int("fontId", xf.fontId);
        w.attr_int("fillId", xf.fillId);
        w.attr_int("borderId", xf.borderId);
        w.attr_int("xfId", xf.xfId);
        for (const auto& [bit, name] : apply_attributes)
            if ((xf.apply & bit) != 0)
                w.attr(name, "1");
        finish_xf(w, xf);
    });
}

void write_cellStyles(xml::xml_writer& writer, const mta::style_sheet& sheet)
{
    if (sheet.cellStyles.empty())
        return;
    // Each entry is a name paired with its style record, so styles come out in the order of the
    // container that holds them.
    write_group(writer, "cellStyles", sheet.cellStyles, [](xml::xml_writer& w, const auto& entry) {
        const auto& [name, style] = entry;
        w.label("cellStyle");
        write_text_attr(w, "name", name);
        w.attr_int("xfId", style.xfId);
        // A negative builtinId marks a style with no built-in number, and the attribute is left
        // out.
        if (style.builtinId >= 0)
            w.attr_int("builtinId", style.builtinId);
        w.attr_true("customBuiltin", style.customBuiltin);
        w.attr_true("hidden", style.hidden);
        w.attr_int_if("iLevel", style.iLevel);
        w.self_close();
    });
}

// Table parts and colour filters name differential formats by position, so the list is kept
// whole and in order.
void write_dxfs(xml::xml_writer& writer, const mta::style_sheet& sheet)
{
    if (sheet.dxfs.empty())
        return;
    write_group(writer, "dxfs", sheet.dxfs, [](xml::xml_writer& w, const mta::dxf_t& dxf) {
        // Children are written in a fixed order: font, number format, fill, alignment, border,
        // protection; any part the format lacks is skipped.
        w.open("dxf");
        if (dxf.font)
            write_font(w, *dxf.font);
        if (dxf.numFmt) {
            w.label("numFmt");
            w.attr_int("numFmtId", dxf.numFmt->numFmtId);
            write_text_attr(w, "formatCode", dxf.numFmt->formatCode);
            w.self_close();
        }
        if (dxf.fill)
            write_fill(w, *dxf.fill, dxf.fill_pattern_given);
        if (dxf.alignment)
            write_alignment(w, *dxf.alignment);
        if (dxf.border)
            write_border(w, *dxf.border);
        if (dxf.protection)
            write_protection(w, *dxf.protection);
        w.close("dxf");
    });
}

void write_tableStyles(xml::xml_writer& writer, const mta::style_sheet& sheet)
{
    // The element is written when there is any table style or either default name, so a workbook
    // with only a default style name still gets an empty, self-closed tableStyles with count 0.
    if (sheet.tableStyles.empty() && sheet.defaultTableStyle.empty() && sheet.defaultPivotStyle.empty())
        return;
    writer.label("tableStyles");
    writer.attr_int("count", static_cast<std::int64_t>(sheet.tableStyles.size()));
    if (!sheet.defaultTableStyle.empty())
        write_text_attr(writer, "defaultTableStyle", sheet.defaultTableStyle);
    if (!sheet.defaultPivotStyle.empty())
        write_text_attr(writer, "defaultPivotStyle", sheet.defaultPivotStyle);
    if (sheet.tableStyles.empty()) {
        writer.self_close();
        return;
    }
    writer.close();
    for (const auto& style : sheet.tableStyles) {
        writer.label("tableStyle");
        write_text_attr(writer, "name", style.name);
        // Both default to true when left out.
        if (!style.pivot)
            writer.attr("pivot", "0");
        if (!style.table)
            writer.attr("table", "0");
        writer.attr_int("count", static_cast<std::int64_t>(style.elements.size()));
        if (style.elements.empty()) {
            writer.self_close();
            continue;
        }
        writer.close();
        for (const auto& element : style.elements) {
            writer.label("tableStyleElement");
            // The element type's position in the name table selects its text, with the table size
            // passed alongside.
            writer.attr_enum("type", static_cast<std::size_t>(element.type), mta::table_style_element_names,
                             mta::table_style_element_names.size());
            writer.attr_int_if("size", element.size);
            writer.attr_int("dxfId", element.dxfId);
            writer.self_close();
        }
        writer.close("tableStyle");
    }
    writer.close("tableStyles");
}

void write_colors(xml::xml_writer& writer, const mta::style_sheet& sheet)
{
    // indexedColors hold bare rgb values and become rgbColor elements, while mruColors are full
    // colour records with every given field.
    if (sheet.indexedColors.empty() && sheet.mruColors.empty())
        return;
    writer.open("colors");
    if (!sheet.indexedColors.empty()) {
        writer.open("indexedColors");
        for (const std::uint64_t rgb : sheet.indexedColors) {
            writer.label("rgbColor");
            write_rgb(writer, "rgb", rgb);
            writer.self_close();
        }
        writer.close("indexedColors");
    }
    if (!sheet.mruColors.empty()) {
        writer.open("mruColors");
        for (const color_t& color : sheet.mruColors)
            write_full_color(writer, "color", color);
        writer.close("mruColors");
    }
    writer.close("colors");
}

} // namespace

void write_style_sheet(xml::xml_writer& writer, const mta::style_sheet& sheet)
{
    // The root declares the main namespace plus the x14ac and x16r2 prefixes, marked ignorable
    // through markup compatibility so readers that do not know them skip them.
    write_xml_declaration(writer);
    writer.label("styleSheet");
    writer.attr("xmlns", ns::main);
    writer.attr("xmlns:x16r2", ns::x16r2);
    writer.attr("xmlns:x14ac", ns::x14ac);
    writer.attr("mc:Ignorable", "x14ac x16r2");
    writer.attr("xmlns:mc", ns::markup_compatibility);
    writer.close();
    // Sections follow in schema order; moving any call changes the element order of the written
    // part.
    write_numFmts(writer, sheet);
    write_group(writer, "fonts", sheet.fonts, write_font);
    // A lambda rather than write_fill itself, because a default argument does not pass through a
    // function pointer; this way main fills always get pattern_given as true.
    write_group(writer, "fills", sheet.fills, [](xml::xml_writer& w, const mta::fill_t& fill) { write_fill(w, fill); });
    write_group(writer, "borders", sheet.borders, write_border);
    write_cellStyleXfs(writer, sheet);
    write_cellXfs(writer, sheet);
    write_cellStyles(writer, sheet);
    write_dxfs(writer, sheet);
    write_tableStyles(writer, sheet);
    write_colors(writer, sheet);
    writer.close("styleSheet");
}

void workbook_styles_part_xml::output()
{
    // The part owns the writer; output() only fills it with the style sheet markup.
    xml::xml_writer* writer = &m_part.output_writer();
    // The styles live in the worktables' shared manager: a workbook left without sheets (loaded
    // so, or after deleting them all) has none to write.
    const worktable_t* table = m_part.get_workbook()->get_any_worktable();
    if (!table)
        throw xqsheet_error("A workbook without sheets cannot be saved.");
    // Every worktable's style manager leads to the same style sheet, so any one worktable serves
    // as the source.
    write_style_sheet(*writer, table->get_style_manager()->get_style_sheet());
}

} // namespace xq
