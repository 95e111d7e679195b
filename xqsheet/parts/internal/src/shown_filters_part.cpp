#include "xqsheet/parts/internal/include/shown_filters_part.h"

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace sxml = xml::sxml;

shown_filters_part_t::shown_filters_part_t(xml_part_t* parent, const part_constants& constants,
                                           std::string_view uri, std::string_view entry)
    : kept_tree_part_t(parent, constants, uri), m_entry(entry)
{
}

shown_filters_part_t::~shown_filters_part_t() = default;

bool shown_filters_part_t::drop_entries_of(const names_t& caches, names_t& taken)
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = tree__(blocks, "the caches it names");
    std::vector<sxml::xml_node_t*> gone;
    std::size_t named = 0;
    for (sxml::xml_node_t* entry = root ? root->first_child : nullptr; entry; entry = entry->next_sibling) {
        if (!element_is(entry, m_entry, uri()))
            continue;
        ++named;
        const char* cache = get_attr_value("cache", entry->first_attribute);
        if (!cache || !caches.contains(std::string_view(cache)))
            continue;
        gone.push_back(entry);
        if (const char* name = get_attr_value("name", entry->first_attribute))
            taken.emplace(name);
    }
    if (gone.empty())
        return false;
    if (gone.size() == named)
        return true;
    take_out__(gone, blocks, root);
    return false;
}

} // namespace xq
