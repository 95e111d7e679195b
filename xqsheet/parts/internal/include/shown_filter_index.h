#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace xq {

class xml_part_t;

// The sheets of one workbook that show slicers or timelines, by the names of the caches they show,
// each sheet's parts read once: dropping caches visits the sheets showing them, not every sheet.
// A sheet whose slicers or timelines cannot be read is visited by every drop.
class shown_filter_index {
public:
    using names_t = std::set<std::string, std::less<>>;

    // The workbook's children in their order.
    template <class Children>
    explicit shown_filter_index(const Children& children)
    {
        std::uint64_t order = 0;
        for (const auto& child : children)
            add_(*child, order++);
    }

    // The sheet goes.
    void forget(const xml_part_t& sheet);
    // The sheets that may show one of the caches, in the workbook's order; the caches are
    // forgotten, as they go.
    std::vector<xml_part_t*> take_showing(const names_t& caches);

private:
    using by_order_t = std::map<std::uint64_t, xml_part_t*>;
    struct sheet_t {
        std::uint64_t order;
        std::vector<std::string> caches;
    };

    void add_(xml_part_t& sheet, std::uint64_t order);

    std::unordered_map<std::string, by_order_t> m_by_cache;
    std::unordered_map<const xml_part_t*, sheet_t> m_sheets;
    by_order_t m_unreadable;
};

} // namespace xq
