/*
 * Reads a part's entry elements once, lazily, into a map from each cache an entry names to the
 * names of those entries. shown() parses on the first call and remembers a failed parse as
 * unreadable. drop_entries_of uses that first reading to decide, without parsing again, among
 * three cases: the part names none of the caches, loses every entry, or must have some entries cut
 * by take_out_entries_. That function cuts them from the part's tree, using an index of entry
 * nodes by cache. as_shown_filters picks out the slicers_part_t and time_line_part_t kinds that
 * share this base.
 */
#include "xqsheet/parts/internal/include/shown_filters_part.h"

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

const shown_filters_part_t::shown_t* shown_filters_part_t::shown()
{
    if (m_read == read_t::not_yet) {
        // The state is set before parsing, so a throw leaves the part unreadable and later calls
        // return null without trying again.
        m_read = read_t::unreadable;
        xml::kept_nodes_t blocks;
        sxml::xml_node_t* root = nullptr;
        try {
            root = parse__(blocks);
        } catch (const general_error&) {
            return nullptr;
        }
        for (sxml::xml_node_t* entry = root ? root->first_child : nullptr; entry; entry = entry->next_sibling) {
            if (!element_is(entry, m_entry, uri()))
                continue;
            // m_count counts every matching entry, even one with no cache attribute, so a part
            // that keeps some entries can be told from one that loses all of them.
            ++m_count;
            if (const char* cache = get_attr_value("cache", entry->first_attribute)) {
                const char* name = get_attr_value("name", entry->first_attribute);
                // A missing name is stored as an empty string, so the entry still counts toward
                // its cache's total.
                m_shown[cache].emplace_back(name ? name : "");
            }
        }
        m_read = read_t::read;
    }
    // Null means the part could not be read.
    return m_read == read_t::read ? &m_shown : nullptr;
}

shown_filters_part_t::entries_t shown_filters_part_t::index_entries_(sxml::xml_node_t* root) const
{
    entries_t entries;
    for (sxml::xml_node_t* entry = root ? root->first_child : nullptr; entry; entry = entry->next_sibling)
        if (element_is(entry, m_entry, uri()))
            if (const char* cache = get_attr_value("cache", entry->first_attribute))
                entries[cache].push_back(entry);
    return entries;
}

bool shown_filters_part_t::drop_entries_of(const names_t& caches, names_t& taken)
{
    const shown_t* read = shown();
    if (!read) {
        // Said once more with a warning: the part is kept as it is.
        xml::kept_nodes_t blocks;
        tree__(blocks, "the caches it names");
        // false tells the caller to keep the part.
        return false;
    }
    // What goes is known from the first reading: most parts name none of the caches, and one all
    // of whose entries go needs no parse.
    std::vector<shown_t::const_iterator> named;
    std::size_t going = 0;
    for (const std::string& cache : caches)
        if (const auto found = read->find(cache); found != read->end()) {
            named.push_back(found);
            going += found->second.size();
        }
    if (named.empty())
        return false;
    for (const auto found : named)
        for (const std::string& name : found->second)
            if (!name.empty())
                taken.insert(name);
    // When every entry goes, the caller can drop the whole part. For example, with three entries
    // (two for cache A, one for B), dropping {A, B} gives going 3, which equals m_count; dropping
    // {A} gives 2, so the entries are cut and m_count becomes 1.
    if (going == m_count)
        return true;
    take_out_entries_(caches);
    // The count and the reading are kept in step with the tree that was just cut.
    m_count -= going;
    for (const auto found : named)
        m_shown.erase(found);
    return false;
}

void shown_filters_part_t::take_out_entries_(const names_t& caches)
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = tree__(blocks, "the caches it names");
    // A tree parsed anew is indexed once; a kept one has its index.
    entries_t parsed;
    if (blocks)
        parsed = index_entries_(root);
    // A kept tree uses m_entries; erasing the caches from it stops a later call from taking the
    // same nodes again.
    entries_t& entries = blocks ? parsed : m_entries;
    std::vector<sxml::xml_node_t*> gone;
    for (const std::string& cache : caches)
        if (const auto found = entries.find(cache); found != entries.end()) {
            gone.insert(gone.end(), found->second.begin(), found->second.end());
            entries.erase(found);
        }
    const bool parsed_anew = static_cast<bool>(blocks);
    take_out__(gone, blocks, root);
    // A fresh index replaces m_entries only when this call parsed the tree, so later calls on the
    // kept tree reuse it without indexing again.
    if (parsed_anew)
        m_entries = std::move(parsed);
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
