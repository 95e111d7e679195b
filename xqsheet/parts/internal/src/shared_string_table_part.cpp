/*
 * Gives a part of its kind a shared_string_table_t built on the part itself, and strings() returns
 * it by casting the stored component back.
 */
#include "xqsheet/parts/internal/include/shared_string_table_part.h"

#include "xqsheet/core/components/include/shared_string_table.h"

namespace xq {

shared_string_table_part_t::shared_string_table_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<shared_string_table_t>(*this));
}

shared_string_table_part_t::~shared_string_table_part_t() = default;

shared_string_table_t& shared_string_table_part_t::strings() const
{
    // The cast holds because the constructor set this component.
    return static_cast<shared_string_table_t&>(*get_component());
}

} // namespace xq
