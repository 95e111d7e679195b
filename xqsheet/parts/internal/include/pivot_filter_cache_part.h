#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xqsheet/parts/internal/include/kept_tree_part.h"
#include "xqsheet/vocabulary/namespaces.h"

namespace xq {

class pivot_filter_index;

// A slicer or timeline cache: a filter over pivot tables, or a slicer cache over a table, carried
// as its bytes. Its pivotTables list names each pivot table by the id of the sheet that holds it
// (tabId) and its name; a table's cache names its table by id in its extension list
// (x15:tableSlicerCache). Once a sheet deletion takes entries out of that list, the part holds
// its parse tree instead of its bytes, which its writer writes back.
class pivot_filter_cache_part_t : public kept_tree_part_t {
public:
    // What a deletion leaves of the pivot tables the cache names.
    enum class pivot_tables_left { untouched, some, none };

    // uri: the namespace of the cache's vocabulary.
    pivot_filter_cache_part_t(xml_part_t* parent, const part_constants& constants, std::string_view uri);
    ~pivot_filter_cache_part_t() override;

    // Takes out the entries naming pivot tables of the sheet with that id. A cache that named
    // pivot tables of that sheet only is left as it was and answers none: it goes whole. One whose
    // bytes are no well-formed XML is left as it was, with a warning.
    pivot_tables_left drop_pivot_tables_of(std::int32_t sheet_id);
    // The id of the table the cache filters, read the first time it is asked; 0 for a cache over
    // pivot tables, and for one whose bytes are no well-formed XML (with a warning, once).
    std::int32_t table_id();
    // The id of the table column the cache filters (x15:tableSlicerCache@column), read with
    // table_id(); 0 where table_id() is.
    std::int64_t table_column_id();
    // The cache's name (the defined name that stands for it, and the one its slicers and
    // timelines name it by), read by the first deletion that took pivot tables out of it or by
    // table_id(); empty before.
    const std::string& cache_name() const noexcept { return m_name; }
    // The tabId values of the pivot tables the cache names, or nothing when its bytes are no
    // well-formed XML.
    std::optional<std::vector<std::int64_t>> named_tab_ids();
    // The index that lists the cache, which forgets it when it goes.
    void join(const std::shared_ptr<pivot_filter_index>& index) { m_index = index; }

private:
    // Reads the table and column the cache filters, and its name, from its document element.
    void read_table_(const xml::sxml::xml_node_t* root);

    std::string m_name;
    // Not read yet; the table's id once read.
    std::int32_t m_table_id = -1;
    std::int64_t m_column_id = 0;
    std::weak_ptr<pivot_filter_index> m_index;
};

// The slicer and timeline caches of one workbook by the sheet ids of the pivot tables they name,
// and by the table a table's slicer cache filters, each cache read once when it joins: a sheet or
// table deletion visits the caches that name pivot tables of its sheet or filter the table, not
// all of them. A cache that cannot be read is visited by every sheet deletion.
class pivot_filter_index {
public:
    // order: the cache's place among the workbook's children.
    void add(pivot_filter_cache_part_t& cache, std::uint64_t order);
    void forget(const pivot_filter_cache_part_t& cache);
    // The cache names no pivot table of that sheet any more.
    void forget(const pivot_filter_cache_part_t& cache, std::int32_t sheet_id);
    // Whether the cache, read, names pivot tables of that sheet only: it goes whole with them.
    bool names_only(const pivot_filter_cache_part_t& cache, std::int32_t sheet_id) const;
    // The caches naming pivot tables of that sheet, and those that cannot be read, in the
    // workbook's order.
    std::vector<pivot_filter_cache_part_t*> naming(std::int32_t sheet_id) const;
    // Adds the caches filtering the table of that id to those given, by their order.
    void filtering(std::int32_t table_id, std::map<std::uint64_t, pivot_filter_cache_part_t*>& caches) const;

private:
    using by_order_t = std::map<std::uint64_t, pivot_filter_cache_part_t*>;
    struct entry_t {
        std::uint64_t order;
        std::vector<std::int64_t> tab_ids;
        // The table a table's cache filters; 0 for none.
        std::int32_t table = 0;
    };

    std::unordered_map<const pivot_filter_cache_part_t*, entry_t> m_caches;
    std::unordered_map<std::int64_t, by_order_t> m_by_sheet;
    std::unordered_map<std::int32_t, by_order_t> m_by_table;
    by_order_t m_unreadable;
};

template <int Kind, const std::string_view& Uri>
class pivot_filter_cache_part : public pivot_filter_cache_part_t {
public:
    static constexpr int kind = Kind;

    explicit pivot_filter_cache_part(xml_part_t* parent)
        : pivot_filter_cache_part_t(parent, part_constants_of(Kind), Uri)
    {
    }
};

using slicer_cache_part_t = pivot_filter_cache_part<67, ns::x14>;
using time_line_cache_part_t = pivot_filter_cache_part<68, ns::x15>;

} // namespace xq
