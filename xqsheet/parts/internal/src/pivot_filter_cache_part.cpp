#include "xqsheet/parts/internal/include/pivot_filter_cache_part.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "common/include/xml/sxml_parser.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

// As a package is read: no data nodes, prefixes and closing tags checked, a DTD met as a node.
constexpr std::int32_t parse_flags =
    sxml::no_data_nodes | sxml::validate_prefixes | sxml::validate_closing_tags | sxml::doctype_node;

// -1 when the value is no whole number.
std::int64_t tab_id_of(const sxml::xml_node_t& entry)
{
    const char* value = get_attr_value("tabId", entry.first_attribute);
    const std::string_view text = value ? value : "";
    std::int64_t tab_id = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tab_id);
    return error == std::errc() && end == text.data() + text.size() ? tab_id : -1;
}

// Visits each pivotTable entry of the document's pivotTables lists.
template <class Visit>
void for_each_named_table(sxml::xml_node_t* root, std::string_view uri, Visit&& visit)
{
    for (sxml::xml_node_t* list = root ? root->first_child : nullptr; list; list = list->next_sibling)
        if (element_is(list, "pivotTables", uri))
            for (sxml::xml_node_t* entry = list->first_child; entry; entry = entry->next_sibling)
                if (element_is(entry, "pivotTable", uri))
                    visit(*entry);
}

void unlink(sxml::xml_node_t& node) noexcept
{
    if (node.prev_sibling)
        node.prev_sibling->next_sibling = node.next_sibling;
    else
        node.parent->first_child = node.next_sibling;
    if (node.next_sibling)
        node.next_sibling->prev_sibling = node.prev_sibling;
}

} // namespace

pivot_filter_cache_part_t::pivot_filter_cache_part_t(xml_part_t* parent, const part_constants& constants,
                                                     std::string_view uri)
    : xml_part_t(parent, constants), m_uri(uri)
{
}

pivot_filter_cache_part_t::~pivot_filter_cache_part_t()
{
    if (const std::shared_ptr<pivot_filter_index> index = m_index.lock())
        index->forget(*this);
}

sxml::xml_node_t* pivot_filter_cache_part_t::tree__(xml::kept_nodes_t& blocks)
{
    if (m_root)
        return m_root;
    const part_bytes& bytes = get_data();
    std::string_view text(bytes.data(), bytes.empty() ? 0 : bytes.size());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    sxml::sxml_parser parser(parse_flags);
    parser.init();
    bool doctype = false;
    const sxml::SXML_NODE_HANDLER keep = [&doctype](const sxml::xml_node_t* node) {
        doctype = doctype || node->type == sxml::node_doctype;
        return doctype ? sxml::stop : sxml::leave;
    };
    sxml::xml_node_t* current = nullptr;
    std::size_t tail = 0;
    const char* name = get_target();
    if (!parser.parse(name, text.data(), text.size(), tail, current, keep))
        throw loading_error("a DTD is not allowed");
    parser.parse(name, nullptr, 0, tail, current, keep);
    blocks.reset(parser.shift_nodes_out());
    while (current && current->parent)
        current = current->parent;
    while (current && current->prev_sibling)
        current = current->prev_sibling;
    return const_cast<sxml::xml_node_t*>(kept_document_element(current));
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
    for_each_named_table(root, m_uri, [&](sxml::xml_node_t& entry) {
        ++named;
        if (tab_id_of(entry) == sheet_id)
            gone.push_back(&entry);
    });
    if (gone.empty())
        return pivot_tables_left::untouched;
    if (const char* name = get_attr_value("name", root->first_attribute))
        m_name = name;
    if (gone.size() == named)
        return pivot_tables_left::none;
    for (sxml::xml_node_t* entry : gone)
        unlink(*entry);
    if (blocks) {
        // From here on the tree stands for the bytes, which no longer say what the cache holds:
        // the part lets go of them, and its writer writes the tree.
        m_root = root;
        keep_nodes(blocks.release(), root);
        share_data(part_bytes());
    }
    return pivot_tables_left::some;
}

std::optional<std::vector<std::int64_t>> pivot_filter_cache_part_t::named_tab_ids()
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = nullptr;
    try {
        root = tree__(blocks);
    } catch (const general_error&) {
        return std::nullopt;
    }
    std::vector<std::int64_t> tab_ids;
    for_each_named_table(root, m_uri, [&](const sxml::xml_node_t& entry) { tab_ids.push_back(tab_id_of(entry)); });
    if (const char* name = root ? get_attr_value("name", root->first_attribute) : nullptr)
        m_name = name;
    return tab_ids;
}

void pivot_filter_index::add(pivot_filter_cache_part_t& cache, std::uint64_t order)
{
    std::optional<std::vector<std::int64_t>> tab_ids = cache.named_tab_ids();
    if (!tab_ids) {
        m_caches[&cache] = entry_t{order, {}};
        m_unreadable.emplace(order, &cache);
        return;
    }
    for (const std::int64_t tab_id : *tab_ids)
        m_by_sheet[tab_id].emplace(order, &cache);
    m_caches[&cache] = entry_t{order, std::move(*tab_ids)};
}

void pivot_filter_index::forget(const pivot_filter_cache_part_t& cache)
{
    const auto found = m_caches.find(&cache);
    if (found == m_caches.end())
        return;
    const std::uint64_t order = found->second.order;
    m_unreadable.erase(order);
    for (const std::int64_t tab_id : found->second.tab_ids)
        if (const auto sheet = m_by_sheet.find(tab_id); sheet != m_by_sheet.end()) {
            sheet->second.erase(order);
            if (sheet->second.empty())
                m_by_sheet.erase(sheet);
        }
    m_caches.erase(found);
}

void pivot_filter_index::forget(const pivot_filter_cache_part_t& cache, std::int32_t sheet_id)
{
    const auto found = m_caches.find(&cache);
    const auto sheet = m_by_sheet.find(sheet_id);
    if (found == m_caches.end() || sheet == m_by_sheet.end())
        return;
    sheet->second.erase(found->second.order);
    if (sheet->second.empty())
        m_by_sheet.erase(sheet);
    std::erase(found->second.tab_ids, sheet_id);
}

bool pivot_filter_index::names_only(const pivot_filter_cache_part_t& cache, std::int32_t sheet_id) const
{
    const auto found = m_caches.find(&cache);
    if (found == m_caches.end() || m_unreadable.contains(found->second.order) || found->second.tab_ids.empty())
        return false;
    return std::all_of(found->second.tab_ids.begin(), found->second.tab_ids.end(),
                       [sheet_id](std::int64_t tab_id) { return tab_id == sheet_id; });
}

std::vector<pivot_filter_cache_part_t*> pivot_filter_index::naming(std::int32_t sheet_id) const
{
    by_order_t visited = m_unreadable;
    if (const auto sheet = m_by_sheet.find(sheet_id); sheet != m_by_sheet.end())
        visited.insert(sheet->second.begin(), sheet->second.end());
    std::vector<pivot_filter_cache_part_t*> caches;
    caches.reserve(visited.size());
    for (const auto& [order, cache] : visited)
        caches.push_back(cache);
    return caches;
}

} // namespace xq
