/*
 * Turns the model's filter, sort, phonetic and range values into spreadsheet XML through a shared
 * xml_writer. The public entry points descend through private helpers. An auto filter writes its
 * filter columns, each column writes one optional child per filter kind, and then the sort state
 * writes its conditions. Cells and ranges become A1 text through a1_text, and a reference that
 * yields no text is dropped rather than written empty. Differential format ids are checked by
 * names_dxf against the caller's dxf_count, so no element points beyond the style sheet's dxfs
 * list.
 */
#include "xqsheet/xml/xl_xml/writers/common_func.h"

#include "xqsheet/core/components/include/icon_set.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// 65535 is what the reader leaves in a date field the file did not give; 0 is a given hour,
// minute or second (midnight), which an hour grouping needs.
constexpr std::uint16_t date_field_missing = 65535;

// Each field is tested on its own, so an item whose day, hour, minute and second are missing
// writes only year and month.
void write_date_field(xml::xml_writer& writer, std::string_view name, std::uint16_t value)
{
    if (value != date_field_missing)
        writer.attr_int(name, value);
}

// dxfId is left out when it names no written format, but cellColor is written on every
// colorFilter, as 1 or 0.
void write_color_filter(xml::xml_writer& writer, const mta::color_filter_t& filter, std::size_t dxf_count)
{
    writer.label("colorFilter");
    if (names_dxf(filter.dxfId, dxf_count))
        writer.attr_int("dxfId", filter.dxfId);
    writer.attr("cellColor", filter.cellColor ? "1" : "0");
    writer.self_close();
}

// The and flag goes on the wrapper element. Each condition becomes its own customFilter child in
// the model's order, and operator is dropped when write_name finds no name for it.
void write_custom_filters(xml::xml_writer& writer, const mta::custom_filters_t& filters)
{
    writer.label("customFilters");
    writer.attr("and", filters.and_ ? "true" : "false");
    writer.close();
    for (const mta::custom_filter_t& filter : filters.filters) {
        writer.label("customFilter");
        write_name(writer, "operator", mta::custom_filter_operator_names, filter.operator_);
        write_text_attr(writer, "val", filter.val);
        writer.self_close();
    }
    writer.close("customFilters");
}

// Every attribute is skipped when its model value is 0. type goes through the enumeration names
// and the three numbers go through attr_fixed.
void write_dynamic_filter(xml::xml_writer& writer, const mta::dynamic_filter_t& filter)
{
    writer.label("dynamicFilter");
    if (filter.type != 0)
        write_name(writer, "type", mta::dynamic_filter_type_names, filter.type);
    if (filter.valIso != 0)
        writer.attr_fixed("valIso", filter.valIso);
    if (filter.maxValIso != 0)
        writer.attr_fixed("maxValIso", filter.maxValIso);
    if (filter.val != 0)
        writer.attr_fixed("val", filter.val);
    writer.self_close();
}

// The attributes come before close(). Then all plain values are written in model order, and after
// them every date group item, so all dateGroupItem children follow all filter children.
void write_filters(xml::xml_writer& writer, const mta::filters_t& filters)
{
    writer.label("filters");
    if (filters.blank)
        writer.attr("blank", "true");
    if (filters.calendarType != 0)
        write_name(writer, "calendarType", mta::calendar_type_names, filters.calendarType);
    writer.close();
    for (const std::string& value : filters.values) {
        writer.label("filter");
        write_text_attr(writer, "val", value);
        writer.self_close();
    }
    for (const mta::date_group_item_t& item : filters.dateGroupItems) {
        writer.label("dateGroupItem");
        write_date_field(writer, "year", item.year);
        write_date_field(writer, "month", item.month);
        write_date_field(writer, "day", item.day);
        write_date_field(writer, "hour", item.hour);
        write_date_field(writer, "minute", item.minute);
        write_date_field(writer, "second", item.second);
        // dateTimeGrouping is tried on every item, and write_name drops it only when the value has
        // no name in the list.
        write_name(writer, "dateTimeGrouping", mta::date_time_grouping_names, item.dateTimeGrouping);
        writer.self_close();
    }
    writer.close("filters");
}

void write_icon_filter(xml::xml_writer& writer, const mta::icon_filter_t& filter)
{
    writer.label("iconFilter");
    write_name(writer, "iconSet", icon_set_names, filter.iconSet);
    // -1 is an icon filter without an icon: the file left iconId out.
    if (filter.iconId >= 0)
        writer.attr_int("iconId", filter.iconId);
    writer.self_close();
}

void write_top10(xml::xml_writer& writer, const mta::top10_t& filter)
{
    writer.label("top10");
    // top is true when left out, so a bottom filter must say so or it reads back as a top one.
    if (!filter.top)
        writer.attr("top", "0");
    writer.attr_true("percent", filter.percent);
    // val and filterVal are written on every top10 element, whatever top and percent hold.
    writer.attr_fixed("val", filter.val);
    writer.attr_fixed("filterVal", filter.filterVal);
    writer.self_close();
}

// The attributes come first. Then at most one child of each filter kind follows in a fixed order:
// colour, custom, dynamic, values, icon, top10. Each is written only when the model holds it.
void write_filter_column(xml::xml_writer& writer, const mta::filter_column_t& filter, std::size_t dxf_count)
{
    writer.label("filterColumn");
    if (filter.hiddenButton)
        writer.attr("hiddenButton", "true");
    // The button shows unless the file says otherwise: only a hidden one is written.
    if (!filter.showButton)
        writer.attr("showButton", "false");
    writer.attr_int("colId", filter.colId);
    writer.close();
    if (filter.colorFilter)
        write_color_filter(writer, *filter.colorFilter, dxf_count);
    if (filter.customFilters)
        write_custom_filters(writer, *filter.customFilters);
    if (filter.dynamicFilter)
        write_dynamic_filter(writer, *filter.dynamicFilter);
    if (filter.filters)
        write_filters(writer, *filter.filters);
    if (filter.iconFilter)
        write_icon_filter(writer, *filter.iconFilter);
    if (filter.top10)
        write_top10(writer, *filter.top10);
    writer.close("filterColumn");
}

// Appends the range to a blank-separated list, both corners or, with lone_cell, a single cell
// alone; a range with a corner outside the sheet is left out.
void append_range(std::string& list, const range_t& range, bool lone_cell)
{
    // Both corners are rendered before anything is appended, so a range with a corner that a1_text
    // cannot express leaves list untouched, separator included.
    number_buffer from_text;
    number_buffer to_text;
    const std::string_view from = a1_text(from_text, range.first.row, range.first.col);
    const std::string_view to = a1_text(to_text, range.last.row, range.last.col);
    if (from.empty() || to.empty())
        return;
    // The blank goes only between entries, so the first range kept adds none.
    if (!list.empty())
        list += ' ';
    list.append(from);
    // With lone_cell, a range from B3 to B3 is written as B3; without it, the same range is
    // written as B3:B3.
    if (!lone_cell || from != to)
        list.append(":").append(to);
}

} // namespace

bool names_dxf(std::int32_t id, std::size_t dxf_count) noexcept
{
    // A negative id fails the first test before the cast, so it cannot wrap to a huge size_t and
    // pass the second. With dxf_count 3, only ids 0 to 2 pass.
    return id >= 0 && static_cast<std::size_t>(id) < dxf_count;
}

void write_cell_attr(xml::xml_writer& writer, std::string_view name, const coord_t& cell)
{
    number_buffer buffer;
    writer.attr_if(name, a1_text(buffer, cell.row, cell.col));
}

void write_range_attr(xml::xml_writer& writer, std::string_view name, const range_t& range)
{
    // A single range is the list form with no further ranges. lone_cell false keeps both corners
    // even when they coincide.
    write_range_list_attr(writer, name, range, {});
}

void write_range_list_attr(xml::xml_writer& writer, std::string_view name, const range_t& first,
                           const std::vector<range_t>& further)
{
    // The first range and each further one share one list. If every range lies outside the sheet,
    // the attribute is not written at all.
    std::string list;
    append_range(list, first, false);
    for (const range_t& range : further)
        append_range(list, range, false);
    if (!list.empty())
        writer.plain_attr(name, list);
}

void write_name(xml::xml_writer& writer, std::string_view attribute, std::string_view names, std::int32_t value)
{
    writer.attr_if(attribute, mta::enum_name(names, value));
}

void write_phonetic_properties(xml::xml_writer& writer, const mta::phonetic_prop& prop)
{
    writer.label("phoneticPr");
    writer.attr_int("fontId", prop.fontId);
    if (prop.type != 0)
        write_name(writer, "type", mta::phonetic_type_names, prop.type);
    if (prop.alignment != 2)
        write_name(writer, "alignment", mta::phonetic_alignment_names, prop.alignment);
    writer.self_close();
}

void write_sqref_attr(xml::xml_writer& writer, std::string_view name, const std::vector<range_t>& ranges)
{
    // Unlike write_range_list_attr, this writes a lone cell as one reference, and the list goes
    // out through write_text_attr rather than plain_attr.
    std::string list;
    for (const range_t& range : ranges)
        append_range(list, range, true);
    if (!list.empty())
        write_text_attr(writer, name, list);
}

namespace {

void write_sort_condition(xml::xml_writer& writer, const mta::sort_condition_t& condition, std::size_t dxf_count)
{
    writer.label("sortCondition");
    writer.attr_true("descending", condition.descending);
    if (condition.sortBy != 0)
        write_name(writer, "sortBy", mta::sort_by_names, condition.sortBy);
    // Here dxfId 0 is left out as well, even though names_dxf accepts it; the colour filter does
    // write id 0.
    if (condition.dxfId > 0 && names_dxf(condition.dxfId, dxf_count))
        writer.attr_int("dxfId", condition.dxfId);
    // iconSet is written only alongside a positive iconId, so with iconId 0 neither attribute
    // appears.
    if (condition.iconId > 0) {
        writer.attr_int("iconId", condition.iconId);
        write_name(writer, "iconSet", icon_set_names, condition.iconSet);
    }
    write_range_attr(writer, "ref", condition.ref);
    if (!condition.customList.empty())
        write_text_attr(writer, "customList", condition.customList);
    writer.self_close();
}

} // namespace

void write_sort_state(xml::xml_writer& writer, const mta::sort_state_t& state, std::size_t dxf_count)
{
    // The attributes and ref come first, then each condition in model order. Every condition is
    // checked against the same dxf_count.
    writer.label("sortState");
    if (state.sortMethod != 0)
        write_name(writer, "sortMethod", mta::sort_method_names, state.sortMethod);
    writer.attr_true("columnSort", state.columnSort);
    writer.attr_true("caseSensitive", state.caseSensitive);
    write_range_attr(writer, "ref", state.ref);
    writer.close();
    for (const mta::sort_condition_t& condition : state.conditions)
        write_sort_condition(writer, condition, dxf_count);
    writer.close("sortState");
}

void write_auto_filter(xml::xml_writer& writer, const mta::auto_filter_t& filter, std::size_t dxf_count)
{
    writer.label("autoFilter");
    // ref is omitted when the range lies outside the sheet, but the element and its children are
    // still written.
    write_range_attr(writer, "ref", filter.ref);
    writer.close();
    // A negative column is not a valid one.
    for (const mta::filter_column_t& column : filter.columns)
        if (column.colId >= 0)
            write_filter_column(writer, column, dxf_count);
    // The sort state comes after all filter columns, inside autoFilter.
    if (filter.sortState)
        write_sort_state(writer, *filter.sortState, dxf_count);
    writer.close("autoFilter");
}

} // namespace xq
