#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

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
        color.load_indexed(to_number<unsigned short>(value, true));
    if (const char* value = get_attr_value("rgb", attributes)) {
        // The conversion upper-cases its text in place; the node's text stays as read.
        std::string digits(value);
        color.load_rgb(HexStringToNumber(digits.data()));
        color.set_theme(0);
    }
    // A theme colour wins over an rgb one given alongside.
    if (const char* value = get_attr_value("theme", attributes)) {
        color.load_theme(to_number<unsigned short>(value, true));
        color.set_rgb(0);
    }
    if (const char* value = get_attr_value("tint", attributes))
        color.set_tint(to_number<double>(value, true));
    return erase;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_richtext_rPr(const node_t* node,
                                                                               mta::font_t& font) const
{
    enum element { b, charset, color, condense, extend, family, i, outline, rFont, scheme, shadow, strike, sz, u,
                   vertAlign, none };
    static constexpr std::array<std::string_view, none> names{
        "b",      "charset", "color",  "condense", "extend", "family", "i",        "outline",
        "rFont",  "scheme",  "shadow", "strike",   "sz",     "u",      "vertAlign"};
    const auto which = static_cast<element>(element_index_(node, names));
    if (which == none)
        return leave;

    const char* val = get_attr_value("val", node->first_attribute);
    // A flag element alone switches its flag on, and underlining without a style is single; the
    // other elements have nothing to give without their value and are skipped.
    const bool flag = !val || string_to_boolean(val);
    const bool valued = which == charset || which == family || which == sz || which == rFont || which == scheme ||
                        which == vertAlign;
    if (valued && !val)
        return leave;
    switch (which) {
    case b:
        font.b = flag;
        break;
    case i:
        font.i = flag;
        break;
    case strike:
        font.strike = flag;
        break;
    case outline:
        font.outline = flag;
        break;
    case shadow:
        font.shadow = flag;
        break;
    case condense:
        font.condense = flag;
        break;
    case extend:
        font.extend = flag;
        break;
    case charset:
        font.charset = to_number<int>(val, true);
        break;
    case family: {
        const int value = to_number<int>(val, true);
        if (value < 0 || value > static_cast<int>(mta::font_family_enum::decorative))
            throw std::runtime_error("Enumeration subscript out of bounds: " + std::to_string(value) + "\"");
        font.family = static_cast<mta::font_family_enum>(value);
        break;
    }
    case sz:
        font.sz = to_number<double>(val, true);
        break;
    case rFont:
        font.name = val;
        break;
    case scheme:
        font.scheme = static_cast<mta::font_scheme_enum>(enum_value_of("none, minor, major", val));
        break;
    case u:
        font.u = val ? static_cast<mta::underline_enum>(
                           enum_value_of("none, single, singleAccounting, ___double, doubleAccounting", val))
                     : mta::underline_enum::single;
        break;
    case vertAlign:
        font.vertAlign = static_cast<mta::v_align_run_enum>(enum_value_of("baseline, subscript, superscript", val));
        break;
    case color:
        return assign_element_color(node, font.color);
    case none:
        break;
    }
    return erase;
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
