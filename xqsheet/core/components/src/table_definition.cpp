#include "xqsheet/core/components/include/table_definition.h"

#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

table_definition_t::table_definition_t(xml_part_t& part) : component_base_t(part) {}

table_definition_t::~table_definition_t() = default;

xml::sxml::status_t table_definition_t::assign_node_(const xml::sxml::xml_node_t* node)
{
    if (!m_reader) {
        // Under a worksheet part (a grid-entity package or a crafted tree) the parent's
        // component is no worktable, so there is nothing to read the table into.
        worktable_t* worktable = parent_worktable_();
        if (!worktable)
            return xml::sxml::leave;
        m_reader = make_table_definition_reader(*this, *worktable);
    }
    const xml::sxml::status_t status = m_reader->assign_node(node);
    if (!ends_part(node))
        return status;
    // The reader sees the closing table element first: that is where it adds the table.
    m_reader.reset();
    return xml::sxml::erase;
}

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
