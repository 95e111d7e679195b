#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"

#include "common/include/a1.h"
#include "common/include/convert.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"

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
