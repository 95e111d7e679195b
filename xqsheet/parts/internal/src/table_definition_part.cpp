/*
 * Gives a part of its kind a table_definition_t built on the part itself; empty() reports a
 * component that holds no table definition. As each child part is read in, a query-table child
 * rewrites the column ids that its fields name for the given columns.
 */
#include "xqsheet/parts/internal/include/table_definition_part.h"

#include "xqsheet/core/components/include/table_definition.h"
#include "xqsheet/parts/internal/include/query_table_part.h"

namespace xq {

table_definition_part_t::table_definition_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<table_definition_t>(*this));
}

table_definition_part_t::~table_definition_part_t() = default;

table_definition_t& table_definition_part_t::table() const
{
    return static_cast<table_definition_t&>(*get_component());
}

bool table_definition_part_t::empty() const
{
    return !table().get_tabledef();
}

void table_definition_part_t::handle_readin_subpart(xml_part_t& child)
{
    const mta::tabledef_t* read = table().get_tabledef();
    // The call is skipped when no definition was read or no column ids were given, so such a child
    // stays as it was read.
    if (read && child.get_kind() == query_table_part_t::kind && !table().given_column_ids().empty())
        child.as<query_table_part_t>().name_given_columns(*read, table().given_column_ids());
}

} // namespace xq
