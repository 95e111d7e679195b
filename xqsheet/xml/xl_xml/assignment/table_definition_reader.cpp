/*
 * Reads a table-definition part into member fields and builds the table once the root table
 * element closes. assign_node reads the root's attributes on its first delivery and calls
 * add_tabledef__ on its closed delivery. Every other node is passed through the dispatch table by
 * its level-2 element. Columns, style info, auto filter and sort state collect in members until
 * then. add_tabledef__ registers the table with the worksheet's manager and drops it again when
 * the column count disagrees with the range width. Otherwise it hands over the collected settings
 * and moves out the auto filter and sort state.
 */
#include "xqsheet/xml/xl_xml/assignment/table_definition_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "xqsheet/core/components/include/table_definition.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

using reader_member =
    shared_xml_assignment::status_t (assign_for_table_definition::*)(const xml::sxml::xml_node_t*);

// The attribute as an id of the file format (0 to 4,294,967,295); none when it is missing or
// is not one, with a warning.
std::optional<std::uint32_t> id_attr(const xml::sxml::xml_node_t* node, const char* name)
{
    // A missing attribute gives none without a warning; text that does not convert is reported by
    // number_attr.
    const char* text = get_attr_value(name, node->first_attribute);
    return text ? number_attr<std::uint32_t>(node, name, text) : std::nullopt;
}

// The column's attributes; false when it has no id to keep. A missing id is told as one that
// does not convert is: the column is given one all the same.
bool read_column(const xml::sxml::xml_node_t* node, mta::tabledef_column_t& column)
{
    read_attr(node, "dataCellStyle", column.dataCellStyle);
    read_attr(node, "dataDxfId", column.dataDxfId);
    read_attr(node, "headerRowCellStyle", column.headerRowCellStyle);
    read_attr(node, "headerRowDxfId", column.headerRowDxfId);
    // Both a missing id and one that does not convert leave column.id at 0 and make this return
    // false, so the caller lists the column for numbering.
    const std::optional<std::uint32_t> id = id_attr(node, "id");
    if (!get_attr_value("id", node->first_attribute))
        runtime_message::get().add_msg(std::string("<") + node->name +
                                       "> id is missing: the column is given the next unused id.");
    column.id = id.value_or(0);
    read_attr(node, "name", column.name);
    if (const std::optional<std::uint32_t> field = id_attr(node, "queryTableFieldId"))
        column.queryTableFieldId = *field;
    read_attr(node, "totalsRowCellStyle", column.totalsRowCellStyle);
    read_attr(node, "totalsRowDxfId", column.totalsRowDxfId);
    // The enumeration is read through an int32 that starts at the column's current value, then
    // cast back.
    auto function = static_cast<std::int32_t>(column.totalsRowFunction);
    read_enum_attr(node, "totalsRowFunction", mta::ENUM_NAMES_OF_totals_row_func_enum.data(), function);
    column.totalsRowFunction = static_cast<mta::totals_row_func_enum>(function);
    read_attr(node, "totalsRowLabel", column.totalsRowLabel);
    read_attr(node, "uniqueName", column.uniqueName);
    return id.has_value();
}

} // namespace

// The manager belongs to the worktable, so tables built here are registered on that sheet.
assign_for_table_definition::assign_for_table_definition(table_definition_t& component, worktable_t& worktable)
    : m_component(component), m_manager(worktable.get_tabledef_manager())
{
}

assign_for_table_definition::~assign_for_table_definition() = default;

shared_xml_assignment::status_t assign_for_table_definition::assign_node(const node_t* node)
{
    // Each name is an element at level 2, directly under the root table, whose whole subtree goes
    // to the paired reader.
    static constexpr std::array<dispatch_entry<reader_member>, 5> table{{
        {"tableColumns", &assign_for_table_definition::assign_tableColumns},
        {"tableStyleInfo", &assign_for_table_definition::assign_tableStyleInfo},
        {"autoFilter", &assign_for_table_definition::assign_autoFilter},
        {"sortState", &assign_for_table_definition::assign_sortState},
        {"extLst", &assign_for_table_definition::assign_extLst},
    }};
    // Only the root element at level 1 is taken as the table; a nested element named table is
    // dispatched like any other.
    if (node_level(node) == 1 && element_is(node, "table")) {
        // A table element with children comes back closed after them: the table is complete.
        if (first_delivery_(node))
            return assign_tabledef__(node);
        add_tabledef__();
        return erase;
    }
    return dispatch_(*this, parent_level(node, 2), node, table);
}

shared_xml_assignment::status_t assign_for_table_definition::assign_tabledef__(const node_t* node)
{
    read_attr(node, "comment", m_comment);
    read_attr(node, "connectionId", m_attr.connectionId);
    read_attr(node, "dataCellStyle", m_data_cell_style);
    read_attr(node, "dataDxfId", m_attr.dataDxfId);
    read_attr(node, "displayName", m_display_name);
    read_attr(node, "headerRowBorderDxfId", m_attr.headerRowBorderDxfId);
    read_attr(node, "headerRowCellStyle", m_header_row_cell_style);
    read_attr(node, "headerRowCount", m_attr.headerRowCount);
    read_attr(node, "headerRowDxfId", m_attr.headerRowDxfId);
    read_attr(node, "id", m_attr.id);
    read_attr(node, "insertRow", m_attr.insertRow);
    read_attr(node, "insertRowShift", m_attr.insertRowShift);
    read_attr(node, "name", m_name);
    read_attr(node, "published", m_attr.published);
    read_attr(node, "ref", m_ref);
    read_attr(node, "tableBorderDxfId", m_attr.tableBorderDxfId);
    auto type = static_cast<std::int32_t>(m_type);
    read_enum_attr(node, "tableType", mta::ENUM_NAMES_OF_tabledef_type_enum.data(), type);
    m_type = static_cast<mta::tabledef_type_enum>(type);
    read_attr(node, "totalsRowBorderDxfId", m_attr.totalsRowBorderDxfId);
    read_attr(node, "totalsRowCellStyle", m_totals_row_cell_style);
    read_attr(node, "totalsRowCount", m_attr.totalsRowCount);
    read_attr(node, "totalsRowDxfId", m_attr.totalsRowDxfId);
    read_attr(node, "totalsRowShown", m_attr.totalsRowShown);
    return erase;
}

shared_xml_assignment::status_t assign_for_table_definition::assign_tableColumns(const node_t* node)
{
    // Each column element and child is handled once, on its first delivery; later deliveries are
    // only erased.
    if (!first_delivery_(node))
        return erase;
    if (element_is(node, "tableColumn")) {
        // The column is created before its children arrive, so the formula and xmlColumnPr
        // children below fill m_columns.back().
        if (!read_column(node, m_columns.emplace_back()))
            m_unnumbered.push_back(m_columns.size() - 1);
        return erase;
    }
    // What belongs to a column before any column (only in a malformed part) has nowhere to go.
    if (m_columns.empty())
        return erase;
    mta::tabledef_column_t& column = m_columns.back();
    if (element_is(node, "calculatedColumnFormula")) {
        read_attr(node, "array", column.calculated_formula_array);
        read_enum_attr(node, "xml:space", "___default, preserve", column.calculated_formula_space);
        // The formula is the element's text, decoded.
        column.calculated_formula = decoded_text(node->value);
    } else if (element_is(node, "totalsRowFormula")) {
        read_attr(node, "array", column.totals_formula_array);
        column.totals_formula = decoded_text(node->value);
    } else if (element_is(node, "xmlColumnPr")) {
        read_attr(node, "denormalized", column.denormalized);
        read_attr(node, "mapId", column.mapId);
        read_attr(node, "xmlDataType", column.xmlDataType);
        read_attr(node, "xpath", column.xpath);
    }
    return erase;
}

shared_xml_assignment::status_t assign_for_table_definition::assign_tableStyleInfo(const node_t* node)
{
    read_attr(node, "name", m_style_info.name);
    read_attr(node, "showRowStripes", m_style_info.showRowStripes);
    read_attr(node, "showColumnStripes", m_style_info.showColumnStripes);
    read_attr(node, "showFirstColumn", m_style_info.showFirstColumn);
    read_attr(node, "showLastColumn", m_style_info.showLastColumn);
    return erase;
}

shared_xml_assignment::status_t assign_for_table_definition::assign_autoFilter(const node_t* node)
{
    return assignment_autoFilter(node, m_auto_filter);
}

shared_xml_assignment::status_t assign_for_table_definition::assign_sortState(const node_t* node)
{
    // Created on the first node of the sortState subtree; a part without one hands a null sort
    // state to the table.
    if (!m_sort_state)
        m_sort_state = std::make_unique<mta::sort_state_t>();
    return assignment_sortState(node, m_sort_state);
}

shared_xml_assignment::status_t assign_for_table_definition::assign_extLst(const node_t* node)
{
    return keep_closed_list_(node, m_component.part_());
}

void assign_for_table_definition::add_tabledef__()
{
    // Loaded ids stay as they are and the document numbers its new tables above them; a part
    // without an id gets a new one, as a written part needs one.
    if (workbook_t* workbook = m_component.get_workbook_()) {
        // An id from the file is noted with the workbook; a missing or zero id takes the
        // workbook's next one.
        if (m_attr.id > 0)
            workbook->note_table_id(m_attr.id);
        else
            m_attr.id = workbook->next_table_id();
    }
    // The manager makes worksheet tables only; a query or XML table is checked like one and
    // then takes its own type, so that its query-table part and the formulas naming it stay.
    mta::tabledef_t* table = m_manager.add_tabledef(mta::tabledef_type_enum::worksheet, m_name, m_ref,
                                                    m_attr.id > 0 ? std::optional(m_attr.id) : std::nullopt);
    // When the manager refuses the table, every setting read from the part is discarded.
    if (!table)
        return;
    table->set_type(m_type);
    // A table needs one column record per column of its range. A malformed part leaves no
    // half-built table behind, and its cells load all the same: the part is dropped.
    if (m_columns.size() != table->get_column_num()) {
        // The width is read before the table is deleted; the pointer is not used after the delete.
        const std::size_t width = table->get_column_num();
        m_manager.delete_tabledef(m_name);
        // Example: a range three columns wide with four tableColumn elements gives "lists 4
        // columns for a range of 3" and no table.
        runtime_message::get().add_msg("The table " + m_name + " lists " + std::to_string(m_columns.size()) +
                                       " columns for a range of " + std::to_string(width) + ": it is dropped.");
        return;
    }
    // Without a workbook a missing id is never assigned above, so the id the manager gave the
    // table is used.
    if (m_attr.id <= 0)
        m_attr.id = table->get_attr().id;
    table->set_attr(m_attr);
    if (!m_display_name.empty())
        table->set_display_name(m_display_name);
    if (!m_comment.empty())
        table->set_comments(m_comment);
    table->keep_style_info(m_style_info);
    if (!m_data_cell_style.empty())
        table->set_data_cell_style(m_data_cell_style);
    if (!m_header_row_cell_style.empty())
        table->set_header_row_cell_style(m_header_row_cell_style);
    if (!m_totals_row_cell_style.empty())
        table->set_total_row_cell_style(m_totals_row_cell_style);
    // The columns must be in the table before give_column_ids numbers the positions in
    // m_unnumbered.
    table->set_columns(m_columns);
    if (!m_unnumbered.empty()) {
        table->give_column_ids(m_unnumbered);
        std::vector<std::uint32_t> given;
        // The ids given are read back in m_unnumbered's order; for positions {1, 3} the component
        // learns the new ids of columns 1 and 3.
        for (const std::size_t position : m_unnumbered)
            given.push_back(table->get_column(position).id);
        m_component.set_given_column_ids(std::move(given));
    }
    // Moved out, so the auto filter and sort state members are left empty after the table is
    // built.
    table->set_auto_filter(std::move(m_auto_filter));
    table->set_sort_state(std::move(m_sort_state));
    m_component.set_tabledef_name(m_name);
}

} // namespace xq
