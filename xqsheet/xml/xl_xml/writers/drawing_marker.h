#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "common/include/xml/xml_node.h"
#include "common/include/xml/xml_writer.h"

namespace xq {

// A drawing anchor's cell corner (xdr:from, xdr:to): the cell counted from 0 and the offsets
// inside it in EMU, as both worksheet drawings and embedded objects write it.
void write_drawing_marker(xml::xml_writer& writer, std::string_view element, std::int64_t col, std::int64_t col_off,
                          std::int64_t row, std::int64_t row_off);

// A loaded anchor's place element written again under the name the file gave it, with the
// model's place: a position or size (xdr:pos, xdr:ext) from pixels, the file's EMU kept where
// they give the same pixels so that a picture not moved keeps its exact place; a cell marker
// from the model's cell counted from 1, and its offsets, the first dropped of them left out of
// the kept tree.
void write_kept_pair(xml::xml_writer& writer, const xml::sxml::xml_node_t& kept,
                     std::pair<const char*, const char*> names, std::pair<std::int32_t, std::int32_t> pixels);
void write_kept_marker(xml::xml_writer& writer, const xml::sxml::xml_node_t& kept, std::int32_t row, std::int32_t col,
                       std::int64_t row_off, std::int64_t col_off, std::size_t dropped);

// The cell and offset elements (col, colOff, row, rowOff) of a kept marker that were left out of
// its kept tree, the first values.size() of them, under the marker's prefix.
void write_dropped_marker_children(xml::xml_writer& writer, const xml::sxml::xml_node_t& marker,
                                   std::span<const std::int64_t> values);

} // namespace xq
