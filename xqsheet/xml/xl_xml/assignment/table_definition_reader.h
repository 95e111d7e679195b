#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/include/range.h"
#include "mta/table/utils/table_definition/auto_filter.h"
#include "mta/table/utils/table_definition/tabledef_types.h"
#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

class table_definition_t;

namespace mta {
class tabledef_manager_t;
}

// Reads one table part: collects the table's attributes, columns and style while the part is
// read, and creates the table in the worktable's manager when the table element closes. A
// table the manager refuses leaves its message and nothing else. The auto filter and sort
// state stay with the table, and the part keeps the extension list, so that a save writes them
// back.
class assign_for_table_definition final : public shared_xml_assignment, public component_reader_t {
public:
    assign_for_table_definition(table_definition_t& component, worktable_t& worktable);
    ~assign_for_table_definition() override;

    status_t assign_node(const node_t* node) override;

    status_t assign_tabledef__(const node_t* node);
    status_t assign_tableColumns(const node_t* node);
    status_t assign_tableStyleInfo(const node_t* node);
    status_t assign_autoFilter(const node_t* node);
    status_t assign_sortState(const node_t* node);
    // The extension list, which the part keeps as read for the save to write back.
    status_t assign_extLst(const node_t* node);
    void add_tabledef__();

private:
    table_definition_t& m_component;
    mta::tabledef_manager_t& m_manager;
    std::string m_name;
    mta::tabledef_type_enum m_type = mta::tabledef_type_enum::worksheet;
    range_t m_ref;
    mta::tabledef_attr_t m_attr;
    std::deque<mta::tabledef_column_t> m_columns;
    // The positions of the columns read without an id to keep.
    std::vector<std::size_t> m_unnumbered;
    std::string m_display_name;
    std::string m_comment;
    // A part without tableStyleInfo has a table without a style, not the style of a new table.
    mta::tabledef_style_info_t m_style_info{"", false, false, false, false};
    std::string m_data_cell_style;
    std::string m_header_row_cell_style;
    std::string m_totals_row_cell_style;
    std::unique_ptr<mta::auto_filter_t> m_auto_filter;
    std::unique_ptr<mta::sort_state_t> m_sort_state;
};

} // namespace xq
