#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/include/xml/xml_node.h"
#include "common/include/xml/xml_writer.h"
#include "xqsheet/parts/kept_nodes.h"

namespace xq::xml {

// The extension of a part name without its dot: the text after the last "." of its last path
// component, where a "." that begins the component does not count.
std::string_view extension_of(std::string_view name);

// An XML content type: longer than 3 bytes and ending in "+xml" (case-sensitive). Parts of such
// a type are listed by their name in "[Content_Types].xml", all others by their extension.
bool ends_in_plus_xml(std::string_view type);

// A type whose parts hold XML: one ending in "+xml", and the generic "application/xml" and
// "text/xml" that files also give XML parts.
bool is_xml_type(std::string_view type);

// A document's "[Content_Types].xml": while loading, the kept parse tree answers the type of
// each part; while saving, every written part registers its entry and the file is written last.
class content_types_t {
public:
    // Key to content type, in ascending key order so that saved files do not depend on hashing.
    using entries_t = std::map<std::string, std::string, std::less<>>;

    content_types_t();
    ~content_types_t();
    content_types_t(const content_types_t&) = delete;
    content_types_t& operator=(const content_types_t&) = delete;

    // Takes ownership of the parser blocks that hold the kept tree.
    void take_nodes_mem(sxml::xml_pool_t::header_t* blocks) { m_nodes_mem.reset(blocks); }
    sxml::xml_pool_t::header_t* get_nodes_mem() const noexcept { return m_nodes_mem.get(); }
    void set_root(const sxml::xml_node_t* root) noexcept { m_root = root; }
    // Frees the kept tree once every part has been read.
    void release_nodes() noexcept;

    // The type of a part name (its archive entry name, without the leading "/"): an Override for
    // the name wins over a Default for its extension; null when neither is listed.
    const char* get_type(std::string_view part_name) const;

    // The lookups of the table of known types throw "Content type: X error." for another type.
    static std::int32_t get_open_mode(std::string_view type);
    static std::string_view get_extension(std::string_view type);
    // The table's own copy of the type, or an empty view.
    static std::string_view get_content_type(std::string_view type);

    // Registers a written part. Its extension gets a Default unless the fixed entries or an
    // earlier part hold that extension with another type; the part then gets an Override.
    void register_part(std::string_view part_name, std::string_view type);
    void clear();
    const entries_t& defaults() const noexcept { return m_defaults; }
    const entries_t& overrides() const noexcept { return m_overrides; }

    // The whole file, without any whitespace.
    void write(xml_writer& writer) const;

private:
    // The type a Default already gives the extension (fixed or registered), or null.
    const std::string* default_of(std::string_view extension) const;

    kept_nodes_t m_nodes_mem;
    const sxml::xml_node_t* m_root = nullptr;
    entries_t m_defaults;
    entries_t m_overrides;
};

} // namespace xq::xml
