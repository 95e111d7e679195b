/*
 * Reads a workbook's styles part into a style_sheet: number formats, fonts, fills, borders and the
 * two xf lists. assign_node picks a section reader by the element at depth 2 that holds the node,
 * so every node of a section, the section element included, reaches that section's reader. The
 * font, fill and border readers build one record in a current_ member at the element's first call
 * and fill it from its children. They push the record to the sheet's list on the closed call.
 * Number formats are added to the sheet's table as they arrive, and each file id is mapped to the
 * id the table returns.
 */
#include "xqsheet/xml/xl_xml/assignment/styles_reader.h"

#include <array>
#include <string>

#include "common/include/convert.h"
#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

// Throws assigning_error naming the element; nothing in this file catches it, so an unknown
// attribute ends the styles reading.
[[noreturn]] void no_such_attribute(const char* element)
{
    throw assigning_error(std::string("error when assigning styles.xml: no such attribute in ") + element);
}

} // namespace

assign_for_workbook_style_t::assign_for_workbook_style_t(mta::style_sheet& sheet)
    : sheet(sheet), current_numfmt(0, std::string())
{
}

assign_for_workbook_style_t::~assign_for_workbook_style_t() = default;

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_node(const node_t* node)
{
    using member = status_t (assign_for_workbook_style_t::*)(const node_t*);
    static constexpr std::array<dispatch_entry<member>, 10> sections{{
        {"numFmts", &assign_for_workbook_style_t::assign_numFmts},
        {"fonts", &assign_for_workbook_style_t::assign_fonts},
        {"fills", &assign_for_workbook_style_t::assign_fills},
        {"borders", &assign_for_workbook_style_t::assign_borders},
        {"cellStyleXfs", &assign_for_workbook_style_t::assign_cellStyleXfs},
        {"cellXfs", &assign_for_workbook_style_t::assign_cellXfs},
        {"cellStyles", &assign_for_workbook_style_t::assign_cellStyles},
        {"dxfs", &assign_for_workbook_style_t::assign_dxfs},
        {"tableStyles", &assign_for_workbook_style_t::assign_tableStyles},
        {"colors", &assign_for_workbook_style_t::assign_colors},
    }};
    // Nodes at depth 1, and nodes under a section that is not listed, answer leave.
    return dispatch_(*this, parent_level(node, 2), node, sections);
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_numFmts(const node_t* node)
{
    if (element_is(node, "numFmts")) {
        // The numFmts element resets the pending format at its first call and answers leave on
        // both of its calls.
        if (first_delivery_(node))
            current_numfmt = {0, std::string()};
        return leave;
    }
    if (!element_is(node, "numFmt"))
        return leave;
    if (first_delivery_(node)) {
        // Example: numFmtId="164" formatCode="0.0%" is read into current_numfmt, the code goes to
        // the sheet's table, and m_numfmt_ids[164] takes the id the table returns.
        assign_numFmt(current_numfmt, node);
        std::int32_t id = -1;
        try {
            id = sheet.numFmts.add(current_numfmt.second);
        } catch (const numfmt::numfmt_error&) {
            // A code the parser cannot take leaves its cells General, as an invalid one does.
            runtime_message::get().add_msg("The number format code is not valid.");
        }
        // The mapping is made only when the file gave an id. It holds -1 when the code was
        // rejected, and a repeated id overwrites the earlier mapping.
        if (get_attr_value("numFmtId", node->first_attribute))
            m_numfmt_ids[current_numfmt.first] = id;
        // assign_numFmt does not reset what it reads into, so this reset keeps a later numFmt that
        // lacks an attribute from inheriting this one's value.
        current_numfmt = {0, std::string()};
    }
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_numFmt(std::pair<std::int32_t, std::string>& numfmt,
                                                                          const node_t* node) const
{
    read_attr(node, "numFmtId", numfmt.first);
    read_attr(node, "formatCode", numfmt.second);
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_fonts(const node_t* node)
{
    if (element_is(node, "font")) {
        // A childless font arrives closed at its first call, so it is reset and pushed in one
        // call, as a default font.
        if (first_delivery_(node))
            current_font = mta::font_t();
        if (node->closed)
            sheet.fonts.push_back(current_font);
        return erase;
    }
    // Only a font's direct children are read; deeper nodes and the fonts element itself are
    // dropped.
    if (node->parent && element_is(node->parent, "font"))
        return assign_font(current_font, node);
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_font(mta::font_t& font, const node_t* node) const
{
    using enum font_property;
    static constexpr std::array<std::pair<std::string_view, font_property>, 14> properties{{
        {"b", b},           {"charset", charset}, {"condense", condense}, {"extend", extend}, {"family", family},
        {"i", i},           {"outline", outline}, {"shadow", shadow},     {"strike", strike}, {"sz", sz},
        {"u", u},           {"scheme", scheme},   {"name", name},         {"vertAlign", vertAlign},
    }};
    // color has its own reader; every other child is matched against the table and read from its
    // val attribute.
    if (element_is(node, "color"))
        return assign_element_color(node, font.color);
    for (const auto& [element, which] : properties) {
        if (element_is(node, element)) {
            // The first matching name wins and answers erase; a child whose name is not in the
            // table answers leave.
            set_font_property_(node, font, which, get_attr_value("val", node->first_attribute));
            return erase;
        }
    }
    return leave;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_fills(const node_t* node)
{
    if (element_is(node, "fill")) {
        if (first_delivery_(node))
            current_fill = mta::fill_t();
        if (node->closed)
            sheet.fills.push_back(current_fill);
        return erase;
    }
    // Depth 3 is the fill element itself (styleSheet 1, fills 2, fill 3). So every descendant of a
    // fill, however deep, reaches assign_fill, but only at its first call.
    const node_t* fill = parent_level(node, 3);
    if (fill && element_is(fill, "fill") && first_delivery_(node))
        return assign_fill(current_fill, node);
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_fill(mta::fill_t& fill, const node_t* node) const
{
    if (!first_delivery_(node))
        return leave;
    if (element_is(node, "patternFill")) {
        // The current pattern is passed in as the starting value, through an int that
        // read_enum_attr can write a position into.
        std::int32_t pattern = static_cast<std::int32_t>(fill.patternType);
        read_enum_attr(node, "patternType", mta::ENUM_NAMES_OF_pattern_type_enum.data(), pattern);
        fill.patternType = static_cast<mta::pattern_type_enum>(pattern);
        return erase;
    }
    // fgColor and bgColor are matched by name alone, with no check of their parent.
    if (element_is(node, "fgColor"))
        return assign_element_color(node, fill.fgColor);
    if (element_is(node, "bgColor"))
        return assign_element_color(node, fill.bgColor);
    mta::gradien_fill& gradient = fill.gradient;
    if (element_is(node, "gradientFill")) {
        for (const xml::sxml::node_attr_t* attr = node->first_attribute; attr; attr = attr->next) {
            const std::string_view name = attr->name;
            if (name == "type") {
                // A type other than linear or path leaves the gradient's type as it was.
                if (name_is(attr->value, "linear"))
                    gradient.type = mta::gradient_type_enum::linear;
                else if (name_is(attr->value, "path"))
                    gradient.type = mta::gradient_type_enum::path;
            } else if (name == "degree") {
                // A number that does not convert keeps the previous value, which is the default
                // for a new fill.
                gradient.degree = number_attr<double>(node, attr->name, attr->value).value_or(gradient.degree);
            } else if (name == "left") {
                gradient.left = number_attr<double>(node, attr->name, attr->value).value_or(gradient.left);
            } else if (name == "top") {
                gradient.top = number_attr<double>(node, attr->name, attr->value).value_or(gradient.top);
            } else if (name == "right") {
                gradient.right = number_attr<double>(node, attr->name, attr->value).value_or(gradient.right);
            } else if (name == "bottom") {
                gradient.bottom = number_attr<double>(node, attr->name, attr->value).value_or(gradient.bottom);
            } else {
                // Any other attribute throws and abandons the whole styles part.
                no_such_attribute("gradientFill");
            }
        }
        return erase;
    }
    if (element_is(node, "stop")) {
        // Each stop is appended at its first call, before its color child arrives, so that colour
        // can go to gradient.stop.back().
        mta::gradien_fill::Stop stop;
        for (const xml::sxml::node_attr_t* attr = node->first_attribute; attr; attr = attr->next) {
            // position is the only attribute a stop may carry; a stop without one keeps its
            // default position.
            if (!name_is(attr->name, "position"))
                no_such_attribute("gradientFill->stop");
            stop.position = number_attr<double>(node, attr->name, attr->value).value_or(stop.position);
        }
        gradient.stop.push_back(stop);
        return erase;
    }
    // A color under a stop when no stop has been recorded, or a color anywhere else, answers
    // leave.
    if (element_is(node, "color") && node->parent && element_is(node->parent, "stop") && !gradient.stop.empty())
        return assign_element_color(node, gradient.stop.back().color);
    return leave;
}

void assign_for_workbook_style_t::start_border_(mta::border_t& border, const node_t* node)
{
    border = mta::border_t();
    bool on = false;
    for (const auto& [name, bit] : {std::pair{"diagonalUp", mta::border_t::diagonal_up},
                                    {"diagonalDown", mta::border_t::diagonal_down},
                                    {"outline", mta::border_t::outline}}) {
        // on is reset on each pass, so an absent attribute reads as false instead of inheriting
        // the previous flag.
        on = false;
        read_attr(node, name, on);
        border.set(bit, on);
    }
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_borders(const node_t* node)
{
    if (element_is(node, "border")) {
        if (first_delivery_(node))
            start_border_(current_border, node);
        if (node->closed)
            sheet.borders.push_back(current_border);
        return erase;
    }
    const node_t* parent = node->parent;
    // Both a side element (parent border) and a side's colour (grandparent border) are read, and
    // on every call, not just the first.
    if ((parent && element_is(parent, "border")) || (parent && parent->parent && element_is(parent->parent, "border")))
        return assign_border(current_border, node);
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_border(mta::border_t& border,
                                                                          const node_t* node) const
{
    static constexpr std::array<std::pair<std::string_view, mta::border_index>, 9> sides{{
        {"left", mta::border_index::left},
        {"start", mta::border_index::left},
        {"right", mta::border_index::right},
        {"end", mta::border_index::right},
        {"top", mta::border_index::top},
        {"bottom", mta::border_index::bottom},
        {"diagonal", mta::border_index::diagonal},
        {"horizontal", mta::border_index::horizontal},
        {"vertical", mta::border_index::vertical},
    }};
    const bool is_color = element_is(node, "color");
    // A colour names its side through its parent; a side element names itself.
    const node_t* side_element = is_color ? node->parent : node;
    for (const auto& [name, which] : sides) {
        if (!side_element || !element_is(side_element, name))
            continue;
        mta::border_side& side = border.side(which);
        if (is_color) {
            // The colour is read into a fresh value and then assigned, so a second colour under
            // one side replaces the first outright.
            color_t color;
            assign_element_color(node, color);
            side.color = color;
        } else if (const char* style = get_attr_value("style", node->first_attribute)) {
            if (const auto position = enum_attr(node, "style", mta::ENUM_NAMES_OF_border_style_enum.data(), style))
                side.style = static_cast<mta::border_style_enum>(*position);
        }
        return erase;
    }
    // A colour under any other parent is dropped.
    return is_color ? erase : leave;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_cellStyleXfs(const node_t* node)
{
    // Style xfs start from the apply mask 0x3F and cell xfs from 0. assign_xf then sets or clears
    // only the bits for the apply attributes the xf carries.
    return assign_xfs_(sheet.cellStyleXfs, 0x3F, node);
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_cellXfs(const node_t* node)
{
    return assign_xfs_(sheet.cellXfs, 0, node);
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_xfs_(std::vector<mta::xf_t>& list,
                                                                        std::uint64_t apply, const node_t* node)
{
    if (!first_delivery_(node))
        return erase;
    // An xf is appended at its first call, so its alignment and protection children, delivered
    // later, can join list.back().
    if (element_is(node, "xf")) {
        mta::xf_t& xf = list.emplace_back();
        xf.apply = apply;
        return assign_xf(xf, node);
    }
    // An alignment or protection before any xf has nothing to join.
    if (list.empty())
        return erase;
    // These attach to the last xf of the list wherever they sit in the section.
    if (element_is(node, "alignment"))
        return assign_alignment(list.back().alignment, node);
    if (element_is(node, "protection"))
        return assign_protection(list.back().protection, node);
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_xf(mta::xf_t& xf, const node_t* node) const
{
    if (!first_delivery_(node))
        return erase;
    read_attr(node, "xfId", xf.xfId);
    read_attr(node, "fontId", xf.fontId);
    read_attr(node, "fillId", xf.fillId);
    read_attr(node, "borderId", xf.borderId);
    read_attr(node, "numFmtId", xf.numFmtId);
    read_attr(node, "pivotButton", xf.pivotButton);
    read_attr(node, "quotePrefix", xf.quotePrefix);
    static constexpr std::array<std::pair<const char*, std::uint64_t>, 6> apply_bits{{
        {"applyNumberFormat", mta::apply_numfmt},
        {"applyFont", mta::apply_font},
        {"applyFill", mta::apply_fill},
        {"applyBorder", mta::apply_border},
        {"applyAlignment", mta::apply_alignment},
        {"applyProtection", mta::apply_protection},
    }};
    // Example: applyFont="0" on a style xf clears the font bit from the mask it started with; a
    // value that is not a boolean changes nothing.
    for (const auto& [name, bit] : apply_bits) {
        if (const char* value = get_attr_value(name, node->first_attribute))
            if (const std::optional<bool> on = boolean_attr(node, name, value))
                xf.apply = *on ? xf.apply | bit : xf.apply & ~bit;
    }
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_alignment(mta::alignment_t& alignment,
                                                                             const node_t* node) const
{
    if (!first_delivery_(node))
        return erase;
    // An unknown attribute throws. Enum names not in the table, and numbers that do not convert,
    // keep the alignment's current field.
    for (const xml::sxml::node_attr_t* attr = node->first_attribute; attr; attr = attr->next) {
        const std::string_view name = attr->name;
        const char* value = attr->value;
        if (name == "horizontal") {
            if (const auto position = enum_attr(node, attr->name, mta::ENUM_NAMES_OF_h_align_enum.data(), value))
                alignment.horizontal = static_cast<mta::h_align_enum>(*position);
        } else if (name == "vertical") {
            if (const auto position = enum_attr(node, attr->name, mta::ENUM_NAMES_OF_v_align_enum.data(), value))
                alignment.vertical = static_cast<mta::v_align_enum>(*position);
        } else if (name == "wrapText")
            alignment.wrapText = boolean_attr(node, attr->name, value).value_or(alignment.wrapText);
        else if (name == "shrinkToFit")
            alignment.shrinkToFit = boolean_attr(node, attr->name, value).value_or(alignment.shrinkToFit);
        else if (name == "justifyLastLine")
            alignment.justifyLastLine = boolean_attr(node, attr->name, value).value_or(alignment.justifyLastLine);
        else if (name == "relativeIndent")
            alignment.relativeIndent = number_attr<int>(node, attr->name, value).value_or(alignment.relativeIndent);
        else if (name == "indent")
            alignment.indent = number_attr<int>(node, attr->name, value).value_or(alignment.indent);
        else if (name == "readingOrder")
            alignment.readingOrder = number_attr<int>(node, attr->name, value).value_or(alignment.readingOrder);
        else if (name == "textRotation")
            alignment.textRotation = number_attr<int>(node, attr->name, value).value_or(alignment.textRotation);
        else
            no_such_attribute("alignment");
    }
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_style_t::assign_protection(mta::Protection& protection,
                                                                              const node_t* node) const
{
    // There is no first-call check here because assign_xfs_ already passes only first calls.
    read_attr(node, "hidden", protection.hidden);
    read_attr(node, "locked", protection.locked);
    return erase;
}

} // namespace xq
