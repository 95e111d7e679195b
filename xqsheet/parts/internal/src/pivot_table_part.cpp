/*
 * Gives a part of its kind a pivot_table_t built on the part itself, and returns it by casting the
 * part's stored component back to that type.
 */
#include "xqsheet/parts/internal/include/pivot_table_part.h"

#include "xqsheet/core/components/include/pivot_table.h"

namespace xq {

pivot_table_part_t::pivot_table_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<pivot_table_t>(*this));
}

pivot_table_part_t::~pivot_table_part_t() = default;

pivot_table_t& pivot_table_part_t::pivot_table() const
{
    return static_cast<pivot_table_t&>(*get_component());
}

} // namespace xq
