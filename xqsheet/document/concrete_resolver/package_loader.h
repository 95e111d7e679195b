#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/include/xml/sxml_parser.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqsheet/document/concrete_resolver/load_limits.h"

namespace xq {

class inflate_budget;
class xml_document_t;
class xml_part_t;
struct relationship_t;

// Walks a standard package into a document's part tree: the content types first, then the
// relationships from the package root down, depth first, each part's relationships file before
// its content and its content before the parts it refers to. Used once, for one load.
class package_loader {
public:
    package_loader(xml_document_t& document, std::uint32_t parser_options);
    ~package_loader();

    package_loader(const package_loader&) = delete;
    package_loader& operator=(const package_loader&) = delete;

    void load(const char* path);

private:
    // An entry read once, and the part whose relationship reached it first (null: the root).
    struct loaded_part_t {
        xml_part_t* part;
        const xml_part_t* source;
        bool raw;
    };

    void index_entries__();
    void get_content_types__();
    // The type "[Content_Types].xml" gives a part name, as the document's content types answer
    // it, from an index so that many parts and entries cost no more than their number.
    const char* get_type__(const std::string& entry) const;
    xml::sxml::status_t assign_node_for_content_type__(const xml::sxml::xml_node_t* node);
    void load_referenced_parts__(xml_part_t* source, const std::string& source_entry, std::uint32_t depth);
    void load_record__(xml_part_t* source, const std::string& source_entry, const relationship_t& record,
                       std::uint32_t depth);
    xml_part_t* create_part__(xml_part_t* source, const std::string& source_entry, const relationship_t& record,
                              const std::string& entry);
    // Notes the entries of the sheets the workbook lists, which no other relationship may take.
    void reserve_sheet_entries__(xml_part_t& workbook, const std::string& workbook_entry);
    void get_relationships__(xml_part_t* part, const std::string& entry);
    // Reads a part's content; true when it is carried as bytes.
    bool get_part__(xml_part_t& part, const std::string& entry);
    // A legacy drawing's tree; null when the part was kept as bytes instead.
    const xml::sxml::xml_node_t* parse_legacy_drawing__(xml_part_t& part, const std::string& entry,
                                                        const xml::sxml::SXML_NODE_HANDLER& handler);
    void read_raw__(xml_part_t& part, const std::string& entry);
    // Rewrites the bytes of an XML part carried as bytes where they name a relationship the part
    // does not keep, once its relationships are followed.
    void drop_unkept_ids__(xml_part_t& part, const std::string& entry);
    // Parses the text of a part carried as bytes, text between elements kept; null when the
    // part declares a DTD.
    const xml::sxml::xml_node_t* parse_kept_bytes__(std::string_view text, const std::string& entry,
                                                    const xml::sxml::SXML_NODE_HANDLER& handler);
    // Streams an entry through the parser; the root of what the handler left, or null.
    const xml::sxml::xml_node_t* parse_entry__(const std::string& entry, const xml::sxml::SXML_NODE_HANDLER& handler);
    // The archive name a relationship target stands for; empty when no entry has it.
    std::string get_filename_in_zip__(std::string_view source, std::string_view target) const;
    // The entry a part name stands for: the one of exactly that name, else the first whose name
    // differs from it only in ASCII case, as part names compare. Empty when there is none.
    std::string_view find_entry__(std::string_view name) const;
    const loaded_part_t* already_loaded__(const std::string& entry) const;

    xml_document_t& m_document;
    zip_archive m_archive;
    xml::sxml::sxml_parser m_parser;
    load_limits m_limits;
    std::unique_ptr<inflate_budget> m_budget;
    // Lookups only: nothing is walked in hash order.
    std::unordered_set<std::string_view> m_part_names;
    // Each part name in lower case, with the first entry that has it.
    std::unordered_map<std::string, std::string_view> m_folded_names;
    std::unordered_map<std::string, loaded_part_t> m_loaded_parts;
    std::unordered_set<const xml_part_t*> m_read_parts;
    // The entries of the sheets the workbook lists, with the workbook part.
    std::unordered_map<std::string, const xml_part_t*> m_sheet_entries;
    // The first ContentType given each PartName (without its "/") and each Extension, both in
    // lower case.
    std::unordered_map<std::string, const char*> m_override_types;
    std::unordered_map<std::string, const char*> m_default_types;
    std::uint64_t m_part_count = 0;
};

} // namespace xq
