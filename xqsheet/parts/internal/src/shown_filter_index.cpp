#include "xqsheet/parts/internal/include/shown_filter_index.h"

#include "xqsheet/parts/internal/include/shown_filters_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

namespace xq {

void shown_filter_index::add_(xml_part_t& sheet, std::uint64_t order)
{
    if (sheet.get_kind() != worksheet_part_t::kind)
        return;
    sheet_t entry{order, {}};
    bool unreadable = false;
    for (const auto& table : sheet.get_child_parts()) {
        if (table->get_kind() != worktable_part_t::kind)
            continue;
        for (const auto& part : table->get_child_parts()) {
            shown_filters_part_t* shown = as_shown_filters(*part);
            if (!shown)
                continue;
            const shown_filters_part_t::names_t* caches = shown->cache_names();
            unreadable = unreadable || !caches;
            for (const std::string& cache : caches ? *caches : shown_filters_part_t::names_t{})
                if (m_by_cache[cache].emplace(order, &sheet).second)
                    entry.caches.push_back(cache);
        }
    }
    if (unreadable)
        m_unreadable.emplace(order, &sheet);
    if (unreadable || !entry.caches.empty())
        m_sheets.emplace(&sheet, std::move(entry));
}

void shown_filter_index::forget(const xml_part_t& sheet)
{
    const auto found = m_sheets.find(&sheet);
    if (found == m_sheets.end())
        return;
    const std::uint64_t order = found->second.order;
    m_unreadable.erase(order);
    for (const std::string& cache : found->second.caches)
        if (const auto showing = m_by_cache.find(cache); showing != m_by_cache.end()) {
            showing->second.erase(order);
            if (showing->second.empty())
                m_by_cache.erase(showing);
        }
    m_sheets.erase(found);
}

std::vector<xml_part_t*> shown_filter_index::take_showing(const names_t& caches)
{
    by_order_t visited = m_unreadable;
    for (const std::string& cache : caches)
        if (const auto showing = m_by_cache.find(cache); showing != m_by_cache.end()) {
            visited.insert(showing->second.begin(), showing->second.end());
            m_by_cache.erase(showing);
        }
    std::vector<xml_part_t*> sheets;
    sheets.reserve(visited.size());
    for (const auto& [order, sheet] : visited)
        sheets.push_back(sheet);
    return sheets;
}

} // namespace xq
