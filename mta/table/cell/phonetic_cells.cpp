/*
 * Keeps a column's phonetic flags as a sorted vector of row indexes, searched by binary search.
 * Row inserts, deletes and moves are mirrored so that each flag stays on its cell.
 */
#include "mta/table/cell/phonetic_cells.h"

#include <algorithm>

namespace xq::mta {

bool phonetic_cells::has(int index) const
{
    return !m_rows.empty() && std::binary_search(m_rows.begin(), m_rows.end(), index);
}

void phonetic_cells::set(int index, bool on)
{
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), index);
    // Setting a flag that is already held, or clearing one that is absent, changes nothing, so the
    // vector stays sorted and free of duplicates.
    const bool held = at != m_rows.end() && *at == index;
    if (on && !held)
        m_rows.insert(at, index);
    else if (!on && held)
        m_rows.erase(at);
}

void phonetic_cells::clear(int first, int last)
{
    if (m_rows.empty() || last < first)
        return;
    m_rows.erase(std::lower_bound(m_rows.begin(), m_rows.end(), first),
                 std::upper_bound(m_rows.begin(), m_rows.end(), last));
}

void phonetic_cells::insert(int index, int count, int size)
{
    if (m_rows.empty() || count <= 0)
        return;
    auto at = std::lower_bound(m_rows.begin(), m_rows.end(), index);
    for (auto it = at; it != m_rows.end(); ++it)
        *it = static_cast<int>(std::min<long long>(static_cast<long long>(*it) + count, size));
    m_rows.erase(std::lower_bound(at, m_rows.end(), size), m_rows.end());
}

void phonetic_cells::erase(int first, int last)
{
    if (m_rows.empty() || last < first)
        return;
    const auto from = std::lower_bound(m_rows.begin(), m_rows.end(), first);
    const auto to = std::upper_bound(from, m_rows.end(), last);
    // erase(2,3) on {1,3,6}: 3 is dropped and 6 moves up by 2, giving {1,4}.
    const int count = last - first + 1;
    for (auto it = to; it != m_rows.end(); ++it)
        *it -= count;
    m_rows.erase(from, to);
}

void phonetic_cells::move_to(int first, int last, phonetic_cells& dest)
{
    if (last < first)
        return;
    // Dest is cleared first, so its flags in the range are replaced even when this object has none
    // there.
    dest.clear(first, last);
    const auto from = std::lower_bound(m_rows.begin(), m_rows.end(), first);
    const auto to = std::upper_bound(from, m_rows.end(), last);
    if (from == to)
        return;
    const auto place = std::lower_bound(dest.m_rows.begin(), dest.m_rows.end(), first);
    // With dest's range now empty, inserting the whole block at lower_bound keeps dest sorted.
    dest.m_rows.insert(place, from, to);
    m_rows.erase(from, to);
}

} // namespace xq::mta
