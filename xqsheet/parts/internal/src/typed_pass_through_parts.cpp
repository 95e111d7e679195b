/*
 * Maps the type numbers of three pass-through part classes to content types and file extensions,
 * where an unknown type gives null. The static methods take the class's type enum. The member
 * methods take a raw id, which they either range-check before casting it to the enum or pass
 * straight on to the static method's own check.
 */
#include "xqsheet/parts/internal/include/typed_pass_through_parts.h"

namespace xq {

namespace {

constexpr const char* xml_type = "application/xml";
constexpr const char* xml_extension = ".xml";

bool id_within(int id, int last) noexcept
{
    // Both bounds are inclusive: with last 3, ids 0 through 3 pass, while -1 and 4 fail.
    return id >= 0 && id <= last;
}

} // namespace

custom_xml_part_t::~custom_xml_part_t() = default;

const char* custom_xml_part_t::get_content_type_by_type(custom_xml_part_type_enum type) noexcept
{
    if (type == ink_content)
        return "application/inkml+xml";
    // Types 0 through custom_xml are plain XML; ink_content is matched first because it has its
    // own content type.
    return id_within(type, custom_xml) ? xml_type : nullptr;
}

const char* custom_xml_part_t::get_file_extension_by_type(custom_xml_part_type_enum) noexcept
{
    // Every type gets .xml, so only the by-id method's range check can give null.
    return xml_extension;
}

const char* custom_xml_part_t::get_content_type_by_id(int id) const
{
    return id_within(id, ink_content) ? get_content_type_by_type(custom_xml_part_type_enum(id)) : nullptr;
}

const char* custom_xml_part_t::get_file_extension_by_id(int id) const
{
    return id_within(id, ink_content) ? get_file_extension_by_type(custom_xml_part_type_enum(id)) : nullptr;
}

thumbnail_part_t::~thumbnail_part_t() = default;

const char* thumbnail_part_t::get_content_type_by_type(thumbnail_part_type_enum type) noexcept
{
    return id_within(type, thumbnail_type_2) ? xml_type : nullptr;
}

const char* thumbnail_part_t::get_file_extension_by_type(thumbnail_part_type_enum type) noexcept
{
    return id_within(type, thumbnail_type_2) ? xml_extension : nullptr;
}

const char* thumbnail_part_t::get_content_type_by_id(int id) const
{
    return get_content_type_by_type(thumbnail_part_type_enum(id));
}

const char* thumbnail_part_t::get_file_extension_by_id(int id) const
{
    return get_file_extension_by_type(thumbnail_part_type_enum(id));
}

custom_property_part_t::~custom_property_part_t() = default;

const char* custom_property_part_t::get_content_type_by_type(custom_property_part_type_enum type) noexcept
{
    if (type == spreadsheet)
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.customProperty";
    // Only these two types have a content type; any other type gives null.
    return type == xml ? xml_type : nullptr;
}

const char* custom_property_part_t::get_file_extension_by_type(custom_property_part_type_enum) noexcept
{
    // As with custom XML parts, every type gets .xml.
    return xml_extension;
}

const char* custom_property_part_t::get_content_type_by_id(int id) const
{
    return id_within(id, xml) ? get_content_type_by_type(custom_property_part_type_enum(id)) : nullptr;
}

const char* custom_property_part_t::get_file_extension_by_id(int id) const
{
    return id_within(id, xml) ? get_file_extension_by_type(custom_property_part_type_enum(id)) : nullptr;
}

} // namespace xq
