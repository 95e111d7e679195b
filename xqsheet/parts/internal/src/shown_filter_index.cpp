/*
 * Indexes the shown-filters parts under the worktables of worksheet parts. Each part gets a
 * running order number, and the parts are filed by each cache they name; parts whose markup could
 * not be read are filed apart. add_ walks one worksheet and records the half-open range [first,
 * last) of numbers it gave out, along with the caches it met. forget erases that range from every
 * map. take_showing hands out the unreadable parts and those showing any named cache. Because the
 * maps are ordered by number, the parts come out in walk order, and the parts of one worktable
 * stay together.
 */
#include "xqsheet/parts/internal/include/shown_filter_index.h"

#include "xqsheet/parts/internal/include/shown_filters_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

namespace xq {

void shown_filter_index::add_(xml_part_t& sheet, std::uint64_t& order)
{
    if (sheet.get_kind() != worksheet_part_t::kind)
        return;
    // first and last both start at the current number, so a sheet that numbers no part keeps them
    // equal and is not recorded.
    sheet_t entry{order, order, {}};
    for (const auto& table : sheet.get_child_parts()) {
        if (table->get_kind() != worktable_part_t::kind)
            continue;
        for (const auto& part : table->get_child_parts()) {
            shown_filters_part_t* shown = as_shown_filters(*part);
            if (!shown)
                continue;
            // Every shown-filters part takes a number, readable or not, so the sheet's range also
            // covers its unreadable parts.
            const std::uint64_t at = order++;
            const shown_filters_part_t::shown_t* caches = shown->shown();
            if (!caches) {
                m_unreadable.emplace(at, shown);
                continue;
            }
            for (const auto& [cache, names] : *caches) {
                by_order_t& showing = m_by_cache[cache];
                // The sheet lists each cache once, however many of its parts show it.
                if (showing.lower_bound(entry.first) == showing.end())
                    entry.caches.push_back(cache);
                showing.emplace(at, shown);
            }
        }
    }
    // last is one past the highest number given to this sheet's parts.
    entry.last = order;
    if (entry.last != entry.first)
        m_sheets.emplace(&sheet, std::move(entry));
}

void shown_filter_index::forget(const xml_part_t& sheet)
{
    const auto found = m_sheets.find(&sheet);
    if (found == m_sheets.end())
        return;
    const sheet_t& entry = found->second;
    // The parts numbered in [first, last) are this sheet's, so one range erase per map removes
    // them.
    m_unreadable.erase(m_unreadable.lower_bound(entry.first), m_unreadable.lower_bound(entry.last));
    for (const std::string& cache : entry.caches)
        if (const auto showing = m_by_cache.find(cache); showing != m_by_cache.end()) {
            by_order_t& parts = showing->second;
            parts.erase(parts.lower_bound(entry.first), parts.lower_bound(entry.last));
            if (parts.empty())
                m_by_cache.erase(showing);
        }
    m_sheets.erase(found);
}

std::vector<shown_filters_part_t*> shown_filter_index::take_showing(const names_t& caches)
{
    // Unreadable parts are always returned, since the caches they show are unknown; they also stay
    // in the index.
    by_order_t visited = m_unreadable;
    for (const std::string& cache : caches)
        if (const auto showing = m_by_cache.find(cache); showing != m_by_cache.end()) {
            visited.insert(showing->second.begin(), showing->second.end());
            // The cache's entry is removed, so a later call does not hand back the same parts for
            // that cache.
            m_by_cache.erase(showing);
        }
    std::vector<shown_filters_part_t*> parts;
    parts.reserve(visited.size());
    // The map is keyed by order number, so the parts come out in walk order.
    for (const auto& [order, part] : visited)
        parts.push_back(part);
    return parts;
}

} // namespace xq
