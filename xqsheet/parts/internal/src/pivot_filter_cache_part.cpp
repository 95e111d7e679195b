#include "xqsheet/parts/internal/include/pivot_filter_cache_part.h"

#include <charconv>
#include <vector>

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

// The attribute's value as a whole number; -1 when it is missing or no number.
std::int64_t number_attribute(const sxml::xml_node_t& element, const char* name)
{
    const char* value = get_attr_value(name, element.first_attribute);
    const std::string_view text = value ? value : "";
    std::int64_t number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : -1;
}

// The number as an id of the file (1 to 2,147,483,647); 0 for any other.
std::int32_t positive_id(std::int64_t number)
{
    return number > 0 && number <= INT32_MAX ? static_cast<std::int32_t>(number) : 0;
}

} // namespace

pivot_filter_cache_part_t::pivot_filter_cache_part_t(xml_part_t* parent, const part_constants& constants,
                                                     std::string_view uri)
    : kept_tree_part_t(parent, constants, uri)
{
}

pivot_filter_cache_part_t::~pivot_filter_cache_part_t() = default;

pivot_filter_cache_part_t::pivot_tables_left pivot_filter_cache_part_t::drop_pivot_tables_of(std::int32_t sheet_id)
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = tree__(blocks, "the pivot tables it names");
    std::vector<sxml::xml_node_t*> gone;
    std::size_t named = 0;
    for (sxml::xml_node_t* list = root ? root->first_child : nullptr; list; list = list->next_sibling)
        if (element_is(list, "pivotTables", uri()))
            for (sxml::xml_node_t* entry = list->first_child; entry; entry = entry->next_sibling)
                if (element_is(entry, "pivotTable", uri())) {
                    ++named;
                    if (number_attribute(*entry, "tabId") == sheet_id)
                        gone.push_back(entry);
                }
    if (gone.empty())
        return pivot_tables_left::untouched;
    if (const char* name = get_attr_value("name", root->first_attribute))
        m_name = name;
    if (gone.size() == named)
        return pivot_tables_left::none;
    take_out__(gone, blocks, root);
    return pivot_tables_left::some;
}

std::int32_t pivot_filter_cache_part_t::table_id()
{
    if (m_table_id >= 0)
        return m_table_id;
    m_table_id = 0;
    xml::kept_nodes_t blocks;
    const sxml::xml_node_t* root = tree__(blocks, "the table it filters");
    // extLst > ext > x15:tableSlicerCache; the ext is in the main vocabulary, whatever its prefix.
    for (const sxml::xml_node_t* list = root ? root->first_child : nullptr; list; list = list->next_sibling)
        if (element_is(list, "extLst", uri()))
            for (const sxml::xml_node_t* ext = list->first_child; ext; ext = ext->next_sibling)
                for (const sxml::xml_node_t* cache = ext->first_child; cache; cache = cache->next_sibling)
                    if (element_is(cache, "tableSlicerCache", ns::x15)) {
                        m_table_id = positive_id(number_attribute(*cache, "tableId"));
                        m_column_id = m_table_id > 0 ? positive_id(number_attribute(*cache, "column")) : 0;
                    }
    if (const char* name = m_table_id > 0 ? get_attr_value("name", root->first_attribute) : nullptr)
        m_name = name;
    return m_table_id;
}

std::int32_t pivot_filter_cache_part_t::table_column_id()
{
    return table_id() > 0 ? m_column_id : 0;
}

} // namespace xq
