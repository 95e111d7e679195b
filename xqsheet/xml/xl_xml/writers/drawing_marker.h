#pragma once

#include <cstdint>
#include <string_view>

#include "common/include/xml/xml_writer.h"

namespace xq {

// A drawing anchor's cell corner (xdr:from, xdr:to): the cell counted from 0 and the offsets
// inside it in EMU, as both worksheet drawings and embedded objects write it.
void write_drawing_marker(xml::xml_writer& writer, std::string_view element, std::int64_t col, std::int64_t col_off,
                          std::int64_t row, std::int64_t row_off);

} // namespace xq
