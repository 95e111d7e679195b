#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/include/xml/xml_node.h"
#include "xqsheet/core/components/include/file_format_enum.h"
#include "xqsheet/document/archive_resolver.h"
#include "xqsheet/parts/subpart_container.h"
#include "xqsheet/xml/xl_xml/content_type/content_types.h"

namespace xq {

class workbook_t;
class xml_part_t;

namespace mta::csv {
struct csv_policy_t;
}

// The root of one document in memory: the parts directly under the package root, the content
// types of the package, and the format of the package being built, loaded or saved.
class xml_document_t {
public:
    xml_document_t();
    virtual ~xml_document_t();

    xml_document_t(const xml_document_t&) = delete;
    xml_document_t& operator=(const xml_document_t&) = delete;

    // Builds the workbook with its styles and shared strings, and no sheet.
    virtual bool create_blank_document();
    virtual xml_part_t* create_main_part(std::string_view relationship_type);

    void load(const char* path, bool light);
    void save(const char* path, file_format_enum format);
    bool load_csv(std::string_view path, const mta::csv::csv_policy_t* policy);
    bool save_to_csv(std::string_view path, const mta::csv::csv_policy_t* policy);

    // The format the archive at path holds; null answers the current format.
    file_format_enum get_file_format__(const char* path) const;
    std::unique_ptr<archive_resolver> get_archive_resolver__(file_format_enum format);

    std::string name() const { return m_file_name; }
    xml_part_t* get_workbook_part() const noexcept { return m_workbook_part; }
    workbook_t* get_workbook();
    const workbook_t* get_workbook() const;
    std::string_view get_worksheet_name(std::int32_t table_id) const;

    xml::sxml::status_t assign_node_for_relationships(const xml::sxml::xml_node_t* node);

    file_format_enum get_file_format() const noexcept { return m_file_format; }
    void set_file_format(file_format_enum format) noexcept { m_file_format = format; }
    std::int32_t get_ref_mode() const noexcept { return m_ref_mode; }
    xml::content_types_t& content_types() noexcept { return m_content_types; }
    part_container& root_container() noexcept { return m_root; }

protected:
    // Creates the part under the package root; a workbook part becomes this document's.
    xml_part_t* create_root_part_(std::string_view relationship_type, bool full_load);
    void set_file_name_(std::string name) { m_file_name = std::move(name); }

private:
    xml::content_types_t m_content_types;
    part_container m_root;
    xml_part_t* m_workbook_part = nullptr;
    // Set while recognising, which a const query may do.
    mutable std::string m_file_name;
    file_format_enum m_file_format = file_format_enum::unknown;
    // A1 in the formula engine's numbering.
    std::int32_t m_ref_mode = 3;
};

} // namespace xq
