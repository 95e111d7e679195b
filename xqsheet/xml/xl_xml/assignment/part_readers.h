#pragma once

#include <memory>

#include "xqsheet/core/components/include/component_reader.h"

namespace xq {

class xml_part_t;

// The reader of the part's kind, which takes the part's parse nodes into its component; null
// for a kind without one, whose parse tree the parser keeps whole.
std::unique_ptr<component_reader_t> create_part_reader(xml_part_t& part);

} // namespace xq
