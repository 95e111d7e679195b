/*
 * Reads the sheetViews part of a sheet into a vector of sheet_view records. Each sheetView element
 * starts a new record, and the panes, pivot selections with their pivot areas, and selections that
 * follow are filled into the last record. Attributes of the same type are read through tables of
 * member pointers, so one loop covers each group. Every handler answers erase once it has taken
 * what it needs, and leave for elements it does not handle.
 */
#include <array>

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/object_records.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

void read_sheet_view(const xml::sxml::xml_node_t* node, sheet_view& view)
{
    // Each entry pairs an attribute name with the bool member it fills; view.*flag reaches that
    // member of this particular view.
    static constexpr std::array<std::pair<const char*, bool sheet_view::*>, 11> flags{{
        {"defaultGridColor", &sheet_view::defaultGridColor},
        {"rightToLeft", &sheet_view::rightToLeft},
        {"showFormulas", &sheet_view::showFormulas},
        {"showGridLines", &sheet_view::showGridLines},
        {"showOutlineSymbols", &sheet_view::showOutlineSymbols},
        {"showRowColHeaders", &sheet_view::showRowColHeaders},
        {"showRuler", &sheet_view::showRuler},
        {"showWhiteSpace", &sheet_view::showWhiteSpace},
        {"showZeros", &sheet_view::showZeros},
        {"tabSelected", &sheet_view::tabSelected},
        {"windowProtection", &sheet_view::windowProtection},
    }};
    for (const auto& [name, flag] : flags)
        read_attr(node, name, view.*flag);
    read_enum_attr(node, "view", mta::ENUM_NAMES_OF_sheet_view_type_enum.data(), view.view);
    read_attr(node, "topLeftCell", view.topLeftCell);
    // The six whole-number attributes, the zoom scales among them, go through a second table, this
    // one of int32 members.
    static constexpr std::array<std::pair<const char*, std::int32_t sheet_view::*>, 6> numbers{{
        {"colorId", &sheet_view::colorId},
        {"workbookViewId", &sheet_view::workbookViewId},
        {"zoomScale", &sheet_view::zoomScale},
        {"zoomScaleNormal", &sheet_view::zoomScaleNormal},
        {"zoomScalePageLayoutView", &sheet_view::zoomScalePageLayoutView},
        {"zoomScaleSheetLayoutView", &sheet_view::zoomScaleSheetLayoutView},
    }};
    for (const auto& [name, number] : numbers)
        read_attr(node, name, view.*number);
}

void read_pivot_selection(const xml::sxml::xml_node_t* node, pivot_view_selection& selection)
{
    read_attr(node, "data", selection.data);
    read_attr(node, "extendable", selection.extendable);
    read_attr(node, "label", selection.label);
    read_attr(node, "showHeader", selection.showHeader);
    read_r_id(node, selection.r_id);
    read_enum_attr(node, "axis", pivot_axis_names, selection.axis);
    read_enum_attr(node, "pane", mta::ENUM_NAMES_OF_pane_enum.data(), selection.pane);
    static constexpr std::array<std::pair<const char*, std::int32_t pivot_view_selection::*>, 10> numbers{{
        {"activeRow", &pivot_view_selection::activeRow},
        {"activeCol", &pivot_view_selection::activeCol},
        {"click", &pivot_view_selection::click},
        {"count", &pivot_view_selection::count},
        {"dimension", &pivot_view_selection::dimension},
        {"max", &pivot_view_selection::max},
        {"min", &pivot_view_selection::min},
        {"previousRow", &pivot_view_selection::previousRow},
        {"previousCol", &pivot_view_selection::previousCol},
        {"start", &pivot_view_selection::start},
    }};
    for (const auto& [name, number] : numbers)
        read_attr(node, name, selection.*number);
}

} // namespace

shared_xml_assignment::status_t shared_xml_assignment::assignment_sheetViews(const node_t* node,
                                                                             std::vector<sheet_view>& views) const
{
    if (element_is(node, "sheetView")) {
        // Only the first call for a sheetView node appends a view; a second call for the same node
        // is answered erase without reading it again.
        if (!is_second_call_(node))
            read_sheet_view(node, views.emplace_back());
        return erase;
    }
    // The rest belong to the last view (a pivot area to its last pivot selection); without it
    // they are dropped and the sheet reads on.
    if (element_is(node, "pane"))
        return views.empty() ? erase : assignment_pane(node, views.back().pane);
    if (element_is(node, "pivotSelection")) {
        if (!views.empty() && !is_second_call_(node))
            read_pivot_selection(node, views.back().pivot_selections.emplace_back());
        return erase;
    }
    if (element_is(node, "pivotArea") || element_is(node, "reference") || element_is(node, "x")) {
        // A pivot area, reference or x with no pivot selection before it has nowhere to go and is
        // erased; otherwise assignment_pivotArea fills the area of the newest selection.
        if (views.empty() || views.back().pivot_selections.empty())
            return erase;
        return assignment_pivotArea(node, views.back().pivot_selections.back().pivotArea);
    }
    if (element_is(node, "selection")) {
        if (views.empty() || is_second_call_(node))
            return erase;
        // The selection is read into a local record and appended only when the read answers erase;
        // assignment_selection answers erase for every selection element, so each first call adds
        // one record.
        view_selection record;
        const status_t status = assignment_selection(node, record);
        if (status == erase)
            views.back().selections.push_back(std::move(record));
        return status;
    }
    return leave;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_pane(const node_t* node,
                                                                       std::optional<view_pane>& pane) const
{
    if (!element_is(node, "pane"))
        return leave;
    if (is_second_call_(node))
        return erase;
    // emplace replaces any pane read before with a freshly constructed one, so a second pane
    // element in the same view overrides the first instead of merging with it.
    view_pane& record = pane.emplace();
    read_enum_attr(node, "activePane", mta::ENUM_NAMES_OF_pane_enum.data(), record.activePane);
    read_enum_attr(node, "state", mta::ENUM_NAMES_OF_pane_state_enum.data(), record.state);
    read_attr(node, "topLeftCell", record.topLeftCell);
    read_attr(node, "xSplit", record.xSplit);
    read_attr(node, "ySplit", record.ySplit);
    return erase;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_selection(const node_t* node,
                                                                            view_selection& selection) const
{
    // This has no second-call check of its own; assignment_sheetViews makes that check before
    // calling it.
    if (!element_is(node, "selection"))
        return leave;
    read_attr(node, "activeCell", selection.activeCell);
    read_attr(node, "activeCellId", selection.activeCellId);
    read_enum_attr(node, "pane", mta::ENUM_NAMES_OF_pane_enum.data(), selection.pane);
    read_attr(node, "sqref", selection.sqref);
    return erase;
}

} // namespace xq
