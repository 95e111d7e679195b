/*
 * Reads the colour, font-run and icon-set elements into their records. assign_element_color and
 * assign_element_iconSet fill a record from one element's attributes. assignment_richtext_rPr maps
 * a run-property element to a font_property and passes it, with its val text, to
 * set_font_property_, which converts the text by property. Nodes that are handled are answered
 * erase; unknown or value-less ones are answered leave.
 */
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "common/include/convert.h"
#include "common/include/hex_color.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

shared_xml_assignment::status_t shared_xml_assignment::assign_element_color(const node_t* node, color_t& color) const
{
    // The colour is cleared first, so values from an earlier element read into the same record do
    // not carry over.
    color.clear();
    const xml::sxml::node_attr_t* attributes = node->first_attribute;
    if (const char* value = get_attr_value("auto", attributes))
        color.set_auto(boolean_attr(node, "auto", value).value_or(false));
    if (const char* value = get_attr_value("indexed", attributes))
        if (const auto index = number_attr<unsigned short>(node, "indexed", value))
            color.load_indexed(*index);
    if (const char* value = get_attr_value("rgb", attributes)) {
        // The conversion upper-cases its text in place; the node's text stays as read.
        std::string digits(value);
        color.load_rgb(HexStringToNumber(digits.data()));
        // The theme is reset here, but the theme branch always runs after the rgb one, whatever
        // order the attributes have in the element.
        color.set_theme(0);
    }
    // A theme colour wins over an rgb one given alongside.
    if (const char* value = get_attr_value("theme", attributes))
        if (const auto theme = number_attr<unsigned short>(node, "theme", value)) {
            color.load_theme(*theme);
            color.set_rgb(0);
        }
    if (const char* value = get_attr_value("tint", attributes))
        if (const auto tint = number_attr<double>(node, "tint", value))
            color.set_tint(*tint);
    return erase;
}

void shared_xml_assignment::set_font_property_(const node_t* node, mta::font_t& font, font_property which,
                                               const char* val)
{
    // A flag element without val switches its flag on.
    const auto flag_of = [&](bool current) { return !val || boolean_attr(node, "val", val).value_or(current); };
    // When val does not convert, a flag keeps its previous value. Numeric and enumerated
    // properties warn through their converters and likewise keep the field.
    switch (which) {
    case font_property::b:
        font.b = flag_of(font.b);
        break;
    case font_property::i:
        font.i = flag_of(font.i);
        break;
    case font_property::strike:
        font.strike = flag_of(font.strike);
        break;
    case font_property::outline:
        font.outline = flag_of(font.outline);
        break;
    case font_property::shadow:
        font.shadow = flag_of(font.shadow);
        break;
    case font_property::condense:
        font.condense = flag_of(font.condense);
        break;
    case font_property::extend:
        font.extend = flag_of(font.extend);
        break;
    case font_property::charset:
        font.charset = number_attr<int>(node, "val", val).value_or(font.charset);
        break;
    case font_property::family: {
        const std::optional<int> value = number_attr<int>(node, "val", val);
        // The family must lie from 0 up to decorative's value. An integer outside that, such as
        // val="-1", warns out of range and leaves the family as it was.
        if (value && (*value < 0 || *value > static_cast<int>(mta::font_family_enum::decorative)))
            warn_attr_ignored(node, "val", val, "is out of range");
        else if (value)
            font.family = static_cast<mta::font_family_enum>(*value);
        break;
    }
    case font_property::sz:
        font.sz = number_attr<double>(node, "val", val).value_or(font.sz);
        break;
    case font_property::u:
        // A u element without val means a single underline, as with the flag elements. A val
        // outside the underline names warns and keeps the old underline.
        if (!val)
            font.u = mta::underline_enum::single;
        else if (const auto u = enum_attr(node, "val", mta::underline_names, val))
            font.u = static_cast<mta::underline_enum>(*u);
        break;
    case font_property::scheme:
        // A null val becomes an empty optional here, without a lookup or a warning.
        if (const auto scheme = val ? enum_attr(node, "val", mta::font_scheme_names, val) : std::nullopt)
            font.scheme = static_cast<mta::font_scheme_enum>(*scheme);
        break;
    case font_property::vertAlign:
        if (const auto align = val ? enum_attr(node, "val", mta::v_align_run_names, val) : std::nullopt)
            font.vertAlign = static_cast<mta::v_align_run_enum>(*align);
        break;
    case font_property::name:
        // The font name is taken as written, without decoding or checking.
        if (val)
            font.name = val;
        break;
    }
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_richtext_rPr(const node_t* node,
                                                                               mta::font_t& font) const
{
    using enum font_property;
    // rFont is the element that sets the font name. The table is scanned in order, one comparison
    // per entry, until an element matches.
    static constexpr std::array<std::pair<std::string_view, font_property>, 14> properties{{
        {"b", b},           {"charset", charset}, {"condense", condense}, {"extend", extend}, {"family", family},
        {"i", i},           {"outline", outline}, {"rFont", name},        {"scheme", scheme}, {"shadow", shadow},
        {"strike", strike}, {"sz", sz},           {"u", u},               {"vertAlign", vertAlign},
    }};
    // color is matched apart from the table because its value comes from several attributes rather
    // than val.
    if (element_is(node, "color"))
        return assign_element_color(node, font.color);
    for (const auto& [element, which] : properties) {
        if (!element_is(node, element))
            continue;
        const char* val = get_attr_value("val", node->first_attribute);
        // The elements that carry a value have nothing to give without it and are skipped.
        const bool valued = which == charset || which == family || which == sz || which == name ||
                            which == scheme || which == vertAlign;
        // For example, <sz/> without val is left and the size stays, whereas <b/> without val goes
        // on and sets bold.
        if (valued && !val)
            return leave;
        set_font_property_(node, font, which, val);
        return erase;
    }
    // An element not in the table is left to the caller.
    return leave;
}

shared_xml_assignment::status_t shared_xml_assignment::assign_element_iconSet(const node_t* node,
                                                                              icon_set& record) const
{
    // Each attribute is optional and read on its own, so an absent one keeps the record's current
    // value; the colour reader, by contrast, clears its record first.
    read_icon_set_attr(node, record.iconSet);
    read_attr(node, "percent", record.percent);
    read_attr(node, "reverse", record.reverse);
    read_attr(node, "showValue", record.showValue);
    return erase;
}

} // namespace xq
