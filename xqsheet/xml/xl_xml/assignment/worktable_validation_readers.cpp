/*
 * Each reader here receives one parse node at a time and, once first_delivery_ accepts it, either
 * opens a record in m_data or writes into the newest record that an enclosing element opened. The
 * order in which nodes are delivered is therefore what ties each child to its parent. A child that
 * arrives with no record to fill is dropped without being read. Every path answers erase except
 * one: the extension list of a conditional-format rule is left in the tree until it closes and is
 * then stored as markup. current_rule_ is the link shared by a cfRule and its later children.
 */
#include <array>
#include <utility>

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/worktable_feature_reader.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

// Validations, conditional formats, scenarios, smart tags and data consolidation: records that
// grow element by element, each child filling the last record its parent element started.
namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

// dataValidations fills an optional, and emplace replaces any record already there, so a second
// such element starts over with an empty list. Each dataValidation child appends to that record's
// list, and formula1 and formula2 text goes to the last validation appended.
shared_xml_assignment::status_t worktable_feature_reader_t::assign_dataValidations(const node_t* node)
{
    // When first_delivery_ rejects the node, nothing is read and the node is only freed.
    if (!first_delivery_(node))
        return erase;
    if (element_is(node, "dataValidations")) {
        data_validations& record = m_data.validations.emplace();
        read_attr(node, "disablePrompts", record.disablePrompts);
        read_attr(node, "xWindow", record.xWindow);
        read_attr(node, "yWindow", record.yWindow);
        return erase;
    }
    // Children that come before any dataValidations element have no record and are dropped.
    if (!m_data.validations)
        return erase;
    std::vector<data_validation>& list = m_data.validations->validations;
    if (element_is(node, "dataValidation")) {
        // Member-pointer tables let one loop read every attribute of the same type. To add an
        // attribute, add a row and raise the array size to the new row count.
        static constexpr std::array<std::pair<const char*, bool data_validation::*>, 4> flags{{
            {"allowBlank", &data_validation::allowBlank},
            {"showDropDown", &data_validation::showDropDown},
            {"showErrorMessage", &data_validation::showErrorMessage},
            {"showInputMessage", &data_validation::showInputMessage},
        }};
        static constexpr std::array<std::pair<const char*, std::string data_validation::*>, 4> texts{{
            {"error", &data_validation::error},
            {"errorTitle", &data_validation::errorTitle},
            {"prompt", &data_validation::prompt},
            {"promptTitle", &data_validation::promptTitle},
        }};
        data_validation record;
        for (const auto& [name, flag] : flags)
            read_attr(node, name, record.*flag);
        for (const auto& [name, text] : texts)
            read_attr(node, name, record.*text);
        read_enum_attr(node, "errorStyle", validation_error_style_names, record.errorStyle);
        read_enum_attr(node, "imeMode", ime_mode_names, record.imeMode);
        read_enum_attr(node, "operator", validation_operator_names, record.operator_);
        read_enum_attr(node, "type", validation_type_names, record.type);
        read_attr(node, "sqref", record.sqref);
        list.push_back(std::move(record));
    } else if (!list.empty() && node->value) {
        if (element_is(node, "formula1"))
            list.back().formula1 = decoded_text(node->value);
        else if (element_is(node, "formula2"))
            list.back().formula2 = decoded_text(node->value);
    }
    return erase;
}

// Only the last rule of the last format is returned. When a new conditionalFormatting has no rule
// yet, the answer is null even if an earlier format has rules, so stray children cannot land in a
// rule of a previous format.
cf_rule* worktable_feature_reader_t::current_rule_()
{
    if (m_data.conditional_formats.empty() || m_data.conditional_formats.back().rules.empty())
        return nullptr;
    return &m_data.conditional_formats.back().rules.back();
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_conditionalFormatting(const node_t* node)
{
    // A rule's own extension list stays in the parse until it closes, then goes with the rule as
    // markup: it links a data bar or icon set to its extended copy in the sheet's list.
    const node_t* list = parent_level(node, 4);
    // Every node inside the rule's extLst, and the extLst itself until it is closed, is answered
    // leave so the subtree stays whole. Only the delivery of the closed extLst converts it. The
    // rule that receives the markup is the last one pushed, which is the enclosing cfRule, because
    // that rule was recorded when the cfRule was delivered.
    if (element_is(list, "extLst") && element_is(list->parent, "cfRule")) {
        if (node != list || !node->closed)
            return leave;
        // With no current rule the markup is discarded; in either case erase lets the parser free
        // the subtree.
        if (cf_rule* rule = current_rule_())
            rule->extLst = standalone_markup(*list, prefix_of(*parent_level(node, 1)));
        return erase;
    }
    if (!first_delivery_(node))
        return erase;
    // Unlike validations, each conditionalFormatting element appends a new record, so every one on
    // the sheet is kept.
    if (element_is(node, "conditionalFormatting")) {
        conditional_format& record = m_data.conditional_formats.emplace_back();
        read_attr(node, "pivot", record.pivot);
        read_attr(node, "sqref", record.sqref);
        return erase;
    }
    if (element_is(node, "cfRule")) {
        // A cfRule outside any conditionalFormatting has nowhere to go. Its children are dropped
        // too, because current_rule_ then stays null.
        if (m_data.conditional_formats.empty())
            return erase;
        static constexpr std::array<std::pair<const char*, bool cf_rule::*>, 5> flags{{
            {"aboveAverage", &cf_rule::aboveAverage},
            {"bottom", &cf_rule::bottom},
            {"equalAverage", &cf_rule::equalAverage},
            {"percent", &cf_rule::percent},
            {"stopIfTrue", &cf_rule::stopIfTrue},
        }};
        static constexpr std::array<std::pair<const char*, std::int32_t cf_rule::*>, 4> numbers{{
            {"dxfId", &cf_rule::dxfId},
            {"priority", &cf_rule::priority},
            {"rank", &cf_rule::rank},
            {"stdDev", &cf_rule::stdDev},
        }};
        cf_rule rule;
        for (const auto& [name, flag] : flags)
            read_attr(node, name, rule.*flag);
        for (const auto& [name, number] : numbers)
            read_attr(node, name, rule.*number);
        read_enum_attr(node, "operator", cf_operator_names, rule.operator_);
        read_enum_attr(node, "timePeriod", cf_time_period_names, rule.timePeriod);
        read_enum_attr(node, "type", cf_type_names, rule.type);
        read_attr(node, "text", rule.text);
        m_data.conditional_formats.back().rules.push_back(std::move(rule));
        return erase;
    }
    // Every remaining element fills the current rule; when there is none, the element is dropped.
    cf_rule* rule = current_rule_();
    if (!rule)
        return erase;
    const node_t* parent = node->parent;
    if (element_is(node, "formula")) {
        // Formulas are appended in delivery order, so the first formula element stays first.
        rule->formulas.emplace_back(decoded_text(node->value));
    } else if (element_is(node, "colorScale")) {
        // emplace resets the scale, bar or icon set if the rule already had one, and the cfvo and
        // color children that follow then fill the new one.
        rule->colorScale.emplace();
    } else if (element_is(node, "dataBar")) {
        data_bar& bar = rule->dataBar.emplace();
        read_attr(node, "maxLength", bar.maxLength);
        read_attr(node, "minLength", bar.minLength);
        read_attr(node, "showValue", bar.showValue);
    } else if (element_is(node, "iconSet")) {
        assign_element_iconSet(node, rule->iconSet.emplace().settings);
    } else if (element_is(node, "cfvo")) {
        Cfvo threshold;
        read_attr(node, "gte", threshold.gte);
        read_enum_attr(node, "type", cfvo_type_names, threshold.type);
        read_attr(node, "val", threshold.val);
        // A cfvo goes to the container named by its parent element, and only if the rule already
        // has that container. For example, a cfvo under dataBar is dropped when rule->dataBar is
        // empty.
        if (element_is(parent, "colorScale") && rule->colorScale)
            rule->colorScale->cfvo.push_back(std::move(threshold));
        else if (element_is(parent, "dataBar") && rule->dataBar)
            rule->dataBar->cfvo.push_back(std::move(threshold));
        else if (element_is(parent, "iconSet") && rule->iconSet)
            rule->iconSet->cfvo.push_back(std::move(threshold));
    } else if (element_is(node, "color")) {
        color_t color;
        assign_element_color(node, color);
        // Colors are kept only for color scales and data bars; a color under any other parent is
        // read and then discarded.
        if (element_is(parent, "colorScale") && rule->colorScale)
            rule->colorScale->colors.push_back(color);
        else if (element_is(parent, "dataBar") && rule->dataBar)
            rule->dataBar->colors.push_back(color);
    }
    return erase;
}

// Three levels nest by recency: a scenario joins the last scenarios group, and inputCells joins
// the last scenario of that group. Either one is dropped while its parent level has no record.
shared_xml_assignment::status_t worktable_feature_reader_t::assign_scenarios(const node_t* node)
{
    if (!first_delivery_(node))
        return erase;
    std::vector<scenarios_t>& all = m_data.scenarios;
    if (element_is(node, "scenarios")) {
        scenarios_t& record = all.emplace_back();
        read_attr(node, "current", record.current);
        read_attr(node, "show", record.show);
        read_attr(node, "sqref", record.sqref);
    } else if (element_is(node, "scenario") && !all.empty()) {
        Scenario& record = all.back().scenarios.emplace_back();
        read_attr(node, "hidden", record.hidden);
        read_attr(node, "locked", record.locked);
        read_attr(node, "count", record.count);
        read_attr(node, "name", record.name);
        read_attr(node, "comment", record.comment);
        read_attr(node, "user", record.user);
    } else if (element_is(node, "inputCells") && !all.empty() && !all.back().scenarios.empty()) {
        input_cell& cell = all.back().scenarios.back().inputCells.emplace_back();
        read_attr(node, "deleted", cell.deleted);
        read_attr(node, "undone", cell.undone);
        read_attr(node, "numFmtId", cell.numFmtId);
        read_attr(node, "r", cell.r);
        read_attr(node, "val", cell.val);
    }
    return erase;
}

// This follows the same pattern: each cellSmartTag joins the last cellSmartTags, and each
// cellSmartTagPr appends a key and value pair to the last tag.
shared_xml_assignment::status_t worktable_feature_reader_t::assign_smartTags(const node_t* node)
{
    if (!first_delivery_(node))
        return erase;
    std::vector<cell_smart_tags>& all = m_data.smart_tags;
    if (element_is(node, "cellSmartTags")) {
        read_attr(node, "r", all.emplace_back().r);
    } else if (element_is(node, "cellSmartTag") && !all.empty()) {
        cell_smart_tag& tag = all.back().tags.emplace_back();
        read_attr(node, "deleted", tag.deleted);
        read_attr(node, "xmlBased", tag.xmlBased);
        read_attr(node, "type", tag.type);
    } else if (element_is(node, "cellSmartTagPr") && !all.empty() && !all.back().tags.empty()) {
        // The pair is appended before its attributes are read, so a property element that lacks
        // key or val still adds a pair.
        auto& [key, value] = all.back().tags.back().properties.emplace_back();
        read_attr(node, "key", key);
        read_attr(node, "val", value);
    }
    return erase;
}

// The consolidation record is an optional, as validations are, so a second dataConsolidate
// replaces the first one along with its references. dataRef entries are dropped until a record
// exists.
shared_xml_assignment::status_t worktable_feature_reader_t::assign_dataConsolidate(const node_t* node)
{
    if (!first_delivery_(node))
        return erase;
    if (element_is(node, "dataConsolidate")) {
        data_consolidate& record = m_data.consolidate.emplace();
        read_enum_attr(node, "function", consolidate_function_names, record.function);
        read_attr(node, "leftLabels", record.leftLabels);
        read_attr(node, "link", record.link);
        read_attr(node, "startLabels", record.startLabels);
        read_attr(node, "topLabels", record.topLabels);
    } else if (element_is(node, "dataRef") && m_data.consolidate) {
        data_reference& reference = m_data.consolidate->dataRefs.emplace_back();
        read_attr(node, "ref", reference.ref);
        read_attr(node, "name", reference.name);
        read_attr(node, "sheet", reference.sheet);
        read_r_id(node, reference.r_id);
    }
    return erase;
}

} // namespace xq
