/*
 * Reads the sheet-level elements of a worksheet part into the worksheet's data. assign_node takes
 * each node's ancestor at level 2 and uses a name table to send the node to the member reader for
 * that element. Most of those members pass the node and the matching field of m_data to a shared
 * reader. Custom sheet views are built here: a customSheetView adds a record, and nodes below its
 * children go to the shared readers with that record's fields. The first sheetView replaces the
 * worksheet's default views, and the extension list is kept on the part.
 */
#include "xqsheet/xml/xl_xml/assignment/assign_for_worksheet.h"

#include <array>

#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

using reader_member = shared_xml_assignment::status_t (assign_for_worksheet_t::*)(const xml::sxml::xml_node_t*);

// Boolean attributes go through one table of member pointers; the others are read one by one,
// state and view through their enum name tables.
void read_custom_view(const xml::sxml::xml_node_t* node, custom_sheet_view& view)
{
    // The 14 must equal the entries listed; a table with more entries than its size does not
    // compile.
    static constexpr std::array<std::pair<const char*, bool custom_sheet_view::*>, 14> flags{{
        {"filter", &custom_sheet_view::filter},
        {"filterUnique", &custom_sheet_view::filterUnique},
        {"fitToPage", &custom_sheet_view::fitToPage},
        {"hiddenColumns", &custom_sheet_view::hiddenColumns},
        {"hiddenRows", &custom_sheet_view::hiddenRows},
        {"outlineSymbols", &custom_sheet_view::outlineSymbols},
        {"printArea", &custom_sheet_view::printArea},
        {"showAutoFilter", &custom_sheet_view::showAutoFilter},
        {"showFormulas", &custom_sheet_view::showFormulas},
        {"showGridLines", &custom_sheet_view::showGridLines},
        {"showPageBreaks", &custom_sheet_view::showPageBreaks},
        {"showRowCol", &custom_sheet_view::showRowCol},
        {"showRuler", &custom_sheet_view::showRuler},
        {"zeroValues", &custom_sheet_view::zeroValues},
    }};
    for (const auto& [name, flag] : flags)
        read_attr(node, name, view.*flag);
    read_attr(node, "colorId", view.colorId);
    read_attr(node, "scale", view.scale);
    read_attr(node, "guid", view.guid);
    read_enum_attr(node, "state", mta::ENUM_NAMES_OF_sheet_state_enum.data(), view.state);
    read_enum_attr(node, "view", mta::ENUM_NAMES_OF_sheet_view_type_enum.data(), view.view);
    read_attr(node, "topLeftCell", view.topLeftCell);
}

} // namespace

// Holds references to the worksheet's data and part, so the reader must not outlive the worksheet.
assign_for_worksheet_t::assign_for_worksheet_t(worksheet_t& worksheet)
    : m_data(worksheet.data()), m_part(worksheet.part_())
{
}

assign_for_worksheet_t::~assign_for_worksheet_t() = default;

shared_xml_assignment::status_t assign_for_worksheet_t::assign_node(const node_t* node)
{
    static constexpr std::array<dispatch_entry<reader_member>, 10> table{{
        {"sheetViews", &assign_for_worksheet_t::assign_sheetViews},
        {"customSheetViews", &assign_for_worksheet_t::assign_customSheetViews},
        {"pageSetup", &assign_for_worksheet_t::assign_pageSetup},
        {"printOptions", &assign_for_worksheet_t::assign_printOptions},
        {"pageMargins", &assign_for_worksheet_t::assign_pageMargins},
        {"rowBreaks", &assign_for_worksheet_t::assign_rowBreaks},
        {"colBreaks", &assign_for_worksheet_t::assign_colBreaks},
        {"headerFooter", &assign_for_worksheet_t::assign_headerFooter},
        {"sheetFormatPr", &assign_for_worksheet_t::assign_sheetFormatPr},
        {"extLst", &assign_for_worksheet_t::assign_extLst},
    }};
    // Every node is routed by its ancestor at level 2, the element directly below the worksheet.
    // So the reader chosen for sheetViews also sees each view, pane and selection inside it.
    return dispatch_(*this, parent_level(node, 2), node, table);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_sheetViews(const node_t* node)
{
    // A worksheet is made with one default view; a file's views take its place, so that the
    // view operations and a save act on the file's first view.
    if (!m_default_view_replaced && element_is(node, "sheetView") && !is_second_call_(node)) {
        m_data.sheet_views.clear();
        m_default_view_replaced = true;
    }
    return assignment_sheetViews(node, m_data.sheet_views);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_customSheetViews(const node_t* node)
{
    // A customSheetView adds one record and returns erase either way; every node inside it later
    // fills that record's fields through back().
    if (element_is(node, "customSheetView")) {
        if (!is_second_call_(node)) {
            custom_sheet_view view;
            read_custom_view(node, view);
            m_data.custom_sheet_views.push_back(std::move(view));
        }
        return erase;
    }
    // The view's child: customSheetViews is at level 2, customSheetView at 3 and its children at
    // 4. When there is no such ancestor the node is left.
    const node_t* child = parent_level(node, 4);
    if (!child)
        return leave;
    // A child of something other than a customSheetView has no view to go to.
    if (m_data.custom_sheet_views.empty() || !element_is(parent_level(node, 3), "customSheetView"))
        return leave;
    // Nodes go to the last record, since a view's children follow its start tag in document order.
    return assign_custom_view_child_(child, node, m_data.custom_sheet_views.back()) ? erase : leave;
}

bool assign_for_worksheet_t::assign_custom_view_child_(const node_t* child, const node_t* node,
                                                       custom_sheet_view& view) const
{
    // The shared readers' own statuses are not passed on: the node is the view's either way.
    if (element_is(child, "autoFilter"))
        assignment_autoFilter(node, view.autoFilter);
    else if (element_is(child, "colBreaks"))
        assignment_pageBreak(node, view.col_breaks);
    else if (element_is(child, "headerFooter"))
        assignment_headerFooter(node, view.header_and_footer);
    else if (element_is(child, "pageMargins"))
        assignment_pageMargins(node, view.margins);
    else if (element_is(child, "pageSetup"))
        assignment_pageSetup(node, view.setup);
    else if (element_is(child, "pane"))
        assignment_pane(node, view.pane);
    else if (element_is(child, "printOptions"))
        assignment_printOptions(node, view.print);
    else if (element_is(child, "rowBreaks"))
        assignment_pageBreak(node, view.row_breaks);
    else if (element_is(child, "selection")) {
        view_selection record;
        // A selection is read from its own element only, and appended only when the shared reader
        // returns erase. Nodes below a selection are not read, yet the function still returns true
        // for them, so the caller erases them.
        if (node == child && !is_second_call_(node) && assignment_selection(node, record) == erase)
            view.selections.push_back(std::move(record));
    } else
        return false;
    return true;
}

// These forward the node and the worksheet's own field to the shared reader and return its status
// unchanged, unlike the custom view path.
shared_xml_assignment::status_t assign_for_worksheet_t::assign_pageSetup(const node_t* node)
{
    return assignment_pageSetup(node, m_data.setup);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_printOptions(const node_t* node)
{
    return assignment_printOptions(node, m_data.print);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_pageMargins(const node_t* node)
{
    return assignment_pageMargins(node, m_data.margins);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_rowBreaks(const node_t* node)
{
    return assignment_pageBreak(node, m_data.row_breaks);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_colBreaks(const node_t* node)
{
    return assignment_pageBreak(node, m_data.col_breaks);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_headerFooter(const node_t* node)
{
    return assignment_headerFooter(node, m_data.header_and_footer);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_sheetFormatPr(const node_t* node)
{
    return assignment_sheetFormatPr(node, m_data.sheet_format);
}

shared_xml_assignment::status_t assign_for_worksheet_t::assign_extLst(const node_t* node)
{
    // The cells before the list are gone by the time it closes, so the sheet's tree is never held.
    return keep_closed_list_(node, m_part);
}

} // namespace xq
