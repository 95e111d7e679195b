#include "xqsheet/parts/internal/include/pivot_table_part.h"

namespace xq {

pivot_table_part_t::pivot_table_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind)) {}

pivot_table_part_t::~pivot_table_part_t() = default;

} // namespace xq
