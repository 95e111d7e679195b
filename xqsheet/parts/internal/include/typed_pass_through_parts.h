/*
 * Declares three pass-through parts, each templated on the same kind number the part factory
 * builds it under (2, 15 and 54). Each answers a content type and file extension for a type in two
 * ways: through the virtual by-id overrides of the base, and through static noexcept functions
 * that take its own enum.
 */
#pragma once

#include "xqsheet/parts/internal/include/pass_through_part.h"

namespace xq {

// Pass-through parts whose content type depends on what they hold; they report it by type id.

class custom_xml_part_t : public pass_through_part<2> {
public:
    // Enumerators run from 0 to 3 in this order, as ints.
    enum custom_xml_part_type_enum : int { additional_characteristics, bibliography, custom_xml, ink_content };

    using pass_through_part::pass_through_part;
    ~custom_xml_part_t() override;

    const char* get_content_type_by_id(int id) const override;
    const char* get_file_extension_by_id(int id) const override;
    static const char* get_content_type_by_type(custom_xml_part_type_enum type) noexcept;
    static const char* get_file_extension_by_type(custom_xml_part_type_enum type) noexcept;
};

class thumbnail_part_t : public pass_through_part<15> {
public:
    // Named only by position, 0 to 2.
    enum thumbnail_part_type_enum : int { thumbnail_type_0, thumbnail_type_1, thumbnail_type_2 };

    using pass_through_part::pass_through_part;
    ~thumbnail_part_t() override;

    const char* get_content_type_by_id(int id) const override;
    const char* get_file_extension_by_id(int id) const override;
    static const char* get_content_type_by_type(thumbnail_part_type_enum type) noexcept;
    static const char* get_file_extension_by_type(thumbnail_part_type_enum type) noexcept;
};

class custom_property_part_t : public pass_through_part<54> {
public:
    // spreadsheet is 0 and xml is 1.
    enum custom_property_part_type_enum : int { spreadsheet, xml };

    using pass_through_part::pass_through_part;
    ~custom_property_part_t() override;

    const char* get_content_type_by_id(int id) const override;
    const char* get_file_extension_by_id(int id) const override;
    static const char* get_content_type_by_type(custom_property_part_type_enum type) noexcept;
    static const char* get_file_extension_by_type(custom_property_part_type_enum type) noexcept;
};

} // namespace xq
