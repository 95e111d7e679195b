/*
 * Writes a worksheet's conditional formatting blocks and data validations as XML through the
 * shared m_writer. write_conditionalFormatting__ walks each stored block and hands every rule to
 * write_rule, which adds a colorScale, dataBar or iconSet child through helpers that share
 * write_thresholds. write_dataValidations__ writes the wrapper and hands each entry to
 * write_validation. Many optional attributes are compared against a default-constructed value of
 * their type, so only values that differ appear, and the dxf count from the style manager decides
 * whether a rule's dxfId is written.
 */
#include <string_view>

#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/color_rules.h"
#include "xqsheet/xml/xl_xml/writers/common_func.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"

// Conditional formats and data validations, written back as they were read: every block, every
// rule, attributes only where the file set them.
namespace xq {

namespace {

// gte is written only as "0"; a true gte is left out of the output.
void write_cfvo(xml::xml_writer& writer, const Cfvo& threshold)
{
    writer.label("cfvo");
    write_name(writer, "type", cfvo_type_names, threshold.type);
    if (!threshold.val.empty())
        write_text_attr(writer, "val", threshold.val);
    if (!threshold.gte)
        writer.attr("gte", "0");
    writer.self_close();
}

// All thresholds are written before any color: a scale with three cfvo and three colors writes
// cfvo, cfvo, cfvo, color, color, color.
void write_thresholds(xml::xml_writer& writer, const std::vector<Cfvo>& thresholds, const std::vector<color_t>& colors)
{
    for (const Cfvo& threshold : thresholds)
        write_cfvo(writer, threshold);
    for (const color_t& color : colors)
        write_run_color(writer, "color", color);
}

void write_color_scale(xml::xml_writer& writer, const color_scale& scale)
{
    writer.open("colorScale");
    write_thresholds(writer, scale.cfvo, scale.colors);
    writer.close("colorScale");
}

void write_data_bar(xml::xml_writer& writer, const data_bar& bar)
{
    writer.label("dataBar");
    // The defaults come from a value-initialised data_bar, so changing its member initialisers
    // changes which lengths get written.
    writer.attr_int_if("minLength", bar.minLength, data_bar{}.minLength);
    writer.attr_int_if("maxLength", bar.maxLength, data_bar{}.maxLength);
    if (!bar.showValue)
        writer.attr("showValue", "0");
    writer.close();
    write_thresholds(writer, bar.cfvo, bar.colors);
    writer.close("dataBar");
}

void write_icon_set(xml::xml_writer& writer, const cf_icon_set& icons)
{
    const icon_set& settings = icons.settings;
    writer.label("iconSet");
    // The icon set name is written only when it differs from that of a default icon_set.
    if (settings.iconSet != icon_set{}.iconSet)
        write_name(writer, "iconSet", icon_set_names, settings.iconSet);
    if (!settings.showValue)
        writer.attr("showValue", "0");
    if (!settings.percent)
        writer.attr("percent", "0");
    writer.attr_true("reverse", settings.reverse);
    writer.close();
    // Icon sets carry no colors, so an empty list is passed and only cfvo elements follow.
    write_thresholds(writer, icons.cfvo, {});
    writer.close("iconSet");
}

// names_dxf checks rule.dxfId against dxf_count, the size of the style sheet's differential format
// list; a rejected id loses only the dxfId attribute, and the rule is still written.
void write_rule(xml::xml_writer& writer, const cf_rule& rule, std::size_t dxf_count)
{
    writer.label("cfRule");
    write_name(writer, "type", cf_type_names, rule.type);
    if (names_dxf(rule.dxfId, dxf_count))
        writer.attr_int("dxfId", rule.dxfId);
    writer.attr_int("priority", rule.priority);
    writer.attr_true("stopIfTrue", rule.stopIfTrue);
    // aboveAverage is written only as "0"; true stays implicit.
    if (!rule.aboveAverage)
        writer.attr("aboveAverage", "0");
    writer.attr_true("percent", rule.percent);
    writer.attr_true("bottom", rule.bottom);
    write_name(writer, "operator", cf_operator_names, rule.operator_);
    if (!rule.text.empty())
        write_text_attr(writer, "text", rule.text);
    write_name(writer, "timePeriod", cf_time_period_names, rule.timePeriod);
    writer.attr_int_if("rank", rule.rank);
    writer.attr_int_if("stdDev", rule.stdDev);
    writer.attr_true("equalAverage", rule.equalAverage);
    // A rule with no formulas, no visual child and an empty extLst has nothing inside, so it
    // self-closes.
    if (rule.formulas.empty() && !rule.colorScale && !rule.dataBar && !rule.iconSet && rule.extLst.empty()) {
        writer.self_close();
        return;
    }
    writer.close();
    // Children follow a fixed order: formulas, then colorScale, dataBar and iconSet, then the
    // stored extLst text last.
    for (const std::string& formula : rule.formulas)
        write_text_element(writer, "formula", formula);
    if (rule.colorScale)
        write_color_scale(writer, *rule.colorScale);
    if (rule.dataBar)
        write_data_bar(writer, *rule.dataBar);
    if (rule.iconSet)
        write_icon_set(writer, *rule.iconSet);
    writer.text(rule.extLst);
    writer.close("cfRule");
}

void write_validation(xml::xml_writer& writer, const data_validation& validation)
{
    // plain is a default-constructed validation used as the reference: type, errorStyle, imeMode
    // and operator are written only when they differ from its values.
    const data_validation plain;
    writer.label("dataValidation");
    if (validation.type != plain.type)
        write_name(writer, "type", validation_type_names, validation.type);
    if (validation.errorStyle != plain.errorStyle)
        write_name(writer, "errorStyle", validation_error_style_names, validation.errorStyle);
    if (validation.imeMode != plain.imeMode)
        write_name(writer, "imeMode", ime_mode_names, validation.imeMode);
    if (validation.operator_ != plain.operator_)
        write_name(writer, "operator", validation_operator_names, validation.operator_);
    writer.attr_true("allowBlank", validation.allowBlank);
    writer.attr_true("showDropDown", validation.showDropDown);
    writer.attr_true("showInputMessage", validation.showInputMessage);
    writer.attr_true("showErrorMessage", validation.showErrorMessage);
    // Each attribute name is paired with a pointer to its string, so the four texts share one
    // non-empty check and are written in this order.
    for (const auto& [name, text] : {std::pair{"errorTitle", &validation.errorTitle}, {"error", &validation.error},
                                     {"promptTitle", &validation.promptTitle}, {"prompt", &validation.prompt}})
        if (!text->empty())
            write_text_attr(writer, name, *text);
    write_sqref_attr(writer, "sqref", validation.sqref);
    // With neither formula present the element self-closes; otherwise only the non-empty formulas
    // become child elements.
    if (validation.formula1.empty() && validation.formula2.empty()) {
        writer.self_close();
        return;
    }
    writer.close();
    if (!validation.formula1.empty())
        write_text_element(writer, "formula1", validation.formula1);
    if (!validation.formula2.empty())
        write_text_element(writer, "formula2", validation.formula2);
    writer.close("dataValidation");
}

} // namespace

void worktable_part_xml::write_conditionalFormatting__() const
{
    const mta::style_manager_t* styles = m_worktable->get_style_manager();
    // Computed once before the loop and shared by every rule of every block; 0 when there is no
    // style manager.
    const std::size_t dxf_count = styles ? styles->get_style_sheet().dxfs.size() : 0;
    xml::xml_writer& writer = *m_writer;
    for (const conditional_format& format : m_worktable->data().conditional_formats) {
        // A block needs at least one rule to be valid.
        if (format.rules.empty())
            continue;
        writer.label("conditionalFormatting");
        writer.attr_true("pivot", format.pivot);
        write_sqref_attr(writer, "sqref", format.sqref);
        writer.close();
        for (const cf_rule& rule : format.rules)
            write_rule(writer, rule, dxf_count);
        writer.close("conditionalFormatting");
    }
}

void worktable_part_xml::write_dataValidations__() const
{
    const std::optional<data_validations>& all = m_worktable->data().validations;
    // Absent and empty validations both write nothing, so no dataValidations element with a count
    // of 0 appears.
    if (!all || all->validations.empty())
        return;
    xml::xml_writer& writer = *m_writer;
    writer.label("dataValidations");
    writer.attr_true("disablePrompts", all->disablePrompts);
    writer.attr_int_if("xWindow", all->xWindow);
    writer.attr_int_if("yWindow", all->yWindow);
    // count comes from the vector's size and matches the dataValidation children written below.
    writer.attr_int("count", static_cast<std::int64_t>(all->validations.size()));
    writer.close();
    for (const data_validation& validation : all->validations)
        write_validation(writer, validation);
    writer.close("dataValidations");
}

} // namespace xq
