/*
 * Reads slicer and timeline caches from their kept trees and indexes them for deletion. A cache
 * part answers which sheets its pivotTable entries name (by tabId) and which table and column a
 * table slicer cache filters, and it can drop the entries naming one sheet while leaving the rest
 * of the tree as read. pivot_filter_index records each added cache under its add order, in maps by
 * sheet id and by table id, plus a set of caches that could not be parsed. A cache whose m_index
 * still holds the index takes itself out when destroyed.
 */
#include "xqsheet/parts/internal/include/pivot_filter_cache_part.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

// The attribute's value as a whole number; -1 when it is missing or no number.
std::int64_t number_attribute(const sxml::xml_node_t& element, const char* name)
{
    return get_attr_int(name, element.first_attribute).value_or(-1);
}

// Visits each pivotTable entry of the document's pivotTables lists.
template <class Visit>
void for_each_named_table(sxml::xml_node_t* root, std::string_view uri, Visit&& visit)
{
    // Only pivotTables lists directly under the root, and pivotTable entries directly inside them,
    // are visited; a null root visits nothing.
    for (sxml::xml_node_t* list = root ? root->first_child : nullptr; list; list = list->next_sibling)
        if (element_is(list, "pivotTables", uri))
            for (sxml::xml_node_t* entry = list->first_child; entry; entry = entry->next_sibling)
                if (element_is(entry, "pivotTable", uri))
                    visit(*entry);
}

// The number as an id of the file (1 to 2,147,483,647); 0 for any other.
std::int32_t positive_id(std::int64_t number)
{
    // For example, 5 gives 5, while 0, -1 and 2,147,483,648 all give 0, which callers treat as no
    // table.
    return number > 0 && number <= INT32_MAX ? static_cast<std::int32_t>(number) : 0;
}

// The number as a table column's id (1 to 4,294,967,295); 0 for any other.
std::int64_t column_id(std::int64_t number)
{
    return number > 0 && number <= UINT32_MAX ? number : 0;
}

} // namespace

pivot_filter_cache_part_t::pivot_filter_cache_part_t(xml_part_t* parent, const part_constants& constants,
                                                     std::string_view uri)
    : kept_tree_part_t(parent, constants, uri)
{
}

pivot_filter_cache_part_t::~pivot_filter_cache_part_t()
{
    // The index is held weakly, so if it is already gone there is nothing to update.
    if (const std::shared_ptr<pivot_filter_index> index = m_index.lock())
        index->forget(*this);
}

pivot_filter_cache_part_t::pivot_tables_left pivot_filter_cache_part_t::drop_pivot_tables_of(std::int32_t sheet_id)
{
    xml::kept_nodes_t blocks;
    // tree__ returns the adopted tree if an earlier drop made one, or else a fresh parse whose
    // nodes land in blocks; an unreadable tree gives null and so the answer untouched.
    sxml::xml_node_t* root = tree__(blocks, "the pivot tables it names");
    std::vector<sxml::xml_node_t*> gone;
    std::size_t named = 0;
    for_each_named_table(root, uri(), [&](sxml::xml_node_t& entry) {
        ++named;
        // Example: with entries for tabId 3, 3 and 5 and sheet_id 3, two entries go and three are
        // named, so both are unlinked and the answer is some; with only the two tabId 3 entries,
        // the answer is none.
        if (number_attribute(entry, "tabId") == sheet_id)
            gone.push_back(&entry);
    });
    if (gone.empty())
        return pivot_tables_left::untouched;
    // root cannot be null here, since at least one entry was found under it.
    if (const char* name = get_attr_value("name", root->first_attribute))
        m_name = name;
    // When every entry names the sheet, none is unlinked and the tree stays as read.
    if (gone.size() == named)
        return pivot_tables_left::none;
    take_out__(gone, blocks, root);
    return pivot_tables_left::some;
}

std::int32_t pivot_filter_cache_part_t::table_id()
{
    // A negative value means the table has not been read yet; read_table_ always leaves 0 or more,
    // so a cache is parsed for this at most once, readable or not.
    if (m_table_id >= 0)
        return m_table_id;
    xml::kept_nodes_t blocks;
    read_table_(tree__(blocks, "the table it filters"));
    return m_table_id;
}

void pivot_filter_cache_part_t::read_table_(const sxml::xml_node_t* root)
{
    // 0 is the answer when the root is null or holds no tableSlicerCache; when there are several,
    // the last one found wins.
    m_table_id = 0;
    // extLst > ext > x15:tableSlicerCache; the ext is in the main vocabulary, whatever its prefix.
    for (const sxml::xml_node_t* list = root ? root->first_child : nullptr; list; list = list->next_sibling)
        if (element_is(list, "extLst", uri()))
            for (const sxml::xml_node_t* ext = list->first_child; ext; ext = ext->next_sibling)
                for (const sxml::xml_node_t* cache = ext->first_child; cache; cache = cache->next_sibling)
                    if (element_is(cache, "tableSlicerCache", ns::x15)) {
                        m_table_id = positive_id(number_attribute(*cache, "tableId"));
                        // The column counts only with a valid table id; for example, tableId 2
                        // with column 4294967296 gives table 2 and column 0.
                        m_column_id = m_table_id > 0 ? column_id(number_attribute(*cache, "column")) : 0;
                    }
    // The name is taken only for a cache that filters a table, and in that case root is not null.
    if (const char* name = m_table_id > 0 ? get_attr_value("name", root->first_attribute) : nullptr)
        m_name = name;
}

std::int64_t pivot_filter_cache_part_t::table_column_id()
{
    // table_id() is called first, so the column has been read by then.
    return table_id() > 0 ? m_column_id : 0;
}

std::optional<std::vector<std::int64_t>> pivot_filter_cache_part_t::named_tab_ids()
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = nullptr;
    try {
        // parse__ is called directly, so a parse error posts no message here and the answer is
        // nullopt.
        root = parse__(blocks);
    } catch (const general_error&) {
        return std::nullopt;
    }
    // The table a table's cache filters is read in the same parse.
    if (m_table_id < 0)
        read_table_(root);
    std::vector<std::int64_t> tab_ids;
    // A missing or non-numeric tabId enters as -1, and a null root gives an empty list rather than
    // nullopt.
    for_each_named_table(root, uri(), [&](const sxml::xml_node_t& entry) {
        tab_ids.push_back(number_attribute(entry, "tabId"));
    });
    if (const char* name = root ? get_attr_value("name", root->first_attribute) : nullptr)
        m_name = name;
    return tab_ids;
}

void pivot_filter_index::add(pivot_filter_cache_part_t& cache, std::uint64_t order)
{
    std::optional<std::vector<std::int64_t>> tab_ids = cache.named_tab_ids();
    if (!tab_ids) {
        // Asked once for its table, it warns that it is kept as read.
        cache.table_id();
        // The cache keeps no sheet ids or table, so only naming reaches it, through m_unreadable.
        m_caches[&cache] = entry_t{order, {}};
        m_unreadable.emplace(order, &cache);
        return;
    }
    for (const std::int64_t tab_id : *tab_ids)
        m_by_sheet[tab_id].emplace(order, &cache);
    const std::int32_t table = cache.table_id();
    // Only positive table ids are indexed; 0 means the cache filters no table.
    if (table > 0)
        m_by_table[table].emplace(order, &cache);
    m_caches[&cache] = entry_t{order, std::move(*tab_ids), table};
}

void pivot_filter_index::forget(const pivot_filter_cache_part_t& cache)
{
    const auto found = m_caches.find(&cache);
    if (found == m_caches.end())
        return;
    // The add order is the key in every map, so erasing it removes this cache alone.
    const std::uint64_t order = found->second.order;
    m_unreadable.erase(order);
    if (const auto table = m_by_table.find(found->second.table); table != m_by_table.end()) {
        table->second.erase(order);
        // Emptied per-table and per-sheet maps are erased, so a later find succeeds only while
        // some cache remains.
        if (table->second.empty())
            m_by_table.erase(table);
    }
    for (const std::int64_t tab_id : found->second.tab_ids)
        if (const auto sheet = m_by_sheet.find(tab_id); sheet != m_by_sheet.end()) {
            sheet->second.erase(order);
            if (sheet->second.empty())
                m_by_sheet.erase(sheet);
        }
    m_caches.erase(found);
}

// Forgets only that sheet: the cache keeps its entry, its table and its other sheets; for example,
// tab ids {3, 5} and sheet 3 leave {5}.
void pivot_filter_index::forget(const pivot_filter_cache_part_t& cache, std::int32_t sheet_id)
{
    const auto found = m_caches.find(&cache);
    const auto sheet = m_by_sheet.find(sheet_id);
    if (found == m_caches.end() || sheet == m_by_sheet.end())
        return;
    sheet->second.erase(found->second.order);
    if (sheet->second.empty())
        m_by_sheet.erase(sheet);
    // std::erase drops every copy of the sheet id.
    std::erase(found->second.tab_ids, sheet_id);
}

bool pivot_filter_index::names_only(const pivot_filter_cache_part_t& cache, std::int32_t sheet_id) const
{
    const auto found = m_caches.find(&cache);
    // For example, tab ids {4, 4} with sheet 4 give true and {4, 7} gives false; an unreadable
    // cache, or one naming no sheet, gives false.
    if (found == m_caches.end() || m_unreadable.contains(found->second.order) || found->second.tab_ids.empty())
        return false;
    return std::all_of(found->second.tab_ids.begin(), found->second.tab_ids.end(),
                       [sheet_id](std::int64_t tab_id) { return tab_id == sheet_id; });
}

std::vector<pivot_filter_cache_part_t*> pivot_filter_index::naming(std::int32_t sheet_id) const
{
    // Unreadable caches are always included, since any of them could name the sheet; merging by
    // add order returns each cache once, in ascending order value.
    by_order_t visited = m_unreadable;
    if (const auto sheet = m_by_sheet.find(sheet_id); sheet != m_by_sheet.end())
        visited.insert(sheet->second.begin(), sheet->second.end());
    std::vector<pivot_filter_cache_part_t*> caches;
    caches.reserve(visited.size());
    for (const auto& [order, cache] : visited)
        caches.push_back(cache);
    return caches;
}

void pivot_filter_index::filtering(std::int32_t table_id, std::map<std::uint64_t, pivot_filter_cache_part_t*>& caches) const
{
    // Adds to the caller's map without replacing entries, so calls for several tables gather each
    // cache only once.
    if (const auto table = m_by_table.find(table_id); table != m_by_table.end())
        caches.insert(table->second.begin(), table->second.end());
}

} // namespace xq
