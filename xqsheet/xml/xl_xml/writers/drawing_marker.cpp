/*
 * Writes the cell-marker and position elements of drawing anchors, either fresh or over a kept
 * element read from the file. A fresh marker writes its col, colOff, row and rowOff children in
 * that order. A kept marker first writes the children that were dropped from its tree. It then
 * rewrites each of those four children still in the kept tree with the model's number and copies
 * every other child as read. Pixel positions become EMU through emu_per_pixel, and the file's own
 * EMU is reused when it still maps to the same pixel.
 */
#include "xqsheet/xml/xl_xml/writers/drawing_marker.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/include/convert.h"
#include "common/include/xml/attribute_lookup.h"
#include "mta/table/utils/drawing/image/image_region.h"
#include "xqsheet/parts/drawing_anchors.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// The number becomes the element's text between its open and close tags, not an attribute.
void write_integer_element(xml::xml_writer& writer, std::string_view name, std::int64_t value)
{
    number_buffer buffer;
    writer.label(name);
    writer.close();
    writer.text(integer_text(buffer, value));
    writer.close(name);
}

// A position or size the model keeps in pixels: the file's EMU as written while they give the
// model's pixels, so that a picture not moved keeps its exact place.
void write_emu(xml::xml_writer& writer, const xml::sxml::xml_node_t& kept, const char* name, std::int32_t pixels)
{
    if (const char* text = get_attr_value(name, kept.first_attribute)) {
        try {
            // Integer division truncates. With emu_per_pixel e, any file value from e*p up to
            // e*p+e-1 still reads as p pixels and is written back unchanged.
            if (to_number<std::int64_t>(text, true) / mta::image::emu_per_pixel == pixels) {
                writer.attr(name, text);
                return;
            }
        } catch (const std::logic_error&) {
        }
    }
    // This is reached when the attribute is missing, cannot be read, or no longer matches the
    // model. The pixels are widened to 64 bits before scaling, so the product cannot overflow
    // int32.
    writer.attr_int(name, std::int64_t{pixels} * mta::image::emu_per_pixel);
}

} // namespace

void write_drawing_marker(xml::xml_writer& writer, std::string_view element, std::int64_t col, std::int64_t col_off,
                          std::int64_t row, std::int64_t row_off)
{
    writer.label(element);
    writer.close();
    write_integer_element(writer, "xdr:col", col);
    write_integer_element(writer, "xdr:colOff", col_off);
    write_integer_element(writer, "xdr:row", row);
    write_integer_element(writer, "xdr:rowOff", row_off);
    writer.close(element);
}

void write_kept_pair(xml::xml_writer& writer, const xml::sxml::xml_node_t& kept,
                     std::pair<const char*, const char*> names, std::pair<std::int32_t, std::int32_t> pixels)
{
    writer.label(kept.name);
    write_emu(writer, kept, names.first, pixels.first);
    write_emu(writer, kept, names.second, pixels.second);
    writer.self_close();
}

void write_dropped_marker_children(xml::xml_writer& writer, const xml::sxml::xml_node_t& marker,
                                   std::span<const std::int64_t> values)
{
    std::string name;
    // prefix_length + 1 takes the colon too, so a marker named xdr:from gives children such as
    // xdr:col. A marker without a prefix gives unprefixed children.
    if (marker.has_prefix)
        name.assign(marker.name, static_cast<std::size_t>(marker.prefix_length) + 1);
    const std::size_t prefix = name.size();
    // At most as many values are written as marker_children has names, paired with them by
    // position.
    for (std::size_t at = 0; at < values.size() && at < marker_children.size(); ++at) {
        name.resize(prefix);
        name += marker_children[at];
        write_integer_element(writer, name, values[at]);
    }
}

void write_kept_marker(xml::xml_writer& writer, const xml::sxml::xml_node_t& kept, std::int32_t row, std::int32_t col,
                       std::int64_t row_off, std::int64_t col_off, std::size_t dropped)
{
    const std::pair<std::string_view, std::int64_t> values[] = {
        {"col", std::int64_t{col} - 1}, {"colOff", col_off}, {"row", std::int64_t{row} - 1}, {"rowOff", row_off}};
    writer.open(kept.name);
    const std::array<std::int64_t, 4> numbers{values[0].second, values[1].second, values[2].second, values[3].second};
    // The dropped children go before every kept child, and dropped is clamped to the four values.
    write_dropped_marker_children(writer, kept, std::span(numbers).first(std::min(dropped, numbers.size())));
    for (const xml::sxml::xml_node_t* part = kept.first_child; part; part = part->next_sibling) {
        if (part->type != xml::sxml::node_element || !part->name)
            continue;
        // A kept child matched by local name in the spreadsheet-drawing namespace is rewritten
        // with the model's value under its own name. Any other child is copied as read.
        const auto value = std::ranges::find_if(
            values, [part](const auto& named) { return element_is(part, named.first, ns::spreadsheet_drawing); });
        if (value == std::end(values)) {
            write_kept_element(writer, *part, {});
            continue;
        }
        write_integer_element(writer, part->name, value->second);
    }
    writer.close(kept.name);
}

} // namespace xq
