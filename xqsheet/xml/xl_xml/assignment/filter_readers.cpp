/*
 * Reads a sheet's autoFilter element, with its filterColumn and sortState descendants, into mta
 * records. Each reader is called on a node's opening call and again on its closing call, and
 * is_second_call_ keeps the second call from reading again. assignment_autoFilter creates the
 * filter on the autoFilter element's first call. It routes each descendant by the nearest
 * filterColumn or sortState enclosing it below the autoFilter. A column's filter elements write
 * into the column appended last, and sortCondition into the sort state created last. Nodes these
 * readers take return erase and others return leave, so order matters: a child seen before its
 * container is passed on.
 */
#include <array>
#include <string_view>

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

namespace {

using xml::sxml::erase;
using xml::sxml::leave;

// Whether the node is the element name or lies inside one, below the auto filter.
bool within(const xml::sxml::xml_node_t* node, std::string_view name)
{
    // The walk starts at the node itself and stops at the autoFilter or at the root. A
    // customFilter under filterColumn/customFilters is found two levels up.
    for (; node && !element_is(node, "autoFilter"); node = node->parent)
        if (element_is(node, name))
            return true;
    return false;
}

} // namespace

shared_xml_assignment::status_t
shared_xml_assignment::assignment_autoFilter(const node_t* node, std::unique_ptr<mta::auto_filter_t>& filter) const
{
    if (element_is(node, "autoFilter")) {
        // Only the opening call creates the record. A second autoFilter element replaces the
        // earlier record with a fresh one.
        if (!is_second_call_(node)) {
            filter = std::make_unique<mta::auto_filter_t>();
            read_attr(node, "ref", filter->ref);
        }
        return erase;
    }
    // Without the autoFilter element's record its children have nowhere to go.
    if (!filter)
        return leave;
    // filterColumn is tested first; a sortState elsewhere below the autoFilter goes to the sort
    // reader.
    if (within(node, "filterColumn"))
        return assignment_autoFilter_filterColumn(node, filter->columns);
    if (within(node, "sortState"))
        return assignment_sortState(node, filter->sortState);
    return leave;
}

shared_xml_assignment::status_t
shared_xml_assignment::assignment_autoFilter_filterColumn(const node_t* node,
                                                          std::vector<mta::filter_column_t>& columns) const
{
    enum element { filterColumn, colorFilter, customFilters, dynamicFilter, filters, iconFilter, top10,
                   customFilter, dateGroupItem, filter_value, none };
    // The enum lists the names in the same order; filter_value stands for the "filter" element. A
    // name not in the list comes back as none.
    static constexpr std::array<std::string_view, none> names{
        "filterColumn", "colorFilter", "customFilters", "dynamicFilter", "filters",
        "iconFilter",   "top10",       "customFilter",  "dateGroupItem", "filter"};
    const auto which = static_cast<element>(element_index_(node, names));
    if (which == none)
        return leave;
    if (is_second_call_(node))
        return erase;
    // A filter element with no filterColumn before it has no column to join and is passed on.
    if (which == filterColumn)
        columns.emplace_back();
    else if (columns.empty())
        return leave;
    mta::filter_column_t& filter = columns.back();

    switch (which) {
    case filterColumn:
        read_attr(node, "colId", filter.colId);
        read_attr(node, "hiddenButton", filter.hiddenButton);
        read_attr(node, "showButton", filter.showButton);
        break;
    // Each single filter kind (colorFilter, customFilters, dynamicFilter, filters, iconFilter,
    // top10) replaces any earlier one of the same kind in the column.
    case colorFilter:
        filter.colorFilter = std::make_unique<mta::color_filter_t>();
        read_attr(node, "cellColor", filter.colorFilter->cellColor);
        read_attr(node, "dxfId", filter.colorFilter->dxfId);
        break;
    case customFilters:
        filter.customFilters = std::make_unique<mta::custom_filters_t>();
        read_attr(node, "and", filter.customFilters->and_);
        break;
    case customFilter: {
        // A customFilter only counts inside a customFilters seen before it in the same column.
        if (!filter.customFilters)
            return leave;
        mta::custom_filter_t condition;
        read_enum_attr(node, "operator", mta::custom_filter_operator_names, condition.operator_);
        read_attr(node, "val", condition.val);
        filter.customFilters->filters.push_back(std::move(condition));
        break;
    }
    case dynamicFilter:
        filter.dynamicFilter = std::make_unique<mta::dynamic_filter_t>();
        read_attr(node, "maxValIso", filter.dynamicFilter->maxValIso);
        read_enum_attr(node, "type", mta::dynamic_filter_type_names, filter.dynamicFilter->type);
        read_attr(node, "val", filter.dynamicFilter->val);
        read_attr(node, "valIso", filter.dynamicFilter->valIso);
        break;
    case filters:
        filter.filters = std::make_unique<mta::filters_t>();
        read_attr(node, "blank", filter.filters->blank);
        read_enum_attr(node, "calendarType", mta::calendar_type_names, filter.filters->calendarType);
        break;
    case filter_value: {
        if (!filter.filters)
            return leave;
        const char* value = get_attr_value("val", node->first_attribute);
        // An absent or empty val adds nothing: <filter val=""/> is consumed but not stored.
        if (value && *value)
            filter.filters->values.emplace_back(value);
        break;
    }
    case dateGroupItem: {
        if (!filter.filters)
            return leave;
        mta::date_group_item_t item;
        read_enum_attr(node, "dateTimeGrouping", mta::date_time_grouping_names, item.dateTimeGrouping);
        read_attr(node, "day", item.day);
        read_attr(node, "hour", item.hour);
        read_attr(node, "minute", item.minute);
        read_attr(node, "month", item.month);
        read_attr(node, "second", item.second);
        read_attr(node, "year", item.year);
        filter.filters->dateGroupItems.push_back(item);
        break;
    }
    case iconFilter:
        filter.iconFilter = std::make_unique<mta::icon_filter_t>();
        read_attr(node, "iconId", filter.iconFilter->iconId);
        read_icon_set_attr(node, filter.iconFilter->iconSet);
        break;
    case top10:
        filter.top10 = std::make_unique<mta::top10_t>();
        read_attr(node, "filterVal", filter.top10->filterVal);
        read_attr(node, "percent", filter.top10->percent);
        read_attr(node, "top", filter.top10->top);
        read_attr(node, "val", filter.top10->val);
        break;
    case none:
        break;
    }
    return erase;
}

shared_xml_assignment::status_t
shared_xml_assignment::assignment_sortState(const node_t* node, std::unique_ptr<mta::sort_state_t>& state) const
{
    if (element_is(node, "sortState")) {
        if (!is_second_call_(node)) {
            // A new sortState replaces any earlier one together with its conditions.
            state = std::make_unique<mta::sort_state_t>();
            read_attr(node, "caseSensitive", state->caseSensitive);
            read_attr(node, "columnSort", state->columnSort);
            read_attr(node, "ref", state->ref);
            read_enum_attr(node, "sortMethod", mta::sort_method_names, state->sortMethod);
        }
        return erase;
    }
    // A sortCondition with no sortState read before it is passed on.
    if (!element_is(node, "sortCondition") || !state)
        return leave;
    if (is_second_call_(node))
        return erase;
    mta::sort_condition_t& condition = state->conditions.emplace_back();
    read_attr(node, "customList", condition.customList);
    read_attr(node, "descending", condition.descending);
    read_attr(node, "dxfId", condition.dxfId);
    read_attr(node, "iconId", condition.iconId);
    read_icon_set_attr(node, condition.iconSet);
    read_attr(node, "ref", condition.ref);
    read_enum_attr(node, "sortBy", mta::sort_by_names, condition.sortBy);
    return erase;
}

} // namespace xq
