/*
 * Answers the content type of each part while loading, using the kept tree of
 * "[Content_Types].xml", and collects the Default and Override entries that are written back while
 * saving. get_type scans the kept root's children first by part name and then by extension, so
 * set_root must have been called and release_nodes not yet. register_part fills two ordered maps,
 * which write emits after the two fixed Defaults.
 */
#include "xqsheet/xml/xl_xml/content_type/content_types.h"

#include <string>

#include "common/include/general_error.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/output_handler.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/xml/xl_xml/content_type/content_type_table.h"

namespace xq::xml {

namespace {

const std::string relationships_type = "application/vnd.openxmlformats-package.relationships+xml";
const std::string xml_type = "application/xml";

// The ContentType of the first child whose attribute `key` matches; a match without a
// ContentType does not end the search.
template <class Matches>
const char* find_type(const sxml::xml_node_t* root, const char* key, Matches matches)
{
    // This is a linear scan of the root's direct children; matches only ever sees attribute values
    // that exist.
    for (const auto* child = root->first_child; child; child = child->next_sibling) {
        const char* value = get_attr_value(key, child->first_attribute);
        if (!value || !matches(std::string_view(value)))
            continue;
        if (const char* type = get_attr_value("ContentType", child->first_attribute))
            return type;
    }
    return nullptr;
}

const content_type_pr& known_type(std::string_view type)
{
    const content_type_pr* entry = find_content_type(type);
    if (!entry)
        throw general_error("Content type: " + std::string(type) + " error.");
    return *entry;
}

void write_entry(xml_writer& writer, std::string_view element, std::string_view key_name, std::string_view key,
                 std::string_view type)
{
    writer.label(element);
    writer.attr(key_name, key);
    writer.attr("ContentType", type);
    writer.self_close();
}

} // namespace

bool ends_in_plus_xml(std::string_view type)
{
    return type.size() > 3 && type.ends_with("+xml");
}

bool is_xml_type(std::string_view type)
{
    return ends_in_plus_xml(type) || type == "application/xml" || type == "text/xml";
}

std::string_view extension_of(std::string_view name)
{
    // Examples: "xl/media/image1.png" gives "png"; "_rels/.rels" gives empty, because its dot
    // begins the component; "a.b/c" gives empty, because only the last component counts.
    const std::size_t slash = name.rfind('/');
    const std::string_view component = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = component.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return component.substr(dot + 1);
}

content_types_t::content_types_t() = default;

content_types_t::~content_types_t() = default;

void content_types_t::release_nodes() noexcept
{
    // The root is cleared before the memory it points into is freed, so a later get_type sees null
    // and answers null instead of reading freed nodes.
    m_root = nullptr;
    m_nodes_mem.reset();
}

const char* content_types_t::get_type(std::string_view part_name) const
{
    if (!m_root || !part_name.data())
        return nullptr;
    const char* type = find_type(m_root, "PartName", [&](std::string_view value) {
        // Override names carry a leading "/" that substr(1) drops, so "/xl/workbook.xml" matches
        // "xl/workbook.xml". The empty check comes first because substr(1) on an empty view
        // throws.
        return !value.empty() && value.substr(1) == part_name;
    });
    if (type)
        return type;
    const std::string_view extension = extension_of(part_name);
    if (extension.empty())
        return nullptr;
    // The fallback compares extensions exactly, so a "PNG" part does not match a "png" Default.
    return find_type(m_root, "Extension", [&](std::string_view value) { return value == extension; });
}

std::int32_t content_types_t::get_open_mode(std::string_view type)
{
    return known_type(type).open_mode;
}

std::string_view content_types_t::get_extension(std::string_view type)
{
    const content_type_pr& entry = known_type(type);
    if (entry.extension)
        return entry.extension;
    return entry.open_mode == 0 ? "xml" : std::string_view();
}

std::string_view content_types_t::get_content_type(std::string_view type)
{
    const content_type_pr* entry = find_content_type(type);
    return entry ? entry->type : std::string_view();
}

const std::string* content_types_t::default_of(std::string_view extension) const
{
    if (extension == "rels")
        return &relationships_type;
    if (extension == "xml")
        return &xml_type;
    auto it = m_defaults.find(extension);
    return it == m_defaults.end() ? nullptr : &it->second;
}

void content_types_t::register_part(std::string_view part_name, std::string_view type)
{
    // Example: "xl/media/image1.png" registered as "image/png" adds a Default for png, and a later
    // image2.png of the same type adds nothing. A worksheet type ends in "+xml" and gets an
    // Override, as does a part with no extension or one whose extension already holds another
    // type. Since default_of answers the fixed rels and xml first, those two never enter
    // m_defaults and are never written twice.
    if (!ends_in_plus_xml(type)) {
        const std::string_view extension = extension_of(part_name);
        if (!extension.empty()) {
            const std::string* held = default_of(extension);
            if (!held) {
                m_defaults.emplace(extension, type);
                return;
            }
            if (*held == type)
                return;
        }
    }
    // emplace keeps the first type registered for a part name.
    m_overrides.emplace(part_name, type);
}

void content_types_t::clear()
{
    // Only the saved entries are cleared; the kept tree and the root are left as they are.
    m_defaults.clear();
    m_overrides.clear();
}

void content_types_t::write(xml_writer& writer) const
{
    write_xml_declaration(writer);
    writer.label("Types");
    writer.attr("xmlns", ns::content_types);
    writer.close();
    write_entry(writer, "Default", "Extension", "rels", relationships_type);
    write_entry(writer, "Default", "Extension", "xml", xml_type);
    for (const auto& [extension, type] : m_defaults)
        write_entry(writer, "Default", "Extension", extension, type);
    // PartName gets back the leading "/" that part names are stored without.
    for (const auto& [name, type] : m_overrides)
        write_entry(writer, "Override", "PartName", "/" + name, type);
    writer.close("Types");
}

} // namespace xq::xml
