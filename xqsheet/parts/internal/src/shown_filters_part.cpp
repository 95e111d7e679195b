#include "xqsheet/parts/internal/include/shown_filters_part.h"

#include <algorithm>

#include "common/include/general_error.h"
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

const shown_filters_part_t::names_t* shown_filters_part_t::cache_names()
{
    if (m_read == read_t::not_yet) {
        m_read = read_t::unreadable;
        xml::kept_nodes_t blocks;
        sxml::xml_node_t* root = nullptr;
        try {
            root = parse__(blocks);
        } catch (const general_error&) {
            return nullptr;
        }
        for (sxml::xml_node_t* entry = root ? root->first_child : nullptr; entry; entry = entry->next_sibling)
            if (element_is(entry, m_entry, uri()))
                if (const char* cache = get_attr_value("cache", entry->first_attribute))
                    m_cache_names.emplace(cache);
        m_read = read_t::read;
    }
    return m_read == read_t::read ? &m_cache_names : nullptr;
}

shown_filters_part_t::entries_t shown_filters_part_t::index_entries_(sxml::xml_node_t* root) const
{
    entries_t entries;
    for (sxml::xml_node_t* entry = root ? root->first_child : nullptr; entry; entry = entry->next_sibling) {
        if (!element_is(entry, m_entry, uri()))
            continue;
        ++entries.count;
        if (const char* cache = get_attr_value("cache", entry->first_attribute))
            entries.by_cache[cache].push_back(entry);
    }
    return entries;
}

bool shown_filters_part_t::drop_entries_of(const names_t& caches, names_t& taken)
{
    // Most parts name none of the caches: they are not parsed again.
    if (const names_t* named = cache_names();
        named && std::ranges::none_of(caches, [named](const std::string& cache) { return named->contains(cache); }))
        return false;
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = tree__(blocks, "the caches it names");
    // A tree parsed anew is indexed once; a kept one has its index.
    entries_t parsed;
    if (blocks)
        parsed = index_entries_(root);
    entries_t& entries = blocks ? parsed : m_entries;
    std::vector<sxml::xml_node_t*> gone;
    for (const std::string& cache : caches) {
        const auto found = entries.by_cache.find(cache);
        if (found == entries.by_cache.end())
            continue;
        for (sxml::xml_node_t* entry : found->second) {
            gone.push_back(entry);
            if (const char* name = get_attr_value("name", entry->first_attribute))
                taken.emplace(name);
        }
        entries.by_cache.erase(found);
        if (const auto known = m_cache_names.find(cache); known != m_cache_names.end())
            m_cache_names.erase(known);
    }
    if (gone.empty())
        return false;
    entries.count -= gone.size();
    if (entries.count == 0)
        return true;
    const bool parsed_anew = static_cast<bool>(blocks);
    take_out__(gone, blocks, root);
    if (parsed_anew)
        m_entries = std::move(parsed);
    return false;
}

shown_filters_part_t* as_shown_filters(xml_part_t& part)
{
    if (part.get_kind() == slicers_part_t::kind)
        return &part.as<slicers_part_t>();
    if (part.get_kind() == time_line_part_t::kind)
        return &part.as<time_line_part_t>();
    return nullptr;
}

} // namespace xq
