#include "xqsheet/parts/internal/include/pivot_filter_cache_part.h"

#include <charconv>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/kept_part_tree.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

bool has_tab_id(const sxml::xml_node_t& entry, std::int32_t sheet_id)
{
    const char* value = get_attr_value("tabId", entry.first_attribute);
    const std::string_view text = value ? value : "";
    std::int64_t tab_id = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tab_id);
    return error == std::errc() && end == text.data() + text.size() && tab_id == sheet_id;
}

} // namespace

pivot_filter_cache_part_t::pivot_filter_cache_part_t(xml_part_t* parent, const part_constants& constants,
                                                     std::string_view uri)
    : xml_part_t(parent, constants), m_uri(uri)
{
}

pivot_filter_cache_part_t::~pivot_filter_cache_part_t() = default;

sxml::xml_node_t* pivot_filter_cache_part_t::tree__(xml::kept_nodes_t& blocks)
{
    return m_root ? m_root : parse_part_bytes(*this, blocks);
}

pivot_filter_cache_part_t::pivot_tables_left pivot_filter_cache_part_t::drop_pivot_tables_of(std::int32_t sheet_id)
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = nullptr;
    try {
        root = tree__(blocks);
    } catch (const general_error& e) {
        runtime_message::get().add_msg("The part " + std::string(get_target()) +
                                       " is kept as it is: the pivot tables it names cannot be read: " + e.what());
        return pivot_tables_left::untouched;
    }
    std::vector<sxml::xml_node_t*> gone;
    std::size_t named = 0;
    for (sxml::xml_node_t* list = root ? root->first_child : nullptr; list; list = list->next_sibling)
        if (element_is(list, "pivotTables", m_uri))
            for (sxml::xml_node_t* entry = list->first_child; entry; entry = entry->next_sibling)
                if (element_is(entry, "pivotTable", m_uri)) {
                    ++named;
                    if (has_tab_id(*entry, sheet_id))
                        gone.push_back(entry);
                }
    if (gone.empty())
        return pivot_tables_left::untouched;
    if (const char* name = get_attr_value("name", root->first_attribute))
        m_name = name;
    if (gone.size() == named)
        return pivot_tables_left::none;
    for (sxml::xml_node_t* entry : gone)
        unlink_kept_node(*entry);
    if (blocks) {
        // From here on the tree stands for the bytes, which no longer say what the cache holds:
        // the part lets go of them, and its writer writes the tree.
        m_root = root;
        keep_nodes(blocks.release(), root);
        share_data(part_bytes());
    }
    return pivot_tables_left::some;
}

} // namespace xq
