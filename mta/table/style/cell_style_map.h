#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mta/table/style/cell_style.h"

namespace xq::mta {

// The named cell styles of a style sheet, by exact name (case counts). Listed in the order the
// names were entered, so a saved styles part does not change from run to run. Names are never
// removed.
class cell_style_map {
public:
    using entry = std::pair<std::string, cell_style>;

    const cell_style* find(std::string_view name) const;
    cell_style* find(std::string_view name);
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // Enters the name with the record unless it is held; gives the held record and whether it was entered.
    std::pair<cell_style*, bool> insert(std::string_view name, const cell_style& style);

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear();

    std::vector<entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<entry>::const_iterator end() const { return m_entries.end(); }

private:
    struct name_hash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    std::vector<entry> m_entries;
    std::unordered_map<std::string, size_t, name_hash, std::equal_to<>> m_positions;
};

} // namespace xq::mta
