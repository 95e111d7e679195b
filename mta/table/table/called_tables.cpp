/*
 * Maps table names to targets by place: each key holds its entries sorted by place, with at most
 * one entry per place.
 */
#include "mta/table/table/called_tables.h"

#include <algorithm>

#include "common/include/exact_first.h"

namespace xq::mta {

void called_tables::add(std::string_view name, place_t place, int target)
{
    std::vector<entry>& spellings = m_names.try_emplace(std::string(name)).first->second;
    const auto at = std::ranges::lower_bound(spellings, place, {}, &entry::place);
    // An entry already at that place is kept with its own target, so adding that place again does
    // nothing.
    if (at == spellings.end() || at->place != place)
        spellings.insert(at, entry{std::string(name), place, target});
}

int called_tables::called(std::string_view written) const
{
    const auto found = m_names.find(written);
    if (found == m_names.end())
        return -1;
    const std::vector<entry>& spellings = found->second;
    // Answers -1 when the key is unknown or find_exact_first finds no entry for the written text.
    const auto named = find_exact_first(spellings.begin(), spellings.end(), written, [](const entry& e) -> std::string_view { return e.name; });
    return named == spellings.end() ? -1 : named->target;
}

} // namespace xq::mta
