/*
 * Reads the later sections of the styles part (cell styles, differential formats, table styles and
 * colors) into the style sheet, then finishes the part by translating and repairing ids. A
 * differential format is built up in the current_* member records. reset_dxf_records_ clears them
 * on a dxf's first delivery, and the closed delivery turns them into one dxf entry, copying only
 * the records that differ from their defaults. end_of_part runs after every section. It maps
 * numFmtIds first, then gives each empty list a default entry, and only then checks ids against
 * list sizes, so no id is mended against an empty list.
 */
#include <string>

#include "common/include/convert.h"
#include "common/include/hex_color.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "mta/table/style/builtin_styles.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/styles_reader.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

// The element kinds of table styles as the comma-separated list the enumeration lookup reads.
const char* table_style_element_list()
{
    // Built once on the first call and kept in a static, so the returned pointer stays valid for
    // the program's life; names "a" and "b" become "a, b".
    static const std::string list = [] {
        std::string joined;
        for (const std::string_view name : mta::table_style_element_names)
            joined.append(joined.empty() ? "" : ", ").append(name);
        return joined;
    }();
    return list.c_str();
}

// Replaces an id outside 0..size-1 by 0, telling whether it did.
bool mend_id(std::int32_t& id, std::size_t size) noexcept
{
    // With size 3, ids 0..2 stay, while 3 or -1 become 0.
    if (id >= 0 && static_cast<std::size_t>(id) < size)
        return false;
    id = 0;
    return true;
}

} // namespace

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_cellStyles(const node_t* node)
{
    // Any other element under cellStyles is dropped unread.
    if (!element_is(node, "cellStyle"))
        return erase;
    mta::cell_style style;
    std::string name;
    read_attr(node, "customBuiltin", style.customBuiltin);
    read_attr(node, "hidden", style.hidden);
    read_attr(node, "name", name);
    read_attr(node, "xfId", style.xfId);
    read_attr(node, "builtinId", style.builtinId);
    read_attr(node, "iLevel", style.iLevel);
    // The last style of a name wins.
    if (auto [held, entered] = sheet.cellStyles.insert(name, style); !entered)
        *held = style;
    return erase;
}

void assign_for_workbook_style_t::reset_dxf_records_()
{
    current_numfmt = {0, std::string()};
    current_font = mta::font_t();
    current_fill = mta::fill_t();
    current_border = mta::border_t();
    current_alignment = mta::alignment_t();
    current_dxf_protection.reset();
    current_dxf_numfmt = false;
    current_dxf_pattern = true;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_dxfs(const node_t* node)
{
    // A dxf element comes once when opened and again when closed after its children; the records
    // are cleared on the first delivery and read out on the closed one.
    if (element_is(node, "dxf")) {
        if (first_delivery_(node))
            reset_dxf_records_();
        if (node->closed) {
            // Entries are appended as each dxf closes, so a dxf's position in the list is the
            // dxfId that table styles name.
            mta::dxf_t& dxf = sheet.dxfs.emplace_back();
            // A numFmt without its code names nothing a dxf can show.
            if (current_dxf_numfmt && (current_numfmt.first == 0 || !current_numfmt.second.empty()))
                dxf.numFmt = mta::dxf_num_fmt{current_numfmt.first, current_numfmt.second};
            if (!(current_font == mta::font_t()))
                dxf.font = current_font;
            if (!(current_fill == mta::fill_t()))
                dxf.fill = current_fill;
            // Copied even when the fill is default: true unless a patternFill without a
            // patternType was read in this dxf.
            dxf.fill_pattern_given = current_dxf_pattern;
            if (!(current_border == mta::border_t()))
                dxf.border = current_border;
            if (!(current_alignment == mta::alignment_t()))
                dxf.alignment = current_alignment;
            if (current_dxf_protection)
                dxf.protection = *current_dxf_protection;
        }
        return erase;
    }
    // The border's own flags are read as in the borders section.
    if (element_is(node, "border") && node->parent && element_is(node->parent, "dxf")) {
        if (first_delivery_(node))
            start_border_(current_border, node);
        return erase;
    }
    // Checked only on the patternFill's first delivery, so the closed delivery does not read it
    // again.
    if (element_is(node, "patternFill") && first_delivery_(node))
        current_dxf_pattern = get_attr_value("patternType", node->first_attribute) != nullptr;
    // The walk stops at the dxf, and the nearest font, fill or border ancestor decides which
    // record a child such as color fills.
    for (const node_t* up = node->parent; up && !element_is(up, "dxf"); up = up->parent) {
        if (element_is(up, "font"))
            return assign_font(current_font, node);
        if (element_is(up, "fill"))
            return assign_fill(current_fill, node);
        if (element_is(up, "border"))
            return assign_border(current_border, node);
    }
    // The code of a differential format stays with it: cells never name it by id.
    if (element_is(node, "numFmt")) {
        current_dxf_numfmt = true;
        return assign_numFmt(current_numfmt, node);
    }
    if (element_is(node, "alignment"))
        return assign_alignment(current_alignment, node);
    // An attribute left out holds its schema default (locked), as in a cell format.
    if (element_is(node, "protection")) {
        // Created once per protection element; its closed delivery goes on filling the same
        // record.
        if (first_delivery_(node))
            current_dxf_protection.emplace();
        return assign_protection(*current_dxf_protection, node);
    }
    return leave;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_tableStyles(const node_t* node)
{
    if (element_is(node, "tableStyles") && first_delivery_(node)) {
        read_attr(node, "defaultTableStyle", sheet.defaultTableStyle);
        read_attr(node, "defaultPivotStyle", sheet.defaultPivotStyle);
        return erase;
    }
    if (element_is(node, "tableStyle") && first_delivery_(node)) {
        mta::table_style& style = sheet.tableStyles.emplace_back();
        read_attr(node, "table", style.table);
        read_attr(node, "pivot", style.pivot);
        read_attr(node, "name", style.name);
        return erase;
    }
    // A node already erased stays erased on later deliveries.
    if (node->status == erase)
        return erase;
    if (element_is(node, "tableStyleElement")) {
        mta::table_style_element element{27, 0, 0};
        read_enum_attr(node, "type", table_style_element_list(), element.type);
        read_attr(node, "dxfId", element.dxfId);
        read_attr(node, "size", element.size);
        // An element before any table style belongs to none and is skipped.
        if (!sheet.tableStyles.empty())
            sheet.tableStyles.back().elements.push_back(element);
        return erase;
    }
    // Any other node keeps the status it already has.
    return static_cast<status_t>(node->status);
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_colors(const node_t* node)
{
    if (element_is(node, "rgbColor") && first_delivery_(node)) {
        if (const char* rgb = get_attr_value("rgb", node->first_attribute)) {
            // The conversion upper-cases its text in place; the node's text stays as read.
            std::string digits(rgb);
            // Colors are appended in document order, so a position in indexedColors is the color's
            // index.
            sheet.indexedColors.push_back(HexStringToNumber(digits.data()));
        }
        return erase;
    }
    // Each color element not yet erased becomes one entry of the recently used colors.
    if (element_is(node, "color") && node->status != erase) {
        color_t color;
        assign_element_color(node, color);
        sheet.mruColors.push_back(color);
        return erase;
    }
    return leave;
}

// An id the file declared maps to the table's id, and a refused code (-1) maps to 0. An undeclared
// id below first_custom_id is kept when it has a built-in code; anything else is 0. Example:
// declared 164→5 gives 5, undeclared 14 with a built-in code gives 14, undeclared 200 gives 0.
std::int32_t assign_for_workbook_style_t::table_numfmt_id_(std::int32_t file_id) const
{
    if (const auto found = m_numfmt_ids.find(file_id); found != m_numfmt_ids.end())
        return found->second < 0 ? 0 : found->second;
    if (file_id < mta::num_fmt_t::first_custom_id && !mta::num_fmt_t::get_builtin_numfmt_code(file_id).empty())
        return file_id;
    return 0;
}

void assign_for_workbook_style_t::end_of_part()
{
    for (std::vector<mta::xf_t>* list : {&sheet.cellStyleXfs, &sheet.cellXfs})
        for (mta::xf_t& xf : *list)
            xf.numFmtId = table_numfmt_id_(xf.numFmtId);

    // From here on every list holds at least one entry, so the 0 that mend_id writes always names
    // an entry.
    if (sheet.fonts.empty())
        sheet.fonts.push_back(mta::builtin_fonts().front());
    if (sheet.fills.empty())
        sheet.fills.push_back(mta::builtin_fills().front());
    if (sheet.borders.empty())
        sheet.borders.push_back(mta::builtin_borders().front());
    if (sheet.cellStyleXfs.empty())
        sheet.cellStyleXfs.push_back(mta::builtin_cell_style_xfs().front());
    if (sheet.cellXfs.empty())
        sheet.cellXfs.emplace_back();

    bool mended = false;
    for (std::vector<mta::xf_t>* list : {&sheet.cellStyleXfs, &sheet.cellXfs}) {
        for (mta::xf_t& xf : *list) {
            mended |= mend_id(xf.fontId, sheet.fonts.size());
            mended |= mend_id(xf.fillId, sheet.fills.size());
            mended |= mend_id(xf.borderId, sheet.borders.size());
            // In both lists xfId points into cellStyleXfs.
            mended |= mend_id(xf.xfId, sheet.cellStyleXfs.size());
        }
    }
    for (const auto& [name, style] : sheet.cellStyles) {
        if (style.xfId >= 0 && static_cast<std::size_t>(style.xfId) < sheet.cellStyleXfs.size())
            continue;
        mended = true;
        // The loop binding is const, so the style is written through a second lookup by name.
        sheet.cellStyles.find(name)->xfId = 0;
    }
    if (mended)
        runtime_message::get().add_msg("styles.xml: invalid style references replaced by the defaults.");
}

} // namespace xq
