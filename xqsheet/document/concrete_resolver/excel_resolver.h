#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/include/xml/xml_writer.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqsheet/document/archive_resolver.h"
#include "xqsheet/parts/part.h"

namespace xq {

class xml_document_t;

// The loader and saver of a standard package.
class excel_resolver : public archive_resolver {
public:
    excel_resolver(xml_document_t& document, std::uint32_t parser_options);
    ~excel_resolver() override;

    void load(const char* path, bool light) override;
    void save(const char* path) override;

    xml_document_t& document() const noexcept { return m_document; }
    std::uint32_t parser_options() const noexcept { return m_parser_options; }

private:
    xml_document_t& m_document;
    std::uint32_t m_parser_options;

    // Saving (excel_resolver_save.cpp).
    void save_part__(xml_part_t& part);
    void save_referenced_parts__(xml_part_t& part);
    xml_part_t* already_saved__(const xml_part_t& part) const;
    // The entry name a part is saved under; an unused one whenever its own is taken.
    std::string generate_filename_in_zip__(const xml_part_t& part);
    void save_relationship__(const xml_part_t* part);
    void save_content_type__();
    // Gives the part its entry name once per save and reserves that name: the name it was
    // loaded under where that is free, else a generated one.
    std::string name_part__(xml_part_t& part);
    // Reserves the name each loaded part below was read under for the first part holding it.
    void claim_loaded_names__(const part_container& parts);
    // The loaded name the part may be saved under again, or empty.
    std::string kept_name__(const xml_part_t& part) const;
    // Orders and numbers the children of a part before they are written.
    void number_children__(xml_part_t& part) const;
    void write_entry__(const std::string& name, const std::function<void(xml::xml_writer&)>& write);

    zip_archive m_archive;
    // The parts written in this save, and the first of them holding each buffer of bytes: a
    // part is looked up in them in a time independent of their number.
    std::unordered_set<const xml_part_t*> m_saved_parts;
    std::unordered_map<const char*, xml_part_t*> m_saved_buffers;
    // Every entry name used in this save, in ASCII lower case (names differing only in case name
    // one part), the parts already named in it, and the loaded names reserved for their parts.
    std::set<std::string, std::less<>> m_entry_names;
    std::unordered_map<std::string, const xml_part_t*> m_claimed_names;
    std::set<const xml_part_t*> m_named_parts;
    // Where the search for a free name of each stem and starting number stopped last.
    std::unordered_map<std::string, std::uint64_t> m_name_searches;
    // The parts' numbers among their kind, taken in one walk when the first part is numbered.
    std::optional<part_order_t> m_order;
};

} // namespace xq
