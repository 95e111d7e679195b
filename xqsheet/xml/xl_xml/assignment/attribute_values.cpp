#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"

#include <algorithm>
#include <string_view>

#include "common/include/a1.h"
#include "common/include/convert.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"
#include "xqsheet/xml/xl_xml/assignment/xml_namespaces.h"

namespace xq {

void read_attr(const xml::sxml::xml_node_t* node, const char* name, bool& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = string_to_boolean(value);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::int32_t& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = to_number<int>(value, true);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint8_t& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = to_number<unsigned char>(value, true);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint16_t& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = to_number<unsigned short>(value, true);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, double& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = to_number<double>(value, true);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::string& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = value;
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, range_t& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        string_to_range(value, field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::vector<range_t>& field)
{
    const char* value = get_attr_value(name, node->first_attribute);
    if (!value)
        return;
    range_set_t seen(field.begin(), field.end());
    const std::string_view list(value);
    std::size_t at = 0;
    while ((at = list.find_first_not_of(" \t\r\n", at)) != std::string_view::npos) {
        const std::size_t end = std::min(list.find_first_of(" \t\r\n", at), list.size());
        range_t range;
        string_to_range(std::string(list.substr(at, end - at)).c_str(), range);
        if (seen.insert(range).second)
            field.push_back(range);
        at = end;
    }
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, coord_t& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        string_to_ref(value, field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, universal_measure& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        str_to_universal_measure(value, field);
}

void read_r_id(const xml::sxml::xml_node_t* node, std::string& field)
{
    if (const char* value = get_ns_attr_value(node, "id", xml_namespace::relationships))
        field = value;
}

void read_enum_attr(const xml::sxml::xml_node_t* node, const char* name, const char* list, std::int32_t& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = enum_value_of(list, value);
}

void read_icon_set_attr(const xml::sxml::xml_node_t* node, std::int32_t& field)
{
    if (const char* value = get_attr_value("iconSet", node->first_attribute))
        field = mta::get_icon_set_type_enum_value(value);
}

} // namespace xq
