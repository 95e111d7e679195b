#include "xqsheet/core/components/include/table_definition.h"

#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

table_definition_t::table_definition_t(xml_part_t& part) : component_base_t(part) {}

table_definition_t::~table_definition_t() = default;

const mta::tabledef_t* table_definition_t::get_tabledef() const
{
    const worktable_t* worktable = parent_worktable_();
    return worktable ? worktable->get_tabledef_manager().get_tabledef(m_name) : nullptr;
}

range_set_t table_definition_t::get_ref_range(const coord_t&, mta::tabledef_item_enum, std::string_view,
                                              std::string_view) const
{
    return {};
}

} // namespace xq
