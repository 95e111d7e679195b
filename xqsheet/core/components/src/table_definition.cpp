/*
 * Registers a table definition by name in the table index of its parent worktable, which it holds
 * weakly. It finds its tabledef by the same name through that worktable's tabledef manager.
 */
#include "xqsheet/core/components/include/table_definition.h"

#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "xqsheet/core/components/include/table_part_index.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

table_definition_t::table_definition_t(xml_part_t& part) : component_base_t(part) {}

table_definition_t::~table_definition_t()
{
    // An index that is already gone is skipped.
    if (const std::shared_ptr<table_part_index> index = m_index.lock())
        index->remove(m_name, *this);
}

void table_definition_t::set_tabledef_name(std::string_view name)
{
    // The definition leaves the index under its old name first, so no index holds it under a name
    // it no longer has. Without a parent worktable it ends up in no index.
    if (const std::shared_ptr<table_part_index> index = m_index.lock())
        index->remove(m_name, *this);
    m_name = name;
    const worktable_t* worktable = parent_worktable_();
    m_index = worktable ? worktable->table_parts() : std::weak_ptr<table_part_index>();
    if (const std::shared_ptr<table_part_index> index = m_index.lock())
        index->add(m_name, *this);
}

const mta::tabledef_t* table_definition_t::get_tabledef() const
{
    const worktable_t* worktable = parent_worktable_();
    return worktable ? worktable->get_tabledef_manager().get_tabledef(m_name) : nullptr;
}

range_set_t table_definition_t::get_ref_range(const coord_t&, mta::tabledef_item_enum, std::string_view,
                                              std::string_view) const
{
    // Gives an empty set for any input.
    return {};
}

} // namespace xq
