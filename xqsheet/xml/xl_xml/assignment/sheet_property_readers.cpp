/*
 * Reads the sheet-level elements that several part readers share: sheet properties with their
 * outline, page-setup and tab-colour children, the sheet format, sheet protection and phonetic
 * properties. Each reader answers leave for an element it does not handle, so the caller can try
 * another reader, and erase once it has read one. Elements with children are read at their first
 * call and answer erase at their closed call. Each first call replaces the record outright, so
 * when an element repeats, only its last values are kept.
 */
#include <array>
#include <stdexcept>
#include <string>

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

// One lock of a protected sheet: the attribute that names it and the bit it sets in
// sheet_protection::items.
struct permission {
    const char* name;
    std::uint32_t bit;
    // What a file that leaves the attribute out means.
    bool absent;
};

// Eleven of the fifteen entries default to on when absent and four to off. For example, a
// sheetProtection that gives only sheet="1" gets the eleven bits of the true entries.
constexpr std::array<permission, 15> permissions{{
    {"autoFilter", protect_auto_filter, true},
    {"deleteColumns", protect_delete_columns, true},
    {"deleteRows", protect_delete_rows, true},
    {"formatCells", protect_format_cells, true},
    {"formatColumns", protect_format_columns, true},
    {"formatRows", protect_format_rows, true},
    {"insertColumns", protect_insert_columns, true},
    {"insertRows", protect_insert_rows, true},
    {"insertHyperlinks", protect_insert_hyperlinks, true},
    {"objects", protect_objects, false},
    {"pivotTables", protect_pivot_tables, true},
    {"scenarios", protect_scenarios, false},
    {"selectLockedCells", protect_select_locked_cells, false},
    {"selectUnlockedCells", protect_select_unlocked_cells, false},
    {"sort", protect_sort, true},
}};

} // namespace

shared_xml_assignment::status_t shared_xml_assignment::assignment_sheetPr(worktable_t& worktable, const node_t* node,
                                                                          std::unique_ptr<sheet_prop>& prop) const
{
    if (element_is(node, "sheetPr")) {
        if (is_second_call_(node))
            return erase;
        prop = std::make_unique<sheet_prop>();
        read_attr(node, "enableFormatConditionsCalculation", prop->enableFormatConditionsCalculation);
        read_attr(node, "filterMode", prop->filterMode);
        read_attr(node, "published", prop->published);
        read_attr(node, "syncHorizontal", prop->syncHorizontal);
        read_attr(node, "syncVertical", prop->syncVertical);
        read_attr(node, "transitionEntry", prop->transitionEntry);
        read_attr(node, "transitionEvaluation", prop->transitionEvaluation);
        read_attr(node, "syncRef", prop->syncRef);
        read_attr(node, "codeName", prop->codeName);
        return erase;
    }
    if (element_is(node, "outlinePr")) {
        // outlinePr writes to the worktable's own flags rather than to the record, so it takes
        // effect even without a sheetPr before it.
        mta::Table::outline_flags& flags = worktable.get_outline_flags();
        read_attr(node, "applyStyles", flags.applyStyles);
        read_attr(node, "showOutlineSymbols", flags.showOutlineSymbols);
        read_attr(node, "summaryBelow", flags.summaryBelow);
        read_attr(node, "summaryRight", flags.summaryRight);
        return erase;
    }
    // Both fill the record their sheetPr made; outside one there is nothing to fill.
    if (element_is(node, "pageSetUpPr")) {
        if (prop) {
            read_attr(node, "autoPageBreaks", prop->autoPageBreaks);
            read_attr(node, "fitToPage", prop->fitToPage);
        }
        return erase;
    }
    if (element_is(node, "tabColor"))
        return prop ? assign_element_color(node, prop->tabColor) : erase;
    return leave;
}

shared_xml_assignment::status_t
shared_xml_assignment::assignment_sheetFormatPr(const node_t* node, std::unique_ptr<sheet_format_prop>& prop) const
{
    if (!element_is(node, "sheetFormatPr"))
        return leave;
    if (is_second_call_(node))
        return erase;
    prop = std::make_unique<sheet_format_prop>();
    read_attr(node, "baseColWidth", prop->baseColWidth);
    read_attr(node, "customHeight", prop->customHeight);
    // defaultColWidth goes through number_attr rather than read_attr, and only when the attribute
    // is present; an absent one leaves the field as the new record made it.
    if (const char* width = get_attr_value("defaultColWidth", node->first_attribute))
        prop->defaultColWidth = number_attr<double>(node, "defaultColWidth", width);
    read_attr(node, "defaultRowHeight", prop->defaultRowHeight);
    read_attr(node, "outlineLevelCol", prop->outlineLevelCol);
    read_attr(node, "outlineLevelRow", prop->outlineLevelRow);
    read_attr(node, "thickBottom", prop->thickBottom);
    read_attr(node, "thickTop", prop->thickTop);
    read_attr(node, "zeroHeight", prop->zeroHeight);
    return erase;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_sheetProtection(const node_t* node,
                                                                                  sheet_protection& protection) const
{
    if (!element_is(node, "sheetProtection"))
        return leave;
    if (is_second_call_(node))
        return erase;
    // The reset clears the bits and fields left by any earlier sheetProtection; read marks that
    // the file had one.
    protection = sheet_protection{};
    protection.read = true;
    // A left-out permission keeps its ECMA-376 default, so that a sheet saved again keeps the
    // locks its file had.
    for (const permission& item : permissions) {
        bool on = item.absent;
        read_attr(node, item.name, on);
        // Bits are only ever set, starting from the reset value, so items depends on this element
        // alone.
        if (on)
            protection.items |= item.bit;
    }
    read_attr(node, "sheet", protection.sheet);
    read_attr(node, "password", protection.password);
    if (const char* value = get_attr_value("algorithmName", node->first_attribute)) {
        // A name the table does not know gives a negative position. It is reported, and
        // algorithmName keeps its reset value.
        const std::int32_t position = hash_algorithm_position(value);
        if (position < 0)
            warn_attr_ignored(node, "algorithmName", value, "is not valid");
        else
            protection.algorithmName = position;
    }
    read_attr(node, "spinCount", protection.spinCount);
    read_attr(node, "hashValue", protection.hashValue);
    read_attr(node, "saltValue", protection.saltValue);
    return erase;
}

shared_xml_assignment::status_t
shared_xml_assignment::assignment_phoneticPr(const node_t* node, std::unique_ptr<mta::phonetic_prop>& prop) const
{
    if (!element_is(node, "phoneticPr"))
        return leave;
    if (is_second_call_(node))
        return erase;
    // A new record replaces any earlier one before type, alignment and fontId are read into it.
    prop = std::make_unique<mta::phonetic_prop>();
    read_enum_attr(node, "type", mta::phonetic_type_names, prop->type);
    read_enum_attr(node, "alignment", mta::phonetic_alignment_names, prop->alignment);
    read_attr(node, "fontId", prop->fontId);
    return erase;
}

} // namespace xq
