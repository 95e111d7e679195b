/*
 * Holds rows read out of order and hands them over sorted: add opens an entry, add_cells copies
 * the row's cells into it, and hand_over applies each entry in row order and then empties the
 * holder.
 */
#include "xqsheet/xml/xl_xml/assignment/deferred_rows.h"

#include <algorithm>
#include <string_view>

namespace xq {

void deferred_rows::add(const row_settings_t& settings)
{
    m_rows.push_back({settings, {}});
}

void deferred_rows::add_cells(const mta::imported_row_cells& cells)
{
    // This must follow add for the same row, since it writes into the last entry.
    mta::imported_row_cells& held = m_rows.back().cells;
    held = cells;
    // The reader's texts live only until its next row.
    const auto own = [this](std::string_view text) { return std::string_view(m_texts.emplace_back(text)); };
    for (mta::cell_raw_t& cell : held.cells) {
        if (!cell.formula.empty())
            cell.formula = own(cell.formula);
        if (cell.value)
            if (auto* text = std::get_if<std::string_view>(&*cell.value))
                *text = own(*text);
    }
}

void deferred_rows::hand_over(const std::function<void(const deferred_row_t&)>& apply)
{
    // Rows read as 5, 3, 5 come out as 3, 5, 5, with the first 5 applied before the second.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const deferred_row_t& a, const deferred_row_t& b) {
        return a.settings.row < b.settings.row;
    });
    for (const deferred_row_t& row : m_rows)
        apply(row);
    // The texts are cleared only after every apply has run, so views in a handed row are valid
    // during the callback and not after it.
    m_rows.clear();
    m_texts.clear();
}

} // namespace xq
