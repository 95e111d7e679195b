#pragma once

#include "xqsheet/core/components/include/file_format_enum.h"

namespace xq {

class xml_part_t;

// Gives the part the writer of its kind for a save in that format. Only a standard package is
// written through writers; a part of a kind without one is written from its bytes.
void create_output_resolver(xml_part_t& part, file_format_enum format);

} // namespace xq
