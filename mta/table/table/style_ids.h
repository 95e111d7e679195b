#pragma once

#include <cstdint>
#include <unordered_map>

#include "mta/table/style/style_manager.h"

namespace xq::mta::detail {

// What a row and a column give a cell without a style of its own: the row's settings, then the
// column's over them; the default style where neither line is styled.
inline style_settings_t line_style(const style_manager_t& styles, uint16_t row_id, uint16_t col_id)
{
    if (row_id == 0 && col_id == 0)
        return styles.get_style_by_id(0);
    style_settings_t result;
    if (row_id != 0)
        result.apply_cell_settings(styles.get_style_by_id(row_id));
    if (col_id != 0)
        result.apply_cell_settings(styles.get_style_by_id(col_id));
    return result;
}

// The style ids one edit works out, once for each combination of a cell's own id and the ids of
// its lines it meets: an edit over many cells resolves each combination once, not once per
// cell. New ids are still made in the order the cells first meet them.
class style_id_memo {
public:
    template <typename Compute>
    uint16_t get(uint16_t own, uint16_t line, uint16_t other_line, Compute compute)
    {
        const uint64_t key = uint64_t(own) << 32 | uint64_t(line) << 16 | other_line;
        if (const auto found = m_ids.find(key); found != m_ids.end())
            return found->second;
        const uint16_t id = compute();
        m_ids.emplace(key, id);
        return id;
    }

    template <typename Compute>
    uint16_t get(uint16_t own, uint16_t line, Compute compute)
    {
        return get(own, line, 0, compute);
    }

private:
    std::unordered_map<uint64_t, uint16_t> m_ids;
};

} // namespace xq::mta::detail
