#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace xq {

class xml_part_t;
class shown_filters_part_t;

// The slicers and timelines parts of one workbook's sheets by the names of the caches they show,
// each part read once: dropping caches visits the parts showing them, not every sheet showing
// them nor every part of such a sheet. A part that cannot be read is visited by every drop.
class shown_filter_index {
public:
    using names_t = std::set<std::string, std::less<>>;

    // The workbook's children in their order.
    template <class Children>
    explicit shown_filter_index(const Children& children)
    {
        std::uint64_t order = 0;
        for (const auto& child : children)
            add_(*child, order);
    }

    // The sheet goes, with its parts.
    void forget(const xml_part_t& sheet);
    // The parts that may show one of the caches, in the workbook's order, the parts of one
    // worktable together; the caches are forgotten, as they go.
    std::vector<shown_filters_part_t*> take_showing(const names_t& caches);

private:
    using by_order_t = std::map<std::uint64_t, shown_filters_part_t*>;
    // The orders of a sheet's parts run from first to one before last.
    struct sheet_t {
        std::uint64_t first;
        std::uint64_t last;
        std::vector<std::string> caches;
    };

    // Numbers the sheet's parts from order on.
    void add_(xml_part_t& sheet, std::uint64_t& order);

    std::unordered_map<std::string, by_order_t> m_by_cache;
    std::unordered_map<const xml_part_t*, sheet_t> m_sheets;
    by_order_t m_unreadable;
};

} // namespace xq
