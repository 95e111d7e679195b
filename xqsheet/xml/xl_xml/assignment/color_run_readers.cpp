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
    color.clear();
    const xml::sxml::node_attr_t* attributes = node->first_attribute;
    if (const char* value = get_attr_value("auto", attributes))
        color.set_auto(string_to_boolean(value));
    if (const char* value = get_attr_value("indexed", attributes))
        if (const auto index = number_attr<unsigned short>(node, "indexed", value))
            color.load_indexed(*index);
    if (const char* value = get_attr_value("rgb", attributes)) {
        // The conversion upper-cases its text in place; the node's text stays as read.
        std::string digits(value);
        color.load_rgb(HexStringToNumber(digits.data()));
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

void shared_xml_assignment::set_font_property_(mta::font_t& font, font_property which, const char* val)
{
    const bool flag = !val || string_to_boolean(val);
    switch (which) {
    case font_property::b:
        font.b = flag;
        break;
    case font_property::i:
        font.i = flag;
        break;
    case font_property::strike:
        font.strike = flag;
        break;
    case font_property::outline:
        font.outline = flag;
        break;
    case font_property::shadow:
        font.shadow = flag;
        break;
    case font_property::condense:
        font.condense = flag;
        break;
    case font_property::extend:
        font.extend = flag;
        break;
    case font_property::charset:
        font.charset = to_number<int>(val, true);
        break;
    case font_property::family: {
        const int value = to_number<int>(val, true);
        if (value < 0 || value > static_cast<int>(mta::font_family_enum::decorative))
            throw std::runtime_error("Enumeration subscript out of bounds: " + std::to_string(value) + "\"");
        font.family = static_cast<mta::font_family_enum>(value);
        break;
    }
    case font_property::sz:
        font.sz = to_number<double>(val, true);
        break;
    case font_property::u:
        font.u = val ? static_cast<mta::underline_enum>(enum_value_of(mta::underline_names, val))
                     : mta::underline_enum::single;
        break;
    case font_property::scheme:
        if (val)
            font.scheme = static_cast<mta::font_scheme_enum>(enum_value_of(mta::font_scheme_names, val));
        break;
    case font_property::vertAlign:
        if (val)
            font.vertAlign = static_cast<mta::v_align_run_enum>(enum_value_of(mta::v_align_run_names, val));
        break;
    case font_property::name:
        if (val)
            font.name = val;
        break;
    }
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_richtext_rPr(const node_t* node,
                                                                               mta::font_t& font) const
{
    using enum font_property;
    static constexpr std::array<std::pair<std::string_view, font_property>, 14> properties{{
        {"b", b},           {"charset", charset}, {"condense", condense}, {"extend", extend}, {"family", family},
        {"i", i},           {"outline", outline}, {"rFont", name},        {"scheme", scheme}, {"shadow", shadow},
        {"strike", strike}, {"sz", sz},           {"u", u},               {"vertAlign", vertAlign},
    }};
    if (element_is(node, "color"))
        return assign_element_color(node, font.color);
    for (const auto& [element, which] : properties) {
        if (!element_is(node, element))
            continue;
        const char* val = get_attr_value("val", node->first_attribute);
        // The elements that carry a value have nothing to give without it and are skipped.
        const bool valued = which == charset || which == family || which == sz || which == name ||
                            which == scheme || which == vertAlign;
        if (valued && !val)
            return leave;
        set_font_property_(font, which, val);
        return erase;
    }
    return leave;
}

shared_xml_assignment::status_t shared_xml_assignment::assign_element_iconSet(const node_t* node,
                                                                              icon_set& record) const
{
    read_icon_set_attr(node, record.iconSet);
    read_attr(node, "percent", record.percent);
    read_attr(node, "reverse", record.reverse);
    read_attr(node, "showValue", record.showValue);
    return erase;
}

} // namespace xq
